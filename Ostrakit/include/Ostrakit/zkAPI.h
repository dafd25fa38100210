#pragma once
// zkAPI: ini files (the private-profile functions and an ini reader of its own), whole ini
// sections, GUID texts, system folders, window texts and the computer name.
//
// Ini files are Windows-1252 on disk and UTF-8 here; a file name without a folder lies in the
// settings folder (platform/profile.h).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"
#include "platform/messages.h"

// A GUID in its binary layout (the first three groups little-endian).
struct tGUID {
  uint8_t bytes[16] = {};
  bool operator==(const tGUID&) const = default;
};

class OSTRAKIT_API zkAPI : public zkObject {
 public:
  // Collections of the section readers: in file order; the dictionary form keyed by text.
  using Collection = std::vector<std::pair<std::string, std::string>>;
  using Dictionary = std::map<std::string, std::string>;

  // The temporary folder with its final separator ($TMPDIR, else /tmp/).
  std::string GetTempPath() const;
  // Folders of the system's libraries ("/usr/lib") and of its configuration ("/etc").
  std::string GetSystemDirectory() const;
  std::string GetWindowsDirectory() const;
  // Creates an empty file with a unique name ("Ost" and six characters, ".tmp") in the
  // temporary folder and returns its path; empty when it cannot be made.
  std::string GetTempFileName() const;
  // The caption of the window (at most 255 characters) and its length.
  int16_t GetWindowText(HWND hwnd, std::string& sCaption) const;

  // Profile read with the empty default and a 255-character buffer; returns the value's length.
  int16_t GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                  std::string& sValue, const std::string& sFile) const;
  // sValue = GetPPs2(..., "", sFile); returns its length.
  int32_t GetPPs(const std::string& sSection, const std::string& sKey, std::string& sValue,
                 const std::string& sFile) const;
  // The ini reader of its own: finds the line "[SECTION]" (the line upper-cased, not trimmed),
  // then the first "key = value" line of that section (both sides trimmed of blanks, keys
  // compared upper-cased) up to the next "[...]" line. No length limit, quotes and ";" kept, as
  // every file written before was read: a value the profile writer quoted (blanks at its ends,
  // quotes of its own) reads with the writer's quotes.
  // An empty result, a missing key or section, an empty sFile or a missing file give sDefault.
  std::string GetPPs2(const std::string& sSection, const std::string& sKey,
                      const std::string& sDefault, const std::string& sFile) const;
  // Profile write of one key; returns 0, also when the write was refused (a value or key that
  // would break the file's structure, a file that cannot be written).
  int32_t WritePrivateProfileString(const std::string& Section, const std::string& Key,
                                    const std::string& sValue, const std::string& sFile) const;
  int32_t WritePPs(const std::string& Section, const std::string& Key, const std::string& sValue,
                   const std::string& sFile) const;

  // The section's "key=value" entries: sItems becomes a (0 To 1, 0 To count) text array with
  // entry i in column i (key in row 0, value in row 1), column 0 empty. An entry without "="
  // is a key with the empty value. Returns count.
  int32_t GetPPSectionStr(const std::string& sSection, zkValue& sItems,
                          const std::string& sFile) const;
  // Empties cItems, then adds each entry's value under its key; a key that occurs twice raises
  // error 457. Returns the count.
  int32_t GetPPSectionCol(const std::string& sSection, Collection& cItems,
                          const std::string& sFile) const;
  int32_t GetPPSectionDic(const std::string& sSection, Dictionary& dicItems,
                          const std::string& sFile) const;
  // All section names (trimmed, empty ones dropped): sNames becomes (0 To count) with the names
  // at 1..count. Returns count.
  int32_t GetPPSectionNamesStr(zkValue& sNames, const std::string& sFileName) const;
  int32_t GetPPSectionNamesCol(std::vector<std::string>& cNames, const std::string& sFileName) const;
  int32_t GetPPSectionNamesDic(Dictionary& dNames, const std::string& sFileName) const;

  // Windows of this process whose caption equals sWindowText (any caption when empty); message
  // windows have no class name, so a non-empty sClassName matches none. Returns the count of
  // hWnds afterwards.
  int32_t FindWindowAll(const std::string& sClassName, const std::string& sWindowText,
                        std::vector<HWND>& hWnds, bool fClearCollection = false) const;

  // A system colour (RGB, red in the lowest byte) of a light desktop theme; 0 for an unknown index.
  int32_t GetSysColor(int32_t nIndex) const;

  // A new random GUID as upper-case registry text (8-4-4-4-12), in braces with fKlammer.
  std::string CreateGUID(bool fKlammer = false) const;
  std::string StringFromGUID(const tGUID& Guid, bool fKlammer = false) const;
  // Reads the hex digit pairs of a GUID text with or without braces (dashes not checked). A text
  // too short for a GUID raises error 5, a character that is no hex digit error 13.
  void GUIDFromString(std::string_view Str, tGUID& Guid) const;
  // Value of one or two hex digits (letters in either case); empty gives 0. More than two
  // characters raise error 101 with text 10005, another character error 13.
  uint8_t HexToByte(std::string_view sStr) const;

  // The host name, at most 15 characters.
  std::string zkGetComputerName() const;
  // Display modes are the desktop's business here: always false.
  bool SetDisplayResolution(int32_t x, int32_t y, int32_t bpp, int32_t freq) const;
};
