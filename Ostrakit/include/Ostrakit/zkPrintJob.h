#pragma once
// One print on the program's printer (ostrakit::CurrentPrinter), the one way every window prints.
//
// A print into a PDF file is a save of a file the user keeps: the pages are painted into memory
// and replace the file whole once they are complete (plat::FileReplacement), so a failed print
// leaves an old file of that name byte for byte and never a cut one. A printer whose job failed
// is replaced by a fresh one with the same settings (a printer once failed writes nothing in later
// jobs while it answers as if it had), so the next print works.
#include <QPrinter>
#include <functional>

#include "Ostrakit/Ostrakit.h"

namespace ostrakit {

// Paints one job on the program's printer through `paint`, which paints its pages on the printer
// it is handed and answers false when its painter could not begin or end (it may also throw).
//   - Nowhere to print (CanPrint is false): error 482 before the printer is touched.
//   - A PDF file that cannot be written (a folder gone, a folder in its place, a folder that takes
//     no new file): plat::FileWriteFailure with the file and the cause, before anything is
//     painted; a file that could not be written once painted (a full disk) likewise, the old file
//     unchanged.
//   - Pages cut short while they were painted because their file could not grow (this process's
//     limit on a file's size, no room in memory): plat::FileWriteFailure with the file and that
//     cause, the old file unchanged.
//   - Pages that could not be painted otherwise: error 482.
// After any failure once the job has reached the printer (from the painting on) the printer is
// renewed (RenewCurrentPrinter): a reference to it taken before the job is not to be used after
// a failure; ask CurrentPrinter again.
OSTRAKIT_API void PrintJob(const std::function<bool(QPrinter&)>& paint);
// PrintJob for a control's own print, which prints nothing and reports nothing when it fails:
// false then, after the same renewal and with the same old file kept.
OSTRAKIT_API bool PrintJobQuietly(const std::function<bool(QPrinter&)>& paint);
// Puts a fresh printer in the place of the program's printer, with its settings: the printer or
// output file, format, page layout, colour mode, copies, page order and range, document name.
OSTRAKIT_API void RenewCurrentPrinter();

}  // namespace ostrakit
