#pragma once
// The fixture of the cut's tests: pictures and sets made for a cut, the save button's menu and
// press as the user uses them, and the files a cut leaves in a folder.
#include <QMenu>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sampleeditor/cutting/region_owners.h"
#include "test_support.h"

namespace stich::app::testing {

namespace cut_fs = std::filesystem;

// What a run of the editor in a process of its own (Cut.DISABLED_OneRunOfTheEditorCutsThePicturesNamed)
// takes from its parent: the parent's root folder, and the pictures to cut (numbers from 1).
inline constexpr const char* kParentRoot = "SAMPLORA_TEST_CUT_PARENT";
inline constexpr const char* kPicturesToCut = "SAMPLORA_TEST_CUT_PICTURES";
// Where runs that are to cut at the same moment say they are ready ("ready-<process>") and wait
// for the parent's "go".
inline constexpr const char* kStartTogether = "SAMPLORA_TEST_CUT_TOGETHER";

class Cut : public Editor {
 protected:
  // Pictures p1.bmp to p<n>.bmp of w x h pixels in the set, on tab 3.
  void startWith(int n, int w = 80, int h = 60) {
    for (int k = 1; k <= n; ++k) bitmap(pictures() + "p" + std::to_string(k) + ".bmp", w, h);
    ASSERT_TRUE(start());
    addAllPictures();
    tab(3);
  }
  // The save button's menu entry (0 the selected region, 1 all regions, 2 all regions of all
  // pictures) chosen, then the button pressed as the user does.
  void cut(int entry) {
    form->saveButton_->menu()->actions().at(entry)->trigger();
    QTest::mouseClick(form->saveButton_, Qt::LeftButton, {}, QPoint(4, form->saveButton_->height() / 2));
  }
  // The picture selected in lvCItems, from 1.
  int onView() const {
    const QList<QTreeWidgetItem*> s = form->lvCItems->selectedItems();
    return s.isEmpty() ? 0 : form->lvCItems->indexOfTopLevelItem(s.first()) + 1;
  }
  bool cutRunning() const { return form->SaveDialog() != nullptr && form->SaveDialog()->Running(); }
  // The editor on a set of these pictures (paths below the data folder; w x h pixels, each in a
  // colour of its own, JPEG for ".jpg", else bitmaps) with the regions Bereich1 at (0, 0) and
  // Bereich2 at (10, 10), both rw x rh, on tab 3 with picture 2 on view. Returns the target
  // folder, root/regions/.
  std::string startOnSet(const std::vector<std::string>& files, int rw, int rh, int w = 80, int h = 60) {
    std::string set = "[Common]\r\nClasses=1\r\nStdClass=1\r\nROIs=3\r\nItems=" + std::to_string(files.size()) + "\r\n";
    for (int r = 1; r <= 2; ++r) {
      const std::string at = std::to_string(10 * (r - 1));
      set += "[ROI" + std::to_string(r) + "]\r\nX=" + at + "\r\nY=" + at + "\r\ndX=" + std::to_string(rw) +
             "\r\ndY=" + std::to_string(rh) + "\r\n";
    }
    set += "[Items]\r\n";
    for (size_t k = 0; k < files.size(); ++k) {
      QImage image(w, h, QImage::Format_RGB888);
      image.fill(colourOf(static_cast<int>(k) + 1));
      const std::string path = data() + "/" + files[k];
      writeFile(path, "");
      EXPECT_TRUE(image.save(QString::fromStdString(path), path.ends_with(".jpg") ? "JPG" : "BMP"));
      std::string stored = ".\\" + files[k];
      std::replace(stored.begin(), stored.end(), '/', '\\');
      set += std::to_string(k + 1) + "=" + stored + "\r\n";
    }
    writeFile(sets() + "Gleich.zks", set);
    EXPECT_TRUE(start(sets() + "Gleich.zks"));
    tab(3);
    const std::string target = root_.path() + "/regions/";
    cut_fs::create_directories(target);
    form->m_PathROI = target;
    form->SelectPicture(2);
    return target;
  }
  // Starts a run of the editor in a process of its own on this test's set "Gleich" (startOnSet),
  // cutting every region of each picture named into the folder "regions"; its process id, or 0.
  pid_t startEditorRun(const char* pictures) {
    ScopedEnv parentRoot(kParentRoot, root_.path());
    ScopedEnv toCut(kPicturesToCut, std::string(pictures));
    const pid_t child = startOwnTest("Cut.DISABLED_OneRunOfTheEditorCutsThePicturesNamed", root_.path());
    EXPECT_NE(child, 0);
    return child;
  }
  // Waits for the run startEditorRun began, which must end well.
  static void waitForEditorRun(pid_t child, const char* pictures) {
    ASSERT_NE(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << pictures << ": status " << status;
  }
  // The colour of picture k of startOnSet.
  static QColor colourOf(int k) { return QColor(60 * k, 200 - 50 * k, 90); }
  // The colour in the middle of a region file.
  static QColor middleOf(const std::string& file) {
    const QImage image(QString::fromStdString(file));
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
  }
  // The names of the files in the folder, sorted, but for the hidden record of who wrote them.
  static std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : cut_fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename() != kOwnersFile) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace stich::app::testing
