#include "mainwin/protocol_text_box.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <algorithm>

namespace mainwin {

ProtocolTextBox::ProtocolTextBox(QWidget* parent) : QTextEdit(parent), notes_(new QLabel(this)) {
  notes_->setObjectName("txtOutNotes");
  notes_->setTextFormat(Qt::RichText);
  notes_->setWordWrap(true);
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notes_->setMargin(2);
  // The line stands out from the text below it, in the colours of the system's tool tips.
  notes_->setAutoFillBackground(true);
  notes_->setBackgroundRole(QPalette::ToolTipBase);
  notes_->setForegroundRole(QPalette::ToolTipText);
  notes_->hide();
}

void ProtocolTextBox::SetNotes(const std::vector<Note>& notes) {
  const QColor darkRed(kPaneDarkRed & 0xFF, (kPaneDarkRed >> 8) & 0xFF, (kPaneDarkRed >> 16) & 0xFF);
  QStringList html, plain;
  for (const Note& note : notes) {
    // One paragraph a note, its lines joined, so that the line stays short.
    QStringList lines;
    for (const QString& line : QString(note.text).replace("\r\n", "\n").split('\n'))
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    if (lines.isEmpty()) continue;
    const QString text = lines.join(' ');
    plain << text;
    html << (note.warning ? QString("<span style=\"color:%1\">%2</span>").arg(darkRed.name(), text.toHtmlEscaped())
                          : text.toHtmlEscaped());
  }
  notes_->setText(html.join("<br>"));
  notes_->setToolTip(plain.join('\n'));
  notes_->setVisible(!html.isEmpty());
  placeNotes();
}

void ProtocolTextBox::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  placeNotes();
}

void ProtocolTextBox::placeNotes() {
  const int frame = frameWidth();
  const int width = std::max(0, this->width() - 2 * frame);
  int height = 0;
  if (!notes_->isHidden()) {
    // At most half of the pane, in whole lines.
    const int margins = 2 * notes_->margin();
    const int line = std::max(1, notes_->fontMetrics().lineSpacing());
    const int lines = std::max(1, (this->height() / 2 - margins) / line);
    height = std::min(notes_->heightForWidth(width), lines * line + margins);
  }
  notes_->setGeometry(frame, frame, width, height);
  setViewportMargins(0, height, 0, 0);
}

}  // namespace mainwin
