#include "rtf_text.h"

#include <QList>
#include <cstdio>

#include "platform/codepage.h"

namespace docs {

namespace {

void AppendEscaped(std::string& out, const QString& text) {
  for (const uint cp : text.toUcs4()) {
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\n' || cp == QChar::ParagraphSeparator || cp == QChar::LineSeparator) {
      out += "\\par\r\n";
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp == '\r') {
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      // The character's own units (QString::fromUcs4 would take a U+FEFF as a byte-order mark
      // and drop it).
      const QChar units[2] = {QChar(QChar::highSurrogate(cp)), QChar(QChar::lowSurrogate(cp))};
      const QString character =
          QChar::requiresSurrogates(cp) ? QString(units, 2) : QString(QChar(static_cast<char16_t>(cp)));
      const plat::Cp1252Encoding ansi = plat::encodeCp1252(character.toStdString());
      char code[24];
      if (ansi.ok() && ansi.bytes.size() == 1) {
        std::snprintf(code, sizeof code, "\\'%02x", static_cast<unsigned char>(ansi.bytes[0]));
        out += code;
      } else {
        // Unicode escapes count in signed 16-bit units; characters beyond them as surrogate pairs.
        for (const QChar unit : character) {
          std::snprintf(code, sizeof code, "\\u%d?", static_cast<int16_t>(unit.unicode()));
          out += code;
        }
      }
    }
  }
}

}  // namespace

std::string PlainTextRtf(const QString& text, const QFont& font) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern ";
  AppendEscaped(out, font.family());
  const int halfPoints = font.pointSize() > 0 ? font.pointSize() * 2 : 20;
  out += ";}}\r\n\\uc1\\pard\\f0\\fs" + std::to_string(halfPoints) + " ";
  AppendEscaped(out, text);
  out += "\r\n}\r\n";
  return out;
}

}  // namespace docs
