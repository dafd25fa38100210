#include "sampleeditor/settings.h"

#include <charconv>

#include "sampleeditor/folders.h"

namespace stich {

namespace {

zkSave store(const EditorLayout& layout) {
  zkSave save;
  save.Application = kApplication;
  save.Section = kSettingsSection;
  save.Form = layout.Form;
  return save;
}

int32_t readNumber(const zkSave& save, const char* key, int32_t current) {
  const std::string text = save.ReadS(key);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return text.empty() || ec != std::errc() || end != text.data() + text.size() ? current : value;
}

}  // namespace

void ReadProp(EditorSettings& settings, const std::string& dataFolder, const EditorLayout& layout) {
  const zkSave save = store(layout);
  if (layout.Form != nullptr) save.ReadPosition();
  settings.Interval = readNumber(save, "Interval", settings.Interval);
  settings.PathROI = save.ReadS("PathROI", dataFolder + "/" + kPictureFolder + "/");
  settings.SaveSatus = save.ReadS("SaveSatus", "btnSaveROI");
  settings.Bar2 = readNumber(save, "Bar2", settings.Bar2);
  settings.Bar3 = readNumber(save, "Bar3", settings.Bar3);
  for (zkSaveListView* list : layout.Lists)
    if (list != nullptr) save.ReadListView(*list);
}

void WriteProp(const EditorSettings& settings, const EditorLayout& layout) {
  const zkSave save = store(layout);
  if (layout.Form != nullptr) save.WritePosition();
  save.WriteS("Interval", std::to_string(settings.Interval));
  save.WriteS("PathROI", settings.PathROI);
  save.WriteS("SaveSatus", settings.SaveSatus);
  save.WriteS("Bar2", std::to_string(settings.Bar2));
  save.WriteS("Bar3", std::to_string(settings.Bar3));
  for (zkSaveListView* list : layout.Lists)
    if (list != nullptr) save.WriteListView(*list);
}

bool ReadDebug() {
  zkSave save = store({});
  return save.ReadF("Debug", "False");
}

}  // namespace stich
