// zkCommon: message formatting, program settings, texts, byte texts, bits and colours.
#include <algorithm>

#include "Ostrakit/zkCommon.h"
#include "convert.h"
#include "fileio.h"
#include "language.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/numeric.h"
#include "platform/settings.h"
#include "text.h"

using namespace ostrakit;

namespace {

constexpr const char* kSettings = "Settings";

// Replaces every occurrence of `token` (case ignored) that is not followed by a digit when
// `wholeNumber` is set; the inserted text is not searched again.
std::string replaceAll(std::string s, std::string_view token, std::string_view with,
                       bool wholeNumber = false) {
  std::string folded = lowerText(s);
  std::string key = lowerText(token);
  std::string out;
  size_t from = 0;
  for (size_t pos = folded.find(key); pos != std::string::npos; pos = folded.find(key, pos + 1)) {
    size_t end = pos + key.size();
    if (wholeNumber && end < s.size() && s[end] >= '0' && s[end] <= '9') continue;
    out.append(s, from, pos - from);
    out.append(with);
    from = end;
    pos = end - 1;
  }
  out.append(s, from, std::string::npos);
  return out;
}

}  // namespace

std::string zkCommon::InsertValues(std::string_view sString,
                                   std::span<const zkValue> vReplacements) const {
  std::string s = replaceAll(std::string(sString), "|a", "\"");
  s = replaceAll(std::move(s), "|t", "\t");
  s = replaceAll(std::move(s), "|r", "\r");
  s = replaceAll(std::move(s), "|n", "\r\n");
  for (size_t k = 0; k < vReplacements.size(); ++k)
    s = replaceAll(std::move(s), "|" + std::to_string(k + 1), vReplacements[k].toText(), true);
  return s;
}

std::string zkCommon::Anfü(std::string_view StringNotInQuotationMarks) const {
  if (StringNotInQuotationMarks.empty()) return "\"";
  return "\"" + std::string(StringNotInQuotationMarks) + "\"";
}

std::string zkCommon::ReadKey(const std::string& sSection, const std::string& sKey,
                              const std::string& Default) const {
  std::string value = plat::GetSetting(sSection, kSettings, sKey, Default);
  return value.empty() ? Default : value;
}

bool zkCommon::ReadKeyF(const std::string& sSection, const std::string& sKey,
                        bool fDefault) const {
  std::string value = plat::GetSetting(sSection, kSettings, sKey, fDefault ? "True" : "False");
  return truthByContainment(value).value_or(fDefault);
}

void zkCommon::WriteKey(const std::string& sSection, const std::string& sKey,
                        const std::string& sValue) const {
  if (sSection.empty() || sKey.empty()) raiseRuntimeError(errInvalidCall);
  storeSetting(sSection, kSettings, sKey, sValue);
}

bool zkCommon::OstrakitInit(std::string_view sKey, const zkValue& val) const {
  if (!iequal(sKey, "Language") || !val.isNumber()) return false;
  double d = val.toDouble();
  if (!(d >= 0 && d <= 1)) return false;
  libraryLanguage().Language(static_cast<int32_t>(plat::roundHalfEven(d)));
  return true;
}

// --- Texts ----------------------------------------------------------------------------------

std::string zkCommon::StringCut(std::string_view s, std::string_view CutString,
                                int16_t intSpace) const {
  size_t pos = ifind(s, CutString);
  if (pos == std::string::npos) return std::string(s);
  std::string head(s.substr(0, pos));
  std::string_view tail = s.substr(pos + CutString.size());
  if (intSpace >= 0) {
    head.erase(head.find_last_not_of(' ') + 1);
    size_t b = tail.find_first_not_of(' ');
    tail = b == std::string_view::npos ? std::string_view() : tail.substr(b);
    head.append(static_cast<size_t>(intSpace), ' ');
  }
  return head + std::string(tail);
}

std::string zkCommon::zkTrimL(std::string_view s) const {
  size_t n = 0;
  while (n < s.size() && isBlankOrTab(s[n])) ++n;
  return std::string(n == s.size() ? s : s.substr(n));
}

std::string zkCommon::zkTrimR(std::string_view s) const {
  size_t n = s.size();
  while (n > 0 && isBlankOrTab(s[n - 1])) --n;
  return std::string(n == 0 ? s : s.substr(0, n));
}

std::string zkCommon::zkTrim(std::string_view s) const { return zkTrimL(zkTrimR(s)); }

bool zkCommon::zkIsNumeric(std::string_view s, bool fMsgBox, std::string_view sCaption) const {
  double d = 0;
  bool numeric = parseUserNumber(s, d);
  if (!numeric && fMsgBox)
    plat::messageBox(MCommon::GetLangStr(10011), std::string(sCaption),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
  return numeric;
}

double zkCommon::StrToNum(std::string_view sStr) const { return LeadingNumber(sStr).value_or(0); }

std::optional<double> zkCommon::LeadingNumber(std::string_view sStr) const {
  std::string s(sStr);
  size_t comma = s.find(',');
  if (comma != std::string::npos) s[comma] = '.';
  return valLeadingNumber(s);
}

bool zkCommon::StrToBOOL(std::string_view sStr) const {
  std::string s = lowerText(sStr);
  return s == "true" || s == "wahr" || s == "1" || s == "-1";
}

int32_t zkCommon::GetNumbersFromStringCol(std::string_view Str,
                                          std::vector<std::string>& colNumbers) const {
  std::string run;
  for (size_t i = 0; i <= Str.size(); ++i) {
    if (i < Str.size() && Str[i] >= '0' && Str[i] <= '9') {
      run += Str[i];
    } else if (!run.empty()) {
      colNumbers.push_back(std::move(run));
      run.clear();
    }
  }
  return static_cast<int32_t>(colNumbers.size());
}

void zkCommon::BstrToByte(std::string_view s, std::vector<uint8_t>& b) const {
  // The byte array is the text as a processor reads it back (ByteToStr): a character the code
  // page cannot hold would come back as another, so the text is refused naming it.
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(s);
  if (!encoded.ok()) throw plat::AutomationError(errInvalidCall, kErrorSource, plat::cp1252RefusalText(s, encoded));
  const std::string& bytes = encoded.bytes;
  b.assign(bytes.begin(), bytes.end());
  b.push_back(0);
}

std::string zkCommon::ByteToStr(const std::vector<uint8_t>& b) const {
  if (b.empty()) return {};
  return plat::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size() - 1));
}

void zkCommon::ByteToBstr(const std::vector<uint8_t>& b, std::string& s) const { s = ByteToStr(b); }

std::string zkCommon::ByteToStrV(const zkValue& V) const {
  const zkArray* a = V.array();
  if (a == nullptr || a->dimCount() != 1 || a->uBound(1) < 0) return {};
  int32_t u = a->uBound(1);
  std::string bytes(static_cast<size_t>(u), ' ');
  try {
    for (int32_t i = 0; i < u; ++i) {
      int32_t code = roundToInteger<int32_t>(a->get({i}).toDouble());
      if (code < 0 || code > 255) break;
      bytes[static_cast<size_t>(i)] = static_cast<char>(code);
    }
  } catch (const plat::AutomationError&) {
    // An element outside the array or one that is no number ends the text here.
  }
  return plat::cp1252ToUtf8(bytes);
}

void zkCommon::ByteToBstrV(const zkValue& V, std::string& s) const { s = ByteToStrV(V); }

// --- Bits and colours -------------------------------------------------------------------------

namespace {

int32_t bitMask(uint8_t bit) {
  if (bit >= 31) raiseRuntimeError(errOverflow);
  return static_cast<int32_t>(1u << bit);
}

uint8_t colourByte(double part) {
  if (part < 0) raiseRuntimeError(errOverflow);
  return static_cast<uint8_t>(static_cast<int64_t>(part) % 256);
}

}  // namespace

int32_t zkCommon::SetBit(int32_t x, uint8_t Bit, bool Bool) const {
  int32_t mask = bitMask(Bit);
  return Bool ? (x | mask) : (x & ~mask);
}

int32_t zkCommon::SetBit2(int32_t& x, uint8_t Bit, bool Bool) const {
  x = SetBit(x, Bit, Bool);
  return x;
}

bool zkCommon::GetBit(int32_t x, uint8_t Bit) const { return (x | bitMask(Bit)) == x; }

uint8_t zkCommon::GetRed(int32_t Color) const { return colourByte(Color); }

uint8_t zkCommon::GetGreen(int32_t Color) const {
  return colourByte(math_.RoundDown(Color / 256.0, 0));
}

uint8_t zkCommon::GetBlue(int32_t Color) const {
  return colourByte(math_.RoundDown(Color / 65536.0, 0));
}

bool zkCommon::ObjTest(const zkNamedObject* obj) const {
  if (obj == nullptr) return false;
  try {
    return !obj->Name().empty();
  } catch (const std::exception&) {
    return false;  // an object that cannot tell its name does not count as set
  }
}
