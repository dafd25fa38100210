#include "mainwin/print_refusal.h"

#include <QPrinter>

#include <cerrno>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkScreen.h"
#include "mainwin/own_texts.h"
#include "mainwin/services.h"
#include "platform/paths.h"

namespace mainwin {

namespace {

// Why the printer's file cannot be written, in the object library's words: a folder standing
// under the file's name is no file (text 10008, as a save says it), a file standing in the place
// of its folder leaves the folder not to be found (text 10007); any other cause as a failed save
// says it.
std::string fileCause(const std::string& file, int cause) {
  if (cause == EISDIR) return zkCommon().Anfü(file) + MCommon::GetLangStr(10008);
  if (cause == ENOTDIR)
    return zkCommon().Insert(MCommon::GetLangStr(10019), file,
                             zkCommon().Insert(MCommon::GetLangStr(10007), zkFile().GetPath(file)));
  return zkFile().WriteFailure(file, cause);
}

}  // namespace

std::string PrintFileRefusal(const std::string& file, int cause) {
  return OwnText(kTxtNotPrintedFile, {fileCause(file, cause), GetResString(2442)});
}

std::string PrintRefusal(const QPrinter& printer) {
  const std::string setup = GetResString(2442);
  if (!ostrakit::CanPrint(printer)) return OwnText(kTxtNothingToPrintTo, {setup});
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const std::string file = printer.outputFileName().toStdString();
    if (const int cause = plat::fileWriteRefusal(file); cause != 0) return PrintFileRefusal(file, cause);
    return OwnText(kTxtNotPrintedIntoFile, {file, setup});
  }
  return OwnText(kTxtNotPrintedOnPrinter, {printer.printerName().toStdString(), setup});
}

}  // namespace mainwin
