// One region's values in the cut's script: checked, written with the profile writer, read back.
#include "sampleeditor/cutting/region_values.h"

#include <filesystem>
#include <string_view>

#include "Ostrakit/zkAPI.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkFreeText.h"
#include "platform/codepage.h"
#include "sampleeditor/cutting/region_file.h"
#include "sampleeditor/texts.h"

namespace {

// What the profile writer takes for white space at a value's ends (it quotes such a value).
constexpr std::string_view kEndSpace = " \t\v\f";

// The value as a message shows it: a line break as "↵", a NUL as "␀".
std::string shown(const std::string& value) {
  std::string text = ostrakit::ReplaceLineBreaks(value, "↵");
  for (size_t at; (at = text.find('\0')) != std::string::npos;) text.replace(at, 1, "␀");
  return text;
}

// Why a value did not reach the cut's script: the system's cause where the file cannot be
// written; empty when none is found.
std::string scriptWriteCause(const std::string& script, const std::string& value) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(script, ec);
  const int cause = RegionFileRefusal(script, (ec ? 0 : size) + value.size() + 64);
  return cause != 0 ? zkFile().WriteFailure(script, cause) : std::string();
}

}  // namespace

std::string ScriptValueCause(const std::string& value) {
  const std::string start = "Der Wert \"" + shown(value) + "\" ";
  if (value.find_first_of("\r\n") != std::string::npos) return start + "enthält einen Zeilenumbruch.";
  if (value.find('\0') != std::string::npos) return start + "enthält ein Nullzeichen.";
  if (!plat::holdsInCp1252(value)) return start + "enthält Zeichen, die es im Script (Windows-1252) nicht gibt.";
  if (!value.empty() && (kEndSpace.find(value.front()) != std::string_view::npos ||
                         kEndSpace.find(value.back()) != std::string_view::npos))
    return start + "beginnt oder endet mit Leerraum (einem Leerzeichen oder Tabulator), den das Script nicht hält.";
  return {};
}

RegionValuesRefusal WriteRegionValues(const std::string& script, const std::string& region,
                                      const RegionScriptValues& values) {
  const struct {
    const char* section;
    const char* key;
    std::string value;
  } entries[] = {{"Parameter0", "0", "Rfile://" + values.Picture}, {"Parameter1", "0", values.Rect.X},
                 {"Parameter1", "1", values.Rect.Y},                {"Parameter1", "4", values.Rect.DX},
                 {"Parameter1", "5", values.Rect.DY},               {"Parameter2", "0", "Wfile://" + values.Target}};
  // Every value is checked before the first is written, so a refused region leaves the script as
  // it was.
  for (const auto& e : entries)
    if (const std::string cause = ScriptValueCause(e.value); !cause.empty())
      return {stich::RegionNotCutMessage(region, values.Picture, cause), true};
  const zkAPI api;
  for (const auto& e : entries) api.WritePPs(e.section, e.key, e.value, script);
  // The profile write refuses a file it cannot write without saying so; running the script then
  // would cut with the previous region's values. What comes back must be the value itself.
  for (const auto& e : entries) {
    if (api.GetPPs2(e.section, e.key, "", script) == e.value) continue;
    std::string text = zkCommon().Ins("Die Werte des Bereichs |a|1|a konnten nicht in die Datei "
                                      "|a|2|a geschrieben werden.", region, script);
    if (const std::string cause = scriptWriteCause(script, e.value); !cause.empty()) text += "\r\n" + cause;
    return {text, false};
  }
  return {};
}
