// The text output window's commands: saving, printing and editing.
#include <QApplication>
#include <QClipboard>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPrintJob.h"
#include "Ostrakit/zkScreen.h"
#include "detail.h"
#include "docs/text_window.h"
#include "docs/texts.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "rtf_text.h"

namespace docs {

namespace {

bool EndsWithRtf(const std::string& path) {
  if (path.size() < 3) return false;
  return plat::iequals(std::string_view(path).substr(path.size() - 3), "rtf");
}

// The selected text with plain line ends.
QString SelectedText(const QTextEdit* box) {
  QString text = box->textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QChar::LineSeparator, QChar('\n'));
  return text;
}

// The whole text as the box holds it, with plain line ends. (The document's plain text would
// turn every no-break space into a plain one.)
QString WholeText(const QTextEdit* box) {
  QString text = box->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QChar::LineSeparator, QChar('\n'));
  return text;
}

}  // namespace

std::string frmDocTxtOut::SaveFilter() const { return GetResString(kTxtTextSaveFilter); }

void frmDocTxtOut::Save(const std::string& path) {
  zkFile files;
  if (!files.CheckForWrite(path, "", true)) return;
  const std::string folder = files.GetPath(path);
  if (!folder.empty()) files.zkMkDirMulti(folder);
  std::string bytes;
  if (EndsWithRtf(path)) {
    bytes = PlainTextRtf(WholeText(txtOut_), txtOut_->font());
  } else {
    QString text = WholeText(txtOut_);
    text.replace(QChar('\n'), QLatin1String("\r\n"));
    // A plain text file has no form for a character outside its code page: the save is refused
    // naming it, and the old file stays as it was.
    const std::string utf8 = text.toStdString();
    plat::Cp1252Encoding encoded = plat::encodeCp1252(utf8);
    if (!encoded.ok()) {
      const std::string_view before = std::string_view(utf8).substr(0, encoded.unheldOffset);
      const std::string line = std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
      detail::ShowKindRefused(Text(kTxtTextCodePageRefused, {path, encoded.unheld, line}));
      return;
    }
    bytes = std::move(encoded.bytes);
  }
  // The text goes to a new file beside the old one, which it replaces only once it is complete:
  // a failed write (a full disk) leaves the old file as it was.
  if (const int cause = plat::replaceFile(plat::nativePath(path), bytes); cause != 0) {
    detail::ShowWriteFailure(path, cause);
    return;
  }
  fileName_ = path;
  SetCaption(files.GetFile(path));
}

// The program's printer through its one print job, which keeps a PDF file whole or as it was.
void frmDocTxtOut::PrintOut() {
  ostrakit::PrintJob([this](QPrinter& printer) {
    PrintOut(printer);
    return true;
  });
}

void frmDocTxtOut::PrintOut(QPrinter& printer) {
  // Painting on a printer with nowhere to print fails and leaves it unusable even for an output
  // file chosen later: ask first.
  if (!ostrakit::CanPrint(printer)) RaisePrinterError();
  const QTextCursor selection = txtOut_->textCursor();
  std::unique_ptr<QTextDocument> page;
  if (selection.hasSelection()) {
    page = std::make_unique<QTextDocument>();
    QTextCursor(page.get()).insertFragment(selection.selection());
  } else {
    page.reset(txtOut_->document()->clone());
  }
  page->setDefaultFont(txtOut_->font());
  page->print(&printer);
  // The document's print says nothing when its page could not be begun; the printer's state does.
  if (printer.printerState() == QPrinter::Error) RaisePrinterError();
}

void frmDocTxtOut::SaveUndoState() {
  const QTextCursor c = txtOut_->textCursor();
  UndoRecord.text = txtOut_->toPlainText();
  UndoRecord.control = txtOut_;
  UndoRecord.selLength = c.selectionEnd() - c.selectionStart();
  UndoRecord.selStart = c.selectionStart();
}

void frmDocTxtOut::Copy() {
  const QString text = SelectedText(txtOut_);
  if (text.isEmpty()) return;
  QApplication::clipboard()->clear();
  SaveUndoState();
  QApplication::clipboard()->setText(text);
}

void frmDocTxtOut::Cut() {
  const QString text = SelectedText(txtOut_);
  if (text.isEmpty()) return;
  SaveUndoState();
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(text);
  QTextCursor c = txtOut_->textCursor();
  c.removeSelectedText();
  txtOut_->setTextCursor(c);
}

void frmDocTxtOut::Paste() {
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return;
  SaveUndoState();
  QTextCursor c = txtOut_->textCursor();
  c.insertText(text);
  txtOut_->setTextCursor(c);
}

void frmDocTxtOut::Edit(EditCommand command) {
  switch (command) {
    case EditCommand::Undo: Undo(); break;
    case EditCommand::Cut: Cut(); break;
    case EditCommand::Copy: Copy(); break;
    case EditCommand::Paste: Paste(); break;
    case EditCommand::SelectAll: SelectAll(); break;
  }
}

void frmDocTxtOut::SelectAll() { txtOut_->selectAll(); }

void frmDocTxtOut::Delete() {
  if (SelectedText(txtOut_).isEmpty()) return;
  SaveUndoState();
  QTextCursor c = txtOut_->textCursor();
  c.removeSelectedText();
  txtOut_->setTextCursor(c);
}

void frmDocTxtOut::Undo(std::optional<int32_t>) {
  const UndoRecordT previous = UndoRecord;
  SaveUndoState();
  if (!previous.control) return;
  previous.control->setPlainText(previous.text);
  QTextCursor c = previous.control->textCursor();
  c.setPosition(previous.selStart);
  c.setPosition(previous.selStart + previous.selLength, QTextCursor::KeepAnchor);
  previous.control->setTextCursor(c);
}

}  // namespace docs
