#include "platform/text_lines.h"

#include <string>
#include <utility>

#include "platform/codepage.h"

namespace plat {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";
constexpr std::string_view kUtf32LEMark = std::string_view("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BEMark = std::string_view("\0\0\xFE\xFF", 4);

// The offset of the first byte that is no UTF-8, npos when there is none.
size_t firstNonUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = utf8CharLength(bytes, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

}  // namespace

size_t lineNumberAt(std::string_view text, size_t offset) {
  size_t line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  return line;
}

bool isUtf8(std::string_view bytes) { return firstNonUtf8(bytes) == std::string_view::npos; }

std::string_view textFormMark(TextForm form) {
  switch (form) {
    case TextForm::Utf8: return kUtf8Mark;
    case TextForm::Utf16LE: return kUtf16LEMark;
    case TextForm::Utf16BE: return kUtf16BEMark;
    case TextForm::Utf32LE: return kUtf32LEMark;
    case TextForm::Utf32BE: return kUtf32BEMark;
    case TextForm::Cp1252: break;
  }
  return {};
}

std::string_view textFormName(TextForm form) {
  switch (form) {
    case TextForm::Cp1252: return "Windows-1252";
    case TextForm::Utf8: return "UTF-8";
    case TextForm::Utf16LE:
    case TextForm::Utf16BE: return "UTF-16";
    case TextForm::Utf32LE:
    case TextForm::Utf32BE: break;
  }
  return "UTF-32";
}

bool appendInForm(TextForm form, std::string_view text, std::string& out) {
  switch (form) {
    case TextForm::Cp1252: {
      const Cp1252Encoding encoded = encodeCp1252(text);
      if (!encoded.ok()) return false;
      out += encoded.bytes;
      return true;
    }
    case TextForm::Utf8:
      if (!isUtf8(text)) return false;
      out += text;
      return true;
    case TextForm::Utf16LE:
    case TextForm::Utf16BE: {
      const size_t before = out.size();
      if (appendUtf16Bytes(text, form == TextForm::Utf16BE, out)) return true;
      out.resize(before);
      return false;
    }
    case TextForm::Utf32LE:
    case TextForm::Utf32BE: break;
  }
  return false;
}

FileInForm fileInForm(TextForm form, std::string_view text) {
  FileInForm file;
  if (form == TextForm::Cp1252) {
    Cp1252Encoding encoded = encodeCp1252(text);
    if (encoded.ok())
      file.bytes = std::move(encoded.bytes);
    else
      file.refusal = cp1252RefusalText(text, encoded);
    return file;
  }
  if (const size_t at = firstNonUtf8(text); at != std::string_view::npos) {
    Cp1252Encoding failed;
    failed.unheld = messageText(text.substr(at, 1));
    failed.unheldOffset = at;
    file.refusal = unheldRefusalText(text, failed, textFormName(form));
    return file;
  }
  file.bytes = textFormMark(form);
  if (!appendInForm(form, text, file.bytes)) {
    file.bytes.clear();
    file.refusal = "In " + std::string(textFormName(form)) + " wird keine Datei geschrieben.";
  }
  return file;
}

FileInForm fileInForm(const FileForm& form, std::string_view text) {
  if (form.refusal.empty()) return fileInForm(form.form, text);
  FileInForm file;
  file.refusal = form.refusal;
  return file;
}

FileText::FileText(std::string_view bytes) : view_(bytes) {
  size_t flaw = std::string_view::npos;
  // FF FE 00 00 begins UTF-32 rather than UTF-16 whose first character is a NUL.
  if (bytes.starts_with(kUtf32LEMark) || bytes.starts_with(kUtf32BEMark)) {
    form_ = bytes.starts_with(kUtf32LEMark) ? TextForm::Utf32LE : TextForm::Utf32BE;
    view_ = {};
  } else if (bytes.starts_with(kUtf8Mark)) {
    form_ = TextForm::Utf8;
    view_.remove_prefix(kUtf8Mark.size());
    flaw = firstNonUtf8(view_);
  } else if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
    form_ = bytes.starts_with(kUtf16LEMark) ? TextForm::Utf16LE : TextForm::Utf16BE;
    utf8Text_ = utf16BytesToUtf8(bytes.substr(2), form_ == TextForm::Utf16BE, &flaw);
    converted_ = true;
    view_ = {};
  }
  if (flaw != std::string_view::npos) flawedLine_ = lineNumberAt(raw(), flaw);
}

std::string FileText::utf8(std::string_view line) const {
  if (form_ == TextForm::Cp1252) return cp1252ToUtf8(line);
  // Only a flawed file holds lines that are no UTF-8; the others are taken as they stand.
  return flawedLine_ == 0 ? std::string(line) : withReplacementCharacters(line);
}

std::string FileText::flawText() const {
  if (flawedLine_ == 0) return {};
  const std::string form(textFormName(form_));
  return "Zeile " + std::to_string(flawedLine_) + " ist kein gültiges " + form +
         ", obwohl die Datei mit der Markierung für " + form + " beginnt.";
}

std::string FileText::readRefusal() const {
  if (readable()) return {};
  return "Die Datei ist in " + std::string(textFormName(form_)) +
         " gespeichert (sie beginnt mit dessen Markierung), das sich nicht lesen lässt. In einem Texteditor als "
         "UTF-8 oder UTF-16 gespeichert, wird sie gelesen.";
}

FileForm FileText::writtenForm() const {
  FileForm form(form_);
  if (!readable())
    form.refusal = readRefusal() + " Sie bleibt, wie sie ist.";
  else if (flawedLine_ != 0)
    form.refusal = flawText() +
                   " Was dort steht, ließe sich nicht unverändert zurückschreiben: Die Datei bleibt, wie sie ist. "
                   "Berichtigen Sie die Zeile in einem Texteditor und öffnen Sie die Datei erneut.";
  return form;
}

}  // namespace plat
