#pragma once
// Plain text as a rich text (RTF) document: one font, the text's lines as paragraphs, tabs as
// tabs; characters of Windows-1252 as its bytes, others as Unicode escapes.
#include <QFont>
#include <QString>
#include <string>

namespace docs {

std::string PlainTextRtf(const QString& text, const QFont& font);

}  // namespace docs
