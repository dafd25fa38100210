// zkAPI: ini access, GUID texts, system folders and windows.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <random>

#include "Ostrakit/zkAPI.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkPPs2File.h"
#include "platform/profile.h"
#include "text.h"

using namespace ostrakit;

namespace {

std::vector<std::pair<std::string, std::string>> sectionEntries(const std::string& section,
                                                                const std::string& file) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::string& entry : plat::ReadProfileSection(section.c_str(), file.c_str())) {
    size_t eq = entry.find('=');
    if (eq == std::string::npos)
      entries.emplace_back(std::move(entry), std::string());
    else
      entries.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return entries;
}

std::vector<std::string> sectionNames(const std::string& file) {
  std::vector<std::string> names;
  for (const std::string& name : plat::ReadProfileSectionNames(file.c_str())) {
    std::string_view t = trimBlanks(name);
    if (!t.empty()) names.emplace_back(t);
  }
  return names;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  raiseRuntimeError(errTypeMismatch, std::string(1, c));
}

// Light desktop theme colours, RGB with red in the lowest byte, by system colour index.
constexpr int32_t kSysColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF, 0xB5B5B5, 0xCC6600,
    0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

}  // namespace

std::string zkAPI::GetTempPath() const {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  return path.back() == '/' ? path : path + "/";
}

std::string zkAPI::GetSystemDirectory() const { return "/usr/lib"; }
std::string zkAPI::GetWindowsDirectory() const { return "/etc"; }

std::string zkAPI::GetTempFileName() const {
  std::string path = GetTempPath() + "OstXXXXXX.tmp";
  int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

int16_t zkAPI::GetWindowText(HWND hwnd, std::string& sCaption) const {
  std::string caption = plat::GetWindowText(hwnd);
  if (caption.size() > 255) caption.resize(255);
  sCaption = caption;
  return static_cast<int16_t>(caption.size());
}

int16_t zkAPI::GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                       std::string& sValue, const std::string& sFile) const {
  char buf[256];
  uint32_t n = plat::GetPrivateProfileString(Section.c_str(), Key.c_str(), "", buf, 255, sFile.c_str());
  sValue.assign(buf, n);
  return static_cast<int16_t>(n);
}

int32_t zkAPI::GetPPs(const std::string& sSection, const std::string& sKey, std::string& sValue,
                      const std::string& sFile) const {
  sValue = GetPPs2(sSection, sKey, "", sFile);
  return static_cast<int32_t>(sValue.size());
}

std::string zkAPI::GetPPs2(const std::string& sSection, const std::string& sKey,
                           const std::string& sDefault, const std::string& sFile) const {
  return zkPPs2File(sFile).Value(sSection, sKey, sDefault);
}

int32_t zkAPI::WritePrivateProfileString(const std::string& Section, const std::string& Key,
                                         const std::string& sValue, const std::string& sFile) const {
  // The result is 0 whether or not the platform took the write (it refuses one that would break
  // the file's structure, and one it cannot make); the caller reads the key back to know.
  plat::WritePrivateProfileString(Section.c_str(), Key.c_str(), sValue.c_str(), sFile.c_str());
  return 0;
}

int32_t zkAPI::WritePPs(const std::string& Section, const std::string& Key,
                        const std::string& sValue, const std::string& sFile) const {
  return WritePrivateProfileString(Section, Key, sValue, sFile);
}

int32_t zkAPI::GetPPSectionStr(const std::string& sSection, zkValue& sItems,
                               const std::string& sFile) const {
  auto entries = sectionEntries(sSection, sFile);
  int32_t count = static_cast<int32_t>(entries.size());
  zkArray items = zkArray::of<std::string>({{0, 2}, {0, count + 1}});
  std::vector<std::string>& cells = items.data<std::string>();
  for (int32_t i = 1; i <= count; ++i) {
    cells[static_cast<size_t>(2 * i)] = std::move(entries[static_cast<size_t>(i - 1)].first);
    cells[static_cast<size_t>(2 * i + 1)] = std::move(entries[static_cast<size_t>(i - 1)].second);
  }
  sItems = std::move(items);
  return count;
}

int32_t zkAPI::GetPPSectionCol(const std::string& sSection, Collection& cItems,
                               const std::string& sFile) const {
  cItems.clear();
  for (auto& [key, value] : sectionEntries(sSection, sFile)) {
    for (const auto& item : cItems)
      if (iequal(item.first, key)) raiseRuntimeError(errDuplicateKey, key);
    cItems.emplace_back(std::move(key), std::move(value));
  }
  return static_cast<int32_t>(cItems.size());
}

int32_t zkAPI::GetPPSectionDic(const std::string& sSection, Dictionary& dicItems,
                               const std::string& sFile) const {
  dicItems.clear();
  for (auto& [key, value] : sectionEntries(sSection, sFile))
    if (!dicItems.emplace(key, std::move(value)).second) raiseRuntimeError(errDuplicateKey, key);
  return static_cast<int32_t>(dicItems.size());
}

int32_t zkAPI::GetPPSectionNamesStr(zkValue& sNames, const std::string& sFileName) const {
  auto names = sectionNames(sFileName);
  int32_t count = static_cast<int32_t>(names.size());
  zkArray out = zkArray::of<std::string>({{0, count + 1}});
  std::move(names.begin(), names.end(), out.data<std::string>().begin() + 1);
  sNames = std::move(out);
  return count;
}

int32_t zkAPI::GetPPSectionNamesCol(std::vector<std::string>& cNames,
                                    const std::string& sFileName) const {
  cNames = sectionNames(sFileName);
  return static_cast<int32_t>(cNames.size());
}

int32_t zkAPI::GetPPSectionNamesDic(Dictionary& dNames, const std::string& sFileName) const {
  dNames.clear();
  for (std::string& name : sectionNames(sFileName))
    if (!dNames.emplace(std::move(name), std::string()).second) raiseRuntimeError(errDuplicateKey);
  return static_cast<int32_t>(dNames.size());
}

int32_t zkAPI::FindWindowAll(const std::string& sClassName, const std::string& sWindowText,
                             std::vector<HWND>& hWnds, bool fClearCollection) const {
  if (fClearCollection) hWnds.clear();
  // The windows seen here have no class name, so a class name matches none of them; an empty
  // class name or window text matches every window.
  if (sClassName.empty())
    for (HWND hwnd : plat::EnumWindows())
      if (sWindowText.empty() || plat::GetWindowText(hwnd) == sWindowText) hWnds.push_back(hwnd);
  return static_cast<int32_t>(hWnds.size());
}

int32_t zkAPI::GetSysColor(int32_t nIndex) const {
  constexpr int32_t n = static_cast<int32_t>(sizeof kSysColors / sizeof kSysColors[0]);
  return nIndex >= 0 && nIndex < n ? kSysColors[nIndex] : 0;
}

std::string zkAPI::CreateGUID(bool fKlammer) const {
  std::random_device device;
  tGUID g;
  for (size_t i = 0; i < 16; i += 4) {
    uint32_t r = device();
    for (size_t k = 0; k < 4; ++k) g.bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  g.bytes[7] = static_cast<uint8_t>((g.bytes[7] & 0x0F) | 0x40);  // version 4 (random)
  g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // variant 1
  return StringFromGUID(g, fKlammer);
}

std::string zkAPI::StringFromGUID(const tGUID& Guid, bool fKlammer) const {
  // Byte order of the text: the first three groups are little-endian numbers.
  static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  static const char* hex = "0123456789ABCDEF";
  std::string out = fKlammer ? "{" : "";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    uint8_t b = Guid.bytes[kOrder[i]];
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return fKlammer ? out + "}" : out;
}

void zkAPI::GUIDFromString(std::string_view Str, tGUID& Guid) const {
  // 1-based character positions of the two hex digits of bytes 0..15.
  static constexpr int kPos[16] = {7, 5, 3, 1, 12, 10, 17, 15, 20, 22, 25, 27, 29, 31, 33, 35};
  size_t shift = !Str.empty() && Str[0] == '{' ? 1 : 0;
  if (Str.size() < 36 + shift) raiseRuntimeError(errInvalidCall, Str);
  tGUID g;
  for (int k = 0; k < 16; ++k) {
    size_t p = static_cast<size_t>(kPos[k]) - 1 + shift;
    g.bytes[k] = static_cast<uint8_t>(hexDigit(Str[p]) * 16 + hexDigit(Str[p + 1]));
  }
  Guid = g;
}

uint8_t zkAPI::HexToByte(std::string_view sStr) const {
  if (sStr.size() > 2) throw plat::AutomationError(101, kErrorSource, MCommon::GetLangStr(10005));
  int v = 0;
  for (char c : sStr) v = v * 16 + hexDigit(c);
  return static_cast<uint8_t>(v);
}

std::string zkAPI::zkGetComputerName() const {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  std::string out(name);
  return out.size() > 15 ? out.substr(0, 15) : out;
}

bool zkAPI::SetDisplayResolution(int32_t, int32_t, int32_t, int32_t) const { return false; }
