#pragma once
// Region files of an earlier cut that a cut of every picture left alone: the cut numbers a file
// whose name an earlier region of the same cut took ("p1_R1_2.bmp" beside "p1_R1.bmp"), so once
// a picture of that name is gone from the set, the numbered files it had stay in the folder under
// names no region writes any more, and duplicate the regions of the pictures that remain.
#include <string>
#include <vector>

// The files in the folders of `named` (the region files' own names, TargetFile) that are named
// as a NumberedFile of one of them, from 2 up, and are none of `taken` (the files the cut wrote
// or tried to write). Names compare without regard to case, as the numbering does; the result
// keeps the folder listing's order, folder by folder as `named` first names them.
std::vector<std::string> EarlierNumberedFiles(const std::vector<std::string>& named,
                                              const std::vector<std::string>& taken);
