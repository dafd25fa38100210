// The program's one printer and the print job every window's print goes through.
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "gui.h"
#include "platform/automation_error.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace ostrakit {

namespace {

std::unique_ptr<QPrinter>& printerSlot() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

// A printer in a fresh state with the settings of `old`.
std::unique_ptr<QPrinter> freshCopy(const QPrinter& old) {
  auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // An empty file name would turn the printer to the system's default printer; a name ending in
  // ".pdf" turns it to PDF, which the format set afterwards confirms or undoes.
  if (!old.outputFileName().isEmpty()) fresh->setOutputFileName(old.outputFileName());
  fresh->setOutputFormat(old.outputFormat());
  if (old.outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(old.printerName());
  fresh->setResolution(old.resolution());
  fresh->setFullPage(old.fullPage());
  fresh->setPageLayout(old.pageLayout());
  fresh->setColorMode(old.colorMode());
  fresh->setCopyCount(old.copyCount());
  fresh->setCollateCopies(old.collateCopies());
  fresh->setDuplex(old.duplex());
  fresh->setPageOrder(old.pageOrder());
  fresh->setPrintRange(old.printRange());
  fresh->setPageRanges(old.pageRanges());
  fresh->setPaperSource(old.paperSource());
  fresh->setDocName(old.docName());
  fresh->setCreator(old.creator());
  fresh->setFontEmbeddingEnabled(old.fontEmbeddingEnabled());
  fresh->setPdfVersion(old.pdfVersion());
  return fresh;
}

// A file in memory that the printer writes its PDF into by name, so that the page reaches the
// user's file only whole, through the file replacement.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("norvalis-print", MFD_CLOEXEC)), error_(fd_ < 0 ? errno : 0) {}
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // The system's error number when no such file could be made, else 0.
  int error() const { return error_; }
  QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }
  // The bytes written into the file by name; false when they could not be read back.
  bool read(std::string& bytes) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    bytes.assign(static_cast<size_t>(st.st_size), '\0');
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  // Why the file could not grow while it was written: EFBIG where it reached this process's
  // limit on a file's size, else the failure of one more byte written past its end (no room in
  // memory); 0 where it grows, the byte taken away again.
  int growthRefusal() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(st.st_size) >= limit.rlim_cur)
      return EFBIG;
    const char byte = 0;
    ssize_t n;
    while ((n = ::pwrite(fd_, &byte, 1, st.st_size)) < 0 && errno == EINTR) {
    }
    if (n < 0) return errno;
    (void)::ftruncate(fd_, st.st_size);
    return 0;
  }

 private:
  int fd_;
  int error_;
};

// A PDF that the writer finished: it closes with the end-of-file marker. A write that failed
// midway (the writer's own errors go unreported) leaves the file without it.
bool finishedPdf(std::string_view bytes) {
  if (!bytes.starts_with("%PDF")) return false;
  const size_t tail = bytes.size() > 32 ? bytes.size() - 32 : 0;
  return bytes.find("%%EOF", tail) != std::string_view::npos;
}

// Runs `paint` on `printer`; on a throw the printer is renewed and the error goes on.
bool paintRenewingOnThrow(const std::function<bool(QPrinter&)>& paint, QPrinter& printer,
                          const QString& fileAfter = {}) {
  try {
    const bool painted = paint(printer);
    if (!fileAfter.isEmpty()) printer.setOutputFileName(fileAfter);
    return painted;
  } catch (...) {
    if (!fileAfter.isEmpty()) printer.setOutputFileName(fileAfter);
    RenewCurrentPrinter();
    throw;
  }
}

[[noreturn]] void renewAndRaise() {
  RenewCurrentPrinter();
  raiseRuntimeError(errPrinter);
}

[[noreturn]] void renewAndRefuse(const std::string& file, int cause) {
  RenewCurrentPrinter();
  throw plat::FileWriteFailure(file, cause);
}

}  // namespace

QPrinter& CurrentPrinter() {
  std::unique_ptr<QPrinter>& printer = printerSlot();
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

void RenewCurrentPrinter() {
  std::unique_ptr<QPrinter>& printer = printerSlot();
  if (printer) printer = freshCopy(*printer);
}

void PrintJob(const std::function<bool(QPrinter&)>& paint) {
  gui::requireApplication();
  QPrinter& printer = CurrentPrinter();
  // A page begun with nowhere to print fails and leaves the printer unusable: ask first.
  if (!CanPrint(printer)) raiseRuntimeError(errPrinter);
  if (printer.outputFormat() != QPrinter::PdfFormat) {
    if (!paintRenewingOnThrow(paint, printer) || printer.printerState() == QPrinter::Error) renewAndRaise();
    return;
  }
  const QString file = printer.outputFileName();
  const std::string target = file.toStdString();
  if (const int refused = plat::fileWriteRefusal(target); refused != 0) throw plat::FileWriteFailure(target, refused);
  const MemoryFile pages;
  if (pages.error() != 0) throw plat::FileWriteFailure(target, pages.error());
  // A name without the ".pdf" ending keeps the printer's PDF format.
  printer.setOutputFileName(pages.path());
  const bool painted = paintRenewingOnThrow(paint, printer, file);
  std::string bytes;
  if (!painted || printer.printerState() == QPrinter::Error || !pages.read(bytes) || !finishedPdf(bytes)) {
    // Pages cut short because their file could not grow are said with the cause, as a failed
    // write is.
    if (const int cause = pages.growthRefusal(); cause != 0) renewAndRefuse(target, cause);
    renewAndRaise();
  }
  if (const int cause = plat::replaceFile(target, bytes); cause != 0) renewAndRefuse(target, cause);
}

bool PrintJobQuietly(const std::function<bool(QPrinter&)>& paint) {
  try {
    PrintJob(paint);
    return true;
  } catch (const plat::AutomationError&) {
  } catch (const plat::FileWriteFailure&) {
  }
  return false;
}

}  // namespace ostrakit
