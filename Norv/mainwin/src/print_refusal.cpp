#include "mainwin/print_refusal.h"

#include <QPrinter>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkScreen.h"
#include "mainwin/own_texts.h"
#include "mainwin/services.h"
#include "platform/paths.h"

namespace mainwin {

std::string PrintFileRefusal(const std::string& file, int cause) {
  return OwnText(kTxtNotPrintedFile, {zkFile().WriteFailure(file, cause), GetResString(2442)});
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
