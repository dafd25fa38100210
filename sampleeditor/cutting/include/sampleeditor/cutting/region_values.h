#pragma once
// The six values of one region's cut in the cut's script: the picture to read, the rectangle and
// the region file to write, each where the script's processors read it.
#include <string>

#include "sampleeditor/cutting/SaveRegionsHost.h"

struct RegionScriptValues {
  std::string Picture;  // the picture's path; written as "Rfile://" and the path
  RegionBoxTexts Rect;  // left, top, width, height
  std::string Target;   // the region file's path; written as "Wfile://" and the path
};

// Why the values did not reach the script; empty Text when they all did.
struct RegionValuesRefusal {
  std::string Text;
  // A value the script cannot hold: the region is passed over and the script is left as it was.
  // Else the file did not take them (a full disk): no later region can be cut either.
  bool ValueCannotStand = false;
};

// Why a value cannot stand in the cut's script, so that the kernel reads it back as it is: a line
// break or a NUL, a character Windows-1252 lacks, or blanks, tabs or other white space at an end
// (the reader trims them; the profile writer would put the value in quotes, which the kernel
// keeps). Empty when it can.
std::string ScriptValueCause(const std::string& value);

// Writes the values into the script with the profile writer (zkAPI::WritePPs) and reads each back
// (zkAPI::GetPPs2). A value that cannot stand (ScriptValueCause) is refused before anything is
// written, with stich::RegionNotCutMessage for the region and the picture; a value that does not
// come back as written gives "Die Werte des Bereichs ... konnten nicht in die Datei ...
// geschrieben werden." with the system's cause where one is found.
RegionValuesRefusal WriteRegionValues(const std::string& script, const std::string& region,
                                      const RegionScriptValues& values);
