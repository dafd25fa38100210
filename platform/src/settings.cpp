#include "platform/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/profile.h"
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
  return detail::profileValue(section, key, storeFile(app)).value_or(defaultValue);
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
  std::error_code ec;
  std::filesystem::create_directories(configFolder(), ec);
  // The profile writer quotes a value that reading would change (blanks at its ends, enclosing
  // quotes), so the store keeps values exactly; a text Windows-1252 cannot hold (a path through a
  // folder "Łódź") turns the store into UTF-8.
  return detail::storeProfileString(section, key, value, storeFile(app));
}

bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  return WritePrivateProfileString(section.c_str(), key.empty() ? nullptr : key.c_str(), nullptr,
                                   storeFile(app).c_str());
}

bool DeleteAllSettings(const std::string& app) {
  std::error_code ec;
  std::filesystem::remove(storeFile(app), ec);
  return !ec;
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section) {
  return detail::profileEntries(section, storeFile(app));
}

}  // namespace plat
