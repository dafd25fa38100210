#include "platform/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "platform/codepage.h"
#include "platform/profile.h"
#include "platform/text_lines.h"
#include "profile_file.h"

namespace plat {
namespace {

std::string withoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != 0) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
    return pw->pw_dir;
  return "/tmp";
}

// The application name becomes a file name: separators cannot lead out of the folder.
std::string storeFile(const std::string& app) {
  std::string name = app;
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return configFolder() + "/" + name + ".ini";
}

// Whether one of the texts holds a NUL: the profile functions take C texts, which would end there
// and name another setting (or another application's file).
bool holdsNul(std::initializer_list<const std::string*> texts) {
  for (const std::string* t : texts)
    if (t->find('\0') != std::string::npos) return true;
  return false;
}

}  // namespace

std::string configFolder() {
  const char* own = std::getenv("NORVALIS_CONFIG_HOME");
  if (own != nullptr && *own != 0) return withoutTrailingSlash(own);
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = xdg != nullptr && *xdg == '/' ? std::string(xdg) : homeFolder() + "/.config";
  return withoutTrailingSlash(base) + "/Norvalis2";
}

std::string stateFolder() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  std::string base =
      xdg != nullptr && *xdg == '/' ? std::string(xdg) : homeFolder() + "/.local/state";
  return withoutTrailingSlash(base) + "/Norvalis2";
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
  if (holdsNul({&app, &section, &key})) return defaultValue;
  return detail::profileValue(section, key, storeFile(app)).value_or(defaultValue);
}

std::string SettingRefusal(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
  for (const std::string* t : {&app, &section, &key, &value}) {
    if (std::string why = lineRefusalText(*t); !why.empty()) return why;
    if (!isUtf8(*t)) return "Der Text \"" + messageText(*t) + "\" ist kein gültiges UTF-8.";
  }
  return {};
}

std::string SettingsFileFlaw(const std::string& app) {
  if (holdsNul({&app})) return {};
  const std::string file = storeFile(app);
  const std::string flaw = detail::profileFlaw(file);
  return flaw.empty() ? flaw : "\"" + file + "\": " + flaw;
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
  if (!SettingRefusal(app, section, key, value).empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(configFolder(), ec);
  // The profile writer quotes a value that reading would change (blanks at its ends, enclosing
  // quotes), so the store keeps values exactly; a text Windows-1252 cannot hold (a path through a
  // folder "Łódź") turns the store into UTF-8.
  return detail::storeProfileString(section, key, value, storeFile(app));
}

bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  if (holdsNul({&app, &section, &key})) return false;
  return WritePrivateProfileString(section.c_str(), key.empty() ? nullptr : key.c_str(), nullptr,
                                   storeFile(app).c_str());
}

bool DeleteAllSettings(const std::string& app) {
  if (holdsNul({&app})) return false;
  std::error_code ec;
  std::filesystem::remove(storeFile(app), ec);
  return !ec;
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section) {
  if (holdsNul({&app, &section})) return {};
  return detail::profileEntries(section, storeFile(app));
}

}  // namespace plat
