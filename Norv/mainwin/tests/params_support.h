#pragma once
// Fixtures of the parameter-editing and dialog tests: catalogues read from the real processor
// libraries of the program folder, sample-set folders, and a dialog found while it is open.
#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"
#include "test_support.h"

namespace mainwin::test {

// The catalogue of one processor library of the program folder ("Pixmora.so", "Fundor.so").
inline std::shared_ptr<procdb::zkProcessors> libraryCatalogue(const std::string& library) {
  static procdb::KorvundPort port;
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->SetKernelPort(&port);
  EXPECT_GT(catalogue->AddFromDLL(std::string(MAINWIN_PROGRAM_FOLDER) + "/" + library), 0) << library;
  return catalogue;
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A sample-set file with the region names and picture locations given.
inline void writeSampleSet(const std::string& path, std::vector<std::string> regions,
                           std::vector<std::string> items) {
  std::string text = "[Common]\r\nItems=" + std::to_string(items.size()) + "\r\nROIs=" +
                     std::to_string(regions.size()) + "\r\nClasses=1\r\n[Items]\r\n";
  for (size_t i = 0; i < items.size(); ++i) text += std::to_string(i + 1) + "=" + items[i] + "\r\n";
  for (size_t r = 0; r < regions.size(); ++r)
    text += "[ROI" + std::to_string(r) + "]\r\nName=" + regions[r] + "\r\n";
  writeFile(path, text);
}

// The top-level window of that class and object name that is visible now (null when none).
template <class W>
W* openWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<W*>(w); found != nullptr && w->objectName() == name && w->isVisible())
      return found;
  return nullptr;
}

}  // namespace mainwin::test
