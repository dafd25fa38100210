#pragma once
// What File > Print tells the user when nothing could be printed on the program's printer: a
// setting to mend in Print Setup, not a fault of the program.
#include <string>

class QPrinter;

namespace mainwin {

// The one message for a print that could not happen on `printer`, in the workbench's language,
// each naming Print Setup, where another printer or file is chosen:
//   - nowhere to print (ostrakit::CanPrint is false): neither a printer nor a file is set up;
//   - a file to print into: the file and why it cannot be written (PrintFileRefusal), or the
//     file alone where the system shows no cause;
//   - a printer of the system: its name.
std::string PrintRefusal(const QPrinter& printer);
// The message for a print whose file `file` could not be written, with the system's error number
// `cause`, naming Print Setup: the cause in the object library's words, as a failed save says it
// (zkFile::WriteFailure: the folder gone, a folder that takes no new file, no room on the disk,
// ...), a folder under the file's name as no file (" ist keine Datei."), a file in the place of
// its folder as the folder not found.
std::string PrintFileRefusal(const std::string& file, int cause);

}  // namespace mainwin
