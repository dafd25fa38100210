#pragma once
// The sample-set editor's start procedure.
#include <memory>
#include <string>

class frmStich;

namespace stich::app {

// The whole command line as one path: the arguments after the program's name joined by blanks,
// so that a set path with blanks arrives whole whether or not it was quoted.
std::string CommandLine(int argc, char** argv);

// Builds and prepares the main window as the program starts it: the tool bar, the stored
// settings, the first tab, the first class as standard class, region 0 alone, the speed of
// autoplay, the grab button, the folders, the list of sets, the picture chooser at the picture
// folder, and the set the command line names when that is an existing file. Returns null when
// the program is to end at once (the user cancelled the missing-pictures dialog of that set);
// the window is not shown.
std::unique_ptr<frmStich> Start(const std::string& programFolder, const std::string& commandLine);

// The program: a Qt application with real message boxes, Start, then the window until it is
// closed. Returns the exit code.
int Main(int argc, char** argv);

}  // namespace stich::app
