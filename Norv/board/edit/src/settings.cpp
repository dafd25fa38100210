#include "settings.h"

#include <charconv>

#include "Ostrakit/zkCommon.h"
#include "platform/automation_error.h"

namespace board::edit {

namespace {
constexpr const char* kApplication = "Norvalis2";
}

bool SettingFlag(const std::string& key, bool defaultValue) {
  return zkCommon().ReadKeyF(kApplication, key, defaultValue);
}

int32_t SettingNumber(const std::string& key, const std::string& defaultText) {
  std::string text = zkCommon().ReadKey(kApplication, key, defaultText);
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw plat::AutomationError(13, "zkBoard", "Typen unverträglich");
  return value;
}

}  // namespace board::edit
