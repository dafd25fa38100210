#include "sampleeditor/cutting/extract_script.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/settings.h"

std::string ExtractScriptPath(const std::string& programFolder) {
  namespace fs = std::filesystem;
  const std::string folder = programFolder + "/Scripts";
  const std::string shipped = folder + "/Extract.zkr";
  const std::string native = plat::nativePath(shipped);
  std::error_code ec;
  if (!fs::is_regular_file(native, ec)) return shipped;
  // The profile writer replaces the file through its folder, so both must be writable.
  if (::access(native.c_str(), W_OK) == 0 && ::access(plat::nativePath(folder).c_str(), W_OK) == 0) return shipped;

  const std::string copy = plat::stateFolder() + "/Scripts/Extract.zkr";
  const bool current = fs::is_regular_file(copy, ec) && fs::last_write_time(copy, ec) >= fs::last_write_time(native, ec);
  if (current && !ec) return copy;
  ec.clear();
  fs::create_directories(fs::path(copy).parent_path(), ec);
  if (!ec) fs::copy_file(native, copy, fs::copy_options::overwrite_existing, ec);
  // The copy takes the user's write permission, whatever the installed file's was.
  if (!ec) fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  return ec ? shipped : copy;
}
