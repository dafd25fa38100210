#pragma once
// The one codec between UTF-8 in memory and Windows-1252 on disk.
#include <string>
#include <string_view>

#include "platform/api.h"

namespace plat {

PLATFORM_API std::string cp1252ToUtf8(std::string_view bytes);

// The Windows-1252 form of a UTF-8 text, which cannot lose a character: either every character is
// held and `bytes` is the text on disk, or `unheld` names the first character the code page has
// no byte for (its UTF-8; a byte that is no UTF-8 as "\xNN") and `bytes` is empty. A writer of a
// file a user keeps refuses the save naming the value, or writes a form of its format that holds
// the character.
struct Cp1252Encoding {
  std::string bytes;
  std::string unheld;
  size_t unheldOffset = 0;  // where `unheld` begins in the text
  bool ok() const { return unheld.empty(); }
};
PLATFORM_API Cp1252Encoding encodeCp1252(std::string_view text);
// The refusal of a writer whose value the code page cannot hold (`encoding` is the value's
// failed encoding): Das Zeichen "Ł" in "Łódź.bmp" kann in Windows-1252 nicht geschrieben werden.
// A value of several lines is named by the line that holds the character, a long line by the
// 60 bytes or so on either side of it, with "…" where it was cut.
PLATFORM_API std::string cp1252RefusalText(std::string_view value, const Cp1252Encoding& encoding);
// The same refusal for a file of another form (`form` its name, "UTF-16"), whose failed encoding
// names the first byte that is no UTF-8.
PLATFORM_API std::string unheldRefusalText(std::string_view value, const Cp1252Encoding& encoding, std::string_view form);
// Text meant only for display (a log line, a window caption of another program): characters the
// code page cannot hold become '?', bytes that are no UTF-8 are taken as Windows-1252.
PLATFORM_API std::string cp1252ForDisplay(std::string_view text);
// Whether the UTF-8 text reads back unchanged from Windows-1252: the code page holds every one of
// its characters, and it holds no byte that is no UTF-8.
PLATFORM_API bool holdsInCp1252(std::string_view text);
// A NUL-terminated UTF-16 text as UTF-8; a lone surrogate becomes '?'. Null gives "".
PLATFORM_API std::string utf16ToUtf8(const char16_t* text);
// The bytes of a UTF-16 text (little- or big-endian, without its mark) as UTF-8. A lone surrogate,
// and a last byte without its second half, become U+FFFD; `flawAt` (when given) receives the offset
// in the result of the first one, npos when there is none.
PLATFORM_API std::string utf16BytesToUtf8(std::string_view bytes, bool bigEndian, size_t* flawAt = nullptr);
// Appends a UTF-8 text as UTF-16 bytes of that order; false (with part of it appended) when the
// text is no UTF-8.
PLATFORM_API bool appendUtf16Bytes(std::string_view text, bool bigEndian, std::string& out);
// The length in bytes of the UTF-8 character at text[i]; 0 where the bytes there are no UTF-8
// (a stray continuation byte, a lead byte without its continuation, an overlong form, a surrogate).
PLATFORM_API size_t utf8CharLength(std::string_view text, size_t i);
// The text with each byte that is no UTF-8 as U+FFFD, the character that stands for one that
// could not be read.
PLATFORM_API std::string withReplacementCharacters(std::string_view bytes);
// The text with each byte that is no UTF-8, and each NUL, CR and LF, as "\xNN", so that it can
// stand in a message on one line and the message is UTF-8.
PLATFORM_API std::string messageText(std::string_view bytes);
// The refusal of a writer of a text file whose value holds a character that would end its line
// (CR, LF) or that a line cannot hold (NUL), naming the character and the value:
// Das Zeichen "\x0A" in "a\x0Ab" kann in einer Zeile der Datei nicht stehen.
// The empty text when the value holds none.
PLATFORM_API std::string lineRefusalText(std::string_view value);

}  // namespace plat
