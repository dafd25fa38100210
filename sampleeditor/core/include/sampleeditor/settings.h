#pragma once
// The editor's own settings in the settings store: application "Norvalis2", section "Stich".
// Numbers are stored as decimal text; a missing or unreadable value keeps the current one.
#include <cstdint>
#include <string>
#include <vector>

#include "Ostrakit/zkSave.h"

namespace stich {

inline constexpr const char* kSettingsSection = "Stich";

struct EditorSettings {
  int32_t Interval = 0;                  // "Interval": position of the autoplay speed slider
  std::string PathROI;                   // "PathROI": target folder of region exports
  std::string SaveSatus = "btnSaveROI";  // "SaveSatus": key of the save mode last chosen
  int32_t Bar2 = 0;                      // "Bar2", "Bar3": widths of the two bars, in twips
  int32_t Bar3 = 0;
};

// The window parts whose layout is kept with the settings; each may be left out.
struct EditorLayout {
  zkSaveForm* Form = nullptr;          // the main window ("Left", "Top", "Width", ...)
  std::vector<zkSaveListView*> Lists;  // ListView1, ListView2, lvROIs, lvCClasses, lvCItems
};

// frmStich.ReadProp: `settings` holds the current values, which stay where nothing is stored;
// "PathROI" defaults to the data folder's "Picture" folder and "SaveSatus" to "btnSaveROI".
// Restores the window place and the list columns of the layout.
void ReadProp(EditorSettings& settings, const std::string& dataFolder, const EditorLayout& layout = {});
// frmStich.WriteProp: stores the values, the window place and the list columns. A store that
// cannot be written raises error 75.
void WriteProp(const EditorSettings& settings, const EditorLayout& layout = {});
// "Debug" (True, False, Wahr, Falsch), read by the region export; False when missing.
bool ReadDebug();

}  // namespace stich
