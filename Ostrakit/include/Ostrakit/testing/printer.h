#pragma once
// The program's one printer (ostrakit::CurrentPrinter) pointed for one test at a PDF file, or,
// with an empty name, at nowhere to print: what fresh settings give on a machine without a
// printer (Qt's PDF printer without an output file). Its output format and file are put back
// when the scope ends.
//
//   {
//     const ostrakit::testing::PrinterScope nowhere("");
//     window.PrintOut();                 // says it cannot print, paints nothing
//   }
//   const ostrakit::testing::PrinterScope pdf(dir / "page.pdf");
#include <QPrinter>
#include <QString>

#include <string>

#include "Ostrakit/zkScreen.h"

namespace ostrakit::testing {

class PrinterScope {
 public:
  explicit PrinterScope(const QString& pdf)
      : format_(printer().outputFormat()), file_(printer().outputFileName()), name_(printer().printerName()) {
    // An empty file name alone would turn to the system's default printer where there is one.
    printer().setOutputFileName(pdf);
    printer().setOutputFormat(QPrinter::PdfFormat);
  }
  explicit PrinterScope(const std::string& pdf) : PrinterScope(QString::fromStdString(pdf)) {}
  explicit PrinterScope(const char* pdf) : PrinterScope(QString::fromUtf8(pdf)) {}
  ~PrinterScope() {
    printer().setOutputFileName(file_);
    printer().setOutputFormat(format_);
    if (format_ == QPrinter::NativeFormat) printer().setPrinterName(name_);
  }
  PrinterScope(const PrinterScope&) = delete;
  PrinterScope& operator=(const PrinterScope&) = delete;

  static QPrinter& printer() { return CurrentPrinter(); }

 private:
  QPrinter::OutputFormat format_;
  QString file_;
  QString name_;
};

}  // namespace ostrakit::testing
