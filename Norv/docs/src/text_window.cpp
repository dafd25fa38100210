// The text output window: the text box, the output buffer, Start, activation and unloading.
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include "KorvundEntry.h"
#include "Ostrakit/zkForm.h"
#include "activation.h"
#include "docs/doc_host.h"
#include "docs/text_output.h"
#include "docs/text_window.h"
#include "docs/texts.h"
#include "platform/messages.h"

namespace docs {

namespace {

// The window as the output's sink; the stop check lets pending input through first.
class WindowSink : public TextOutputSink {
 public:
  WindowSink(frmDocTxtOut& window, DocHost& host) : window_(window), host_(host) {}
  void SetText(const std::string& text) override { window_.txtOut()->setPlainText(QString::fromStdString(text)); }
  void Clear() override { window_.txtOut()->clear(); }
  void AddText(const std::string& text, bool flush) override { window_.AddText(text, flush); }
  bool StopRequested() override {
    if (plat::pumpOneMessage(plat::PM_NOREMOVE)) {
      // Bounded, so that a pump that keeps finding work cannot hold the output.
      for (int k = 0; k < 1000 && plat::pumpOneMessage(plat::PM_REMOVE); ++k) {
      }
    }
    return host_.StopRunRequested() || host_.StopProcRequested();
  }
  int32_t LoopPass() override { return host_.LoopPass(); }
  void EndedAtStop() override { host_.OutputStopped(); }

 private:
  frmDocTxtOut& window_;
  DocHost& host_;
};

}  // namespace

frmDocTxtOut::frmDocTxtOut(DocHost& host, QWidget* parent)
    : DocWindow(DocKind::TxtOut, host, parent), txtOut_(new QTextEdit(this)),
      TextBuffer(kBufferSize, QChar(' ')) {
  SetCaption(GetResString(kTxtTextOutCaption));
  // Plain text only: the output is text, and what is pasted stays text.
  txtOut_->setAcceptRichText(false);
  txtOut_->setLineWrapMode(QTextEdit::NoWrap);
  txtOut_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtOut_->installEventFilter(this);
  setFocusProxy(txtOut_);
  new ActivationWatch(this, [this] { Activate(); });
}

frmDocTxtOut::~frmDocTxtOut() = default;

std::string frmDocTxtOut::Start() {
  try {
    WindowSink sink(*this, host_);
    WriteStreamText(sink);
    QTextCursor caret = txtOut_->textCursor();
    caret.setPosition(0);
    txtOut_->setTextCursor(caret);
    vbDeleteErrorTxt();
    host_.SetMousePointer(0);
    return {};
  } catch (...) {
    // What was collected belongs to the failed output and is not written later.
    position_ = 1;
    host_.SetMousePointer(0);
    return GetResString(kTxtOutputFailed);
  }
}

bool frmDocTxtOut::AddText(const std::string& text, bool flush) {
  // A failure here (no memory for the text) reaches Start, which says the output failed, rather
  // than being dropped with the text it was adding.
  if (position_ == 0) position_ = 1;
  const QString piece = QString::fromStdString(text);
  const int length = static_cast<int>(piece.size());
  if (flush || position_ + length > kBufferSize) {
    appendToBox(TextBuffer.left(position_ - 1));
    position_ = 1;
  }
  // A piece longer than the whole buffer goes to the box whole, never cut at the buffer's end.
  if ((flush && !piece.isEmpty()) || length > kBufferSize) {
    appendToBox(piece);
  } else if (!flush) {
    TextBuffer.replace(position_ - 1, length, piece);
    position_ += length;
  }
  return true;
}

void frmDocTxtOut::appendToBox(const QString& text) {
  if (text.isEmpty()) return;
  QString lines = text;
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.remove(QChar('\r'));
  QTextCursor end(txtOut_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(lines);
}

void frmDocTxtOut::Activate() { host_.SetActiveDocWindow(this); }

void frmDocTxtOut::FormUnload() { host_.ForgetActiveDocWindow(*this); }

void frmDocTxtOut::resizeEvent(QResizeEvent*) { zkForm().MoveToForm(this, txtOut_); }

bool frmDocTxtOut::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtOut_) {
    if (event->type() == QEvent::KeyPress) host_.SetRichTextKeyDown(true);
    // A key still down when the focus leaves (Ctrl of Ctrl+F4 or Ctrl+Tab) is released where the
    // focus went: no key is held here any more.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) host_.SetRichTextKeyDown(false);
  }
  return false;
}

}  // namespace docs
