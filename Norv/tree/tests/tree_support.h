#pragma once
// Fixtures of the project tree tests: a temporary data folder with projects and sample sets, the
// small testing catalogue with its tool boxes, a host that records what the tree asks, and the
// offscreen application with screenshots for the control tests.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "norvalis/testing/files.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "procdb/catalogue.h"
#include "procdb/testing/fake_catalogue.h"
#include "procdb/toolboxes.h"
#include "sampleeditor/set_file.h"
#include "tree/project_tree.h"

namespace tree::test {

using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using norvalis::testing::readFile;
using norvalis::testing::writeFile;
using procdb::testing::kNegateId;
using procdb::testing::kSourceId;
using procdb::testing::kThresholdId;
using procdb::testing::kViewId;

inline QApplication& application() { return plat::qt::testing::application(); }

using plat::qt::testing::screenshot;

// The catalogue's tool boxes, as the database builds them.
inline std::shared_ptr<procdb::zkToolBoxes> toolBoxesOf(const procdb::zkProcessors& catalogue) {
  auto boxes = std::make_shared<procdb::zkToolBoxes>();
  boxes->AddFromProcessorDataBase(catalogue);
  return boxes;
}

// A sample-set file as the sample-set editor writes it: one class, the whole-picture region and
// the pictures at these locations.
inline void writeSet(const std::string& path, const std::vector<std::string>& locations) {
  stich::SampleSetWriter w;
  w.Section("Common");
  w.Key("Classes", 1);
  w.Key("StdClass", 1);
  w.Key("ROIs", 1);
  w.Key("Items", static_cast<int32_t>(locations.size()));
  w.Key("DoubleSelection", 0);
  w.Section("Class1");
  w.Key("Name", "Klasse1");
  w.Key("Description", "");
  w.Section("ROI0");
  w.Key("Name", "(gesamtes Bild)");
  for (size_t k = 1; k <= locations.size(); ++k) w.Key(std::to_string(k), 1);
  w.Section("Items");
  for (size_t k = 1; k <= locations.size(); ++k) w.Key(std::to_string(k), locations[k - 1]);
  w.Section("ItemDescr");
  for (size_t k = 1; k <= locations.size(); ++k) w.Key(std::to_string(k), "Bild " + std::to_string(k));
  w.Save(path);
}

// Makes a file's modification time differ from the one a node stored.
inline void touchLater(const std::string& path) {
  namespace fs = std::filesystem;
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
}

// What the tree asked of its host.
struct RecordingHost : TreeHost {
  void SendMessageString(UINT msg, const std::string& text) override { strings.push_back({msg, text}); }
  void ReportUnexpectedError(const std::string& description, int32_t, const std::string& where) override {
    errors.push_back(where + ": " + description);
  }
  void RemovePicture(const std::string& setFile, const std::string& location, int32_t occurrence) override {
    removed.push_back({setFile, location, occurrence});
  }
  void ProjectDeleted(const std::string& path) override { deletedProjects.push_back(path); }
  struct Sent {
    UINT msg;
    std::string text;
  };
  struct Removed {
    std::string setFile, location;
    int32_t occurrence;
  };
  std::vector<Sent> strings;
  std::vector<std::string> errors;
  std::vector<Removed> removed;
  std::vector<std::string> deletedProjects;
};

// A data folder with two workspaces, a project folder and two sample sets:
//   Projects/Alpha.zkp, Projects/Beta/inner.zkp
//   TestSets/Autos.zks   (".\Picture\a.bmp", "\Picture\b.bmp")
//   TestSets/Blumen.zks  ("Picture/c.bmp")
struct DataFolder {
  DataFolder() {
    writeFile(dir / "Projects/Alpha.zkp", "x");
    writeFile(dir / "Projects/Beta/inner.zkp", "x");
    writeSet(dir / "TestSets/Autos.zks", {".\\Picture\\a.bmp", "\\Picture\\b.bmp"});
    writeSet(dir / "TestSets/Blumen.zks", {"Picture/c.bmp"});
  }
  std::string path() const { return dir.path(); }
  TempDir dir;
};

// The child of `parent` with this text, or null.
inline TreeNode* child(const TreeNode* parent, const std::string& text) {
  for (const auto& c : parent->Children)
    if (c->Text == text) return c.get();
  return nullptr;
}
// The texts of the children, in order.
inline std::vector<std::string> texts(const TreeNode* parent) {
  std::vector<std::string> out;
  for (const auto& c : parent->Children) out.push_back(c->Text);
  return out;
}

// Keeps the notices between running programs inside the test: their message folder is a fresh
// one, so no other program's message window is reached.
struct PrivateMessageFolder {
  TempDir folder;
  ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path()};
};

// A model tree over a data folder and the small testing catalogue.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() : tree(host, programFolder.path()) {
    catalogue = procdb::testing::smallTestingCatalogue();
    tree.SetCatalogue(catalogue, toolBoxesOf(*catalogue));
  }

  PrivateMessageFolder messageFolder;
  TempDir programFolder;
  DataFolder data;
  RecordingHost host;
  plat::testing::MessageBoxRecorder messages;
  std::shared_ptr<procdb::zkProcessors> catalogue;
  ProjectTree tree;
};

}  // namespace tree::test
