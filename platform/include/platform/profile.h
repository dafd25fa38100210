#pragma once
// Private-profile (ini file) functions with the Windows rules:
// - Sections ("[name]") and keys compare without regard to ASCII letter case; blanks around
//   section names, keys and values are trimmed; a value enclosed in a pair of equal quotes
//   (' or ") loses them. Lines starting with ";" are comments; a line without "=" is an entry
//   with the empty value; entries before the first section are ignored. With several sections
//   or keys of one name, the first one counts.
// - Results are cut to the buffer size and always NUL-terminated; a cut never splits a UTF-8
//   character (the rest of the buffer is NUL then), so the text may be shorter than the count.
// - Texts are UTF-8 in memory. A file that begins with a byte-order mark of UTF-8 or UTF-16
//   (FF FE or FE FF) is read in that form and written back so, whole, with its mark; any other file
//   is Windows-1252 on disk and stays so. A file whose bytes are not of the form its mark says is
//   read with U+FFFD where they are not, and never written (every write gives false, the file
//   stays byte for byte). A file of UTF-32 (either order, after its mark) is not read: every read
//   gives its default and every write false, never a text taken for UTF-16. LF, CR or CR LF is
//   read, CR LF is written.
//   A write keeps every other line of the file as it was and replaces the file in one step.
// - A read holds the file once, a write the file and the file it writes: no record per line. A file
//   that cannot be held is taken as one that cannot be read: a read gives the default, a write false.
// - A file name without a folder is taken from configFolder() (settings.h), which a write
//   creates. When the named file is missing, one whose path differs only in letter case is used.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace plat {

// section null: the section names (each once), each NUL-terminated, a second NUL at the end.
// key null: the keys of the (first) section in the same form; an empty list is two NULs.
// Otherwise the value, or def (trailing blanks removed) when the key is missing.
// Returns the number of characters copied without the final NUL; when a list had to be cut,
// size - 2; when a value had to be cut, size - 1. A null buffer or size 0 gives 0; a missing
// file reads as an empty one.
PLATFORM_API uint32_t GetPrivateProfileString(const char* section, const char* key,
                                              const char* def, char* buf, uint32_t size,
                                              const char* file);
// The value read as a decimal integer: blanks, an optional sign, the digits up to the first
// other character (none: 0), saturated to the 32-bit range. def when the key is missing or its
// value empty. A negative value comes back as its two's complement.
PLATFORM_API uint32_t GetPrivateProfileInt(const char* section, const char* key, int def,
                                           const char* file);
// The entries of the first section of that name as "key=value" (both trimmed, quotes kept; an
// entry without "=" as its text), each NUL-terminated, a second NUL at the end; cut as above.
PLATFORM_API uint32_t GetPrivateProfileSection(const char* section, char* buf, uint32_t size,
                                               const char* file);
PLATFORM_API uint32_t GetPrivateProfileSectionNames(char* buf, uint32_t size, const char* file);
// The same two lists read whole however long they are, one text each (empty texts left out):
// a list the buffer cut is read again into a buffer twice the size.
PLATFORM_API std::vector<std::string> ReadProfileSection(const char* section, const char* file);
PLATFORM_API std::vector<std::string> ReadProfileSectionNames(const char* file);
// key null deletes the section (every section of that name); value null deletes the key (in
// every section of that name); deleting what is not there changes nothing and gives true.
// Otherwise the first such key gets the value in its line, or the key is added after the last
// entry of the section, or the section is added at the end of the file (file created as needed).
// The value is written as given. Returns false when the file cannot be read or written, and
// refuses (false) a null section, texts with line breaks, a section name with "]" or with
// blanks at its ends, and a key that is empty, has blanks at its ends, holds "=" or starts with
// "[" or ";": they would not read back. A text that is no UTF-8, or (in a Windows-1252 file) a
// character that code page has no byte for, is refused too, and the file stays as it was.
PLATFORM_API bool WritePrivateProfileString(const char* section, const char* key,
                                            const char* value, const char* file);
// Replaces a section's lines (its trailing blank lines stay) by the lines of data
// (NUL-separated, double NUL end), written as given; adds the section at the end when missing.
// data null deletes the section. Refuses lines that would not read back as given: with line
// breaks, starting with "[" or ";", or with blanks at their ends or around the first "=", and
// texts the file cannot hold, as above.
PLATFORM_API bool WritePrivateProfileSection(const char* section, const char* data,
                                             const char* file);

// Why the functions above read nothing of the file: it is in a form that is not read (UTF-32 of
// either order), named with what the user can do (FileText::readRefusal). Empty for every other
// file, a missing one included.
PLATFORM_API std::string ProfileReadRefusal(const char* file);

// A value as the readers give it from the trimmed text after its "=": without the pair of equal
// quotes (' or ") that encloses it, which the writer adds to a value with blanks at its ends or
// enclosed in quotes of its own.
PLATFORM_API std::string_view profileValueText(std::string_view stored);

}  // namespace plat
