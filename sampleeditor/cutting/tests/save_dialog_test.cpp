#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>

#include "Ostrakit/zkAPI.h"
#include "Ostrakit/zkFile.h"
#include "Steuflor/zkProgressBar.h"
#include "norvalis/testing/files.h"
#include "norvalis/testing/volumes.h"
#include "norvalis/testing/watchdog.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/testing/messagebox_recorder.h"
#include "sampleeditor/cutting/extract_script.h"
#include "sampleeditor/cutting/frmSave.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkPictureBox.h"
#include "Zentrov/Kernel.h"
#include "platform/progid.h"

namespace {

using plat::qt::testing::application;
namespace fs = std::filesystem;

QRgb pixelAt(int x, int y, int picture) { return qRgb(x * 3 & 0xFF, y * 5 & 0xFF, picture * 60); }

// A program folder with the shipped script and the script's processor libraries, the set's
// pictures, an empty target folder and the user's runtime folder, all in a temporary folder.
struct Workplace {
  QTemporaryDir dir;
  std::string appPath, pathROI;
  std::vector<std::string> pictures;
  std::string runtime = dir.path().toStdString() + "/run";
  norvalis::testing::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime};

  Workplace() {
    const fs::path root = dir.path().toStdString();
    fs::create_directories(runtime);
    appPath = (root / "programm").string();
    fs::create_directories(root / "programm" / "Scripts");
    fs::copy_file(SAMPLEEDITOR_EXTRACT_SCRIPT, root / "programm" / "Scripts" / "Extract.zkr");
    for (const char* lib : {"Fundor.so", "Feldrun.so"})
      fs::create_symlink(fs::path(std::getenv("NORVALIS_BIN_DIR")) / lib, root / "programm" / lib);
    fs::create_directories(root / "roi");
    pathROI = (root / "roi").string() + "/";
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    const char* names[] = {"a/teil.1.bmp", "a/zwei.bmp", "b/drei.bmp"};
    for (int p = 0; p < 3; ++p) {
      QImage img(40, 30, QImage::Format_RGB888);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) img.setPixel(x, y, pixelAt(x, y, p));
      const std::string path = (root / names[p]).string();
      EXPECT_TRUE(img.save(QString::fromStdString(path)));
      pictures.push_back(path);
    }
  }
  std::string script() const { return appPath + "/Scripts/Extract.zkr"; }
  // The folder of the cuts' own copies of the script.
  std::string copies() const { return runtime + "/Norvalis2"; }
};

// The files in a folder; none when it is missing.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
  return names;
}

// The text with the number of the copy of the script ("Extract-<process>-<n>.zkr") as "N".
std::string anyCopy(const std::string& text) {
  return std::regex_replace(text, std::regex("Extract-[0-9]+-[0-9]+\\.zkr"), "Extract-N.zkr");
}

// The editor's main form as the dialog sees it: a picture box with the set's regions, region
// boxes that follow the box's selection, and picture stepping.
class FakeEditor : public SaveRegionsHost {
 public:
  explicit FakeEditor(const Workplace& w) : place_(w), box_(new zkPictureBox(&window_)) {
    window_.resize(400, 300);
    box_->resize(300, 250);
    window_.show();
    QObject::connect(box_, &zkPictureBox::ROIselect,
                     [this](int32_t roi, int32_t x, int32_t y, int32_t dx, int32_t dy) {
                       boxes_ = {std::to_string(x), std::to_string(y), std::to_string(dx),
                                 std::to_string(dy)};
                       name_ = roi > 0 ? names_.at(static_cast<size_t>(roi - 1)) : "";
                     });
    box_->LoadPic(w.pictures[0]);
  }
  void addRegion(const std::string& name, int x, int y, int dx, int dy) {
    names_.push_back(name);
    box_->ROI_Add(x, y, dx, dy);
  }

  QWidget* Window() override { return &window_; }
  std::string AppPath() const override { return place_.appPath; }
  std::string PathROI() const override { return place_.pathROI; }
  bool DebugSetting() const override { return debug; }
  zkPictureBox& PictureBox() override { return *box_; }
  int32_t PictureCount() const override { return static_cast<int32_t>(place_.pictures.size()); }
  int32_t RegionCount() const override { return static_cast<int32_t>(names_.size()); }
  RegionBoxTexts RegionBoxes() const override { return boxes_; }
  std::string RegionName() const override { return name_; }
  void FirstPicture() override { show(0); }
  void NextPicture() override { show((current_ + 1) % PictureCount()); }
  int32_t ChosenPicture() const override { return current_ + 1; }
  void ChoosePicture(int32_t k) override { show(k - 1); }

  int current() const { return current_; }
  bool debug = false;
  std::vector<int> selections;  // the region selected at each cut, seen through the script

 private:
  void show(int p) {
    current_ = p;
    box_->LoadPic(place_.pictures[static_cast<size_t>(p)]);
  }
  const Workplace& place_;
  QWidget window_;
  zkPictureBox* box_;
  std::vector<std::string> names_;
  RegionBoxTexts boxes_;
  std::string name_;
  int current_ = 0;
};

// Checks that the file is the w x h rectangle at (x, y) of picture p.
void expectCut(const std::string& file, int p, int x, int y, int w, int h) {
  const QImage img(QString::fromStdString(file));
  ASSERT_FALSE(img.isNull()) << file;
  ASSERT_EQ(img.size(), QSize(w, h)) << file;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx)
      ASSERT_EQ(img.pixel(xx, yy), pixelAt(x + xx, y + yy, p)) << file << " " << xx << "," << yy;
}

TEST(SaveDialog, TargetFileDropsOnlyTheLastExtension) {
  EXPECT_EQ(frmSave::TargetFile("C:\\Daten\\Picture\\", "C:\\Bilder\\teil07.bmp", "Kante"),
            "C:\\Daten\\Picture\\teil07_Kante.bmp");
  EXPECT_EQ(frmSave::TargetFile("/roi/", "/bilder/x.y.bmp", "R1"), "/roi/x.y_R1.bmp");
  EXPECT_EQ(frmSave::TargetFile("/roi/", "/bilder/ohne", "R1"), "/roi/ohne_R1.bmp");
}

TEST(SaveDialog, AllRegionsOfAllPicturesAreCutIntoBitmaps) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.addRegion("oben", 2, 3, 10, 8);
  editor.addRegion("R2", 20, 10, 15, 20);
  editor.NextPicture();  // the run starts on the first picture whatever is on view
  editor.PictureBox().ROI_Select(1);
  frmSave dialog(editor);
  plat::testing::MessageBoxRecorder boxes;
  const std::string shipped = norvalis::testing::readFile(place.script());

  dialog.SaveROI(2);

  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"6 Ausschnitte wurden im Ordner \"" + place.pathROI + "\" gespeichert."});
  EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONINFORMATION);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.Running());
  EXPECT_TRUE(dialog.HasKernel());
  EXPECT_EQ(dialog.ProgressBar()->Max(), 6);
  EXPECT_EQ(dialog.ProgressBar()->Value(), 6);
  // The picture and the region chosen before are chosen again.
  EXPECT_EQ(editor.current(), 1);
  EXPECT_EQ(editor.PictureBox().ROI(), 1);
  const std::string roi = place.pathROI;
  expectCut(roi + "teil.1_oben.bmp", 0, 2, 3, 10, 8);
  expectCut(roi + "teil.1_R2.bmp", 0, 20, 10, 15, 20);
  expectCut(roi + "zwei_oben.bmp", 1, 2, 3, 10, 8);
  expectCut(roi + "zwei_R2.bmp", 1, 20, 10, 15, 20);
  expectCut(roi + "drei_oben.bmp", 2, 2, 3, 10, 8);
  expectCut(roi + "drei_R2.bmp", 2, 20, 10, 15, 20);
  EXPECT_EQ(dialog.lblROI()->text(), "R2");
  // The installed script is as shipped, and the cut's own copy is gone.
  EXPECT_EQ(norvalis::testing::readFile(place.script()), shipped);
  EXPECT_EQ(filesIn(place.copies()), std::vector<std::string>{});
}

TEST(SaveDialog, AllRegionsOfThePictureOnViewEndWithTheLastSelected) {
  application();
  Workplace place;
  FakeEditor editor(place);
  for (int r = 1; r <= 4; ++r) editor.addRegion("R" + std::to_string(r), r * 5, 2, 4, 4);
  editor.NextPicture();
  frmSave dialog(editor);
  dialog.SaveROI(1);
  EXPECT_EQ(dialog.ProgressBar()->Max(), 4);
  EXPECT_EQ(editor.PictureBox().ROI(), 4);
  EXPECT_EQ(editor.PictureBox().GetSelectedROI(), 3);
  EXPECT_EQ(editor.current(), 1);
  for (int r = 1; r <= 4; ++r) expectCut(place.pathROI + "zwei_R" + std::to_string(r) + ".bmp", 1, r * 5, 2, 4, 4);
}

TEST(SaveDialog, SelectedRegionIsCutWithoutShowingTheDialog) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.addRegion("eins", 1, 1, 5, 5);
  editor.addRegion("zwei", 10, 10, 6, 7);
  frmSave dialog(editor);
  bool shown = false;
  QTimer::singleShot(0, [&] { shown = dialog.isVisible(); });

  // Nothing selected: nothing written, nothing cut.
  editor.PictureBox().ROI_Select(0);
  dialog.SaveROI(0);
  EXPECT_FALSE(dialog.HasKernel());
  EXPECT_TRUE(QDir(QString::fromStdString(place.pathROI)).isEmpty());

  editor.PictureBox().ROI_Select(2);
  plat::testing::MessageBoxRecorder boxes;
  dialog.SaveROI(0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"1 Ausschnitt wurde im Ordner \"" + place.pathROI + "\" gespeichert."});
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  expectCut(place.pathROI + "teil.1_zwei.bmp", 0, 10, 10, 6, 7);
  EXPECT_EQ(QDir(QString::fromStdString(place.pathROI)).entryList(QDir::Files).size(), 1);
}

TEST(SaveDialog, MissingScriptIsReportedAndNothingRuns) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.addRegion("eins", 1, 1, 5, 5);
  fs::remove(place.script());
  frmSave dialog(editor);
  plat::testing::MessageBoxRecorder boxes;
  SaveRegions(dialog, 1, QIcon());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Die Datei \"" + place.script() + "\" konnte nicht gefunden werden!");
  EXPECT_EQ(boxes.boxes[0].caption, "");
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_FALSE(dialog.HasKernel());
}

TEST(SaveDialog, CancelStopsAfterTheRegionInWork) {
  application();
  Workplace place;
  FakeEditor editor(place);
  for (int r = 1; r <= 5; ++r) editor.addRegion("R" + std::to_string(r), r, r, 3, 3);
  frmSave dialog(editor);
  // The cancel button is pressed while the second region is selected for cutting.
  QObject::connect(&editor.PictureBox(), &zkPictureBox::ROIselect, &dialog,
                   [&](int32_t roi) {
                     if (roi == 2 && dialog.Running()) dialog.btnCancel()->click();
                   });
  dialog.SaveROI(2);
  EXPECT_EQ(dialog.ProgressBar()->Value(), 2);
  EXPECT_TRUE(fs::exists(place.pathROI + "teil.1_R2.bmp"));
  EXPECT_FALSE(fs::exists(place.pathROI + "teil.1_R3.bmp"));
  EXPECT_EQ(editor.current(), 0);  // the picture chosen before the cut
}

TEST(SaveDialog, DebugModeShowsTheProtocolAndStaysOpen) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.debug = true;
  editor.addRegion("eins", 1, 1, 5, 5);
  frmSave dialog(editor);
  const int normal = dialog.height();
  // Still open after the run; the title bar's close unloads it and ends the modal loop.
  QTimer poll;
  poll.callOnTimeout([&] {
    if (dialog.Running() || dialog.ProgressBar()->Value() < 1) return;
    poll.stop();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.txtOut()->toPlainText().isEmpty());
    plat::qt::testing::screenshot(dialog, "save_dialog_debug");
    dialog.close();
  });
  poll.start(20);
  dialog.SaveROI(1);
  EXPECT_EQ(dialog.height(), 3 * normal);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_FALSE(dialog.HasKernel());
  expectCut(place.pathROI + "teil.1_eins.bmp", 0, 1, 1, 5, 5);
}

}  // namespace

namespace {

// A value the script cannot hold would have cut with the previous region's values. Such a region
// is named and passed over, and the regions after it are cut with their own values: a name with
// a line break (it cannot be part of a file name either) and one outside the script's code page.
TEST(SaveDialog, ValuesTheScriptCannotHoldAreNamedAndTheRegionsAfterThemCutWithTheirOwn) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.addRegion("gut", 1, 1, 5, 5);
  editor.addRegion("zwei\nzeilen", 2, 2, 6, 6);
  editor.addRegion("Łódź", 4, 4, 3, 3);
  editor.addRegion("drei", 3, 3, 7, 7);
  frmSave dialog(editor);
  plat::testing::MessageBoxRecorder boxes;
  dialog.SaveROI(1);
  const std::string picture = place.pictures[0];
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            frmSave::CutMessage(2, place.pathROI) + "\r\n2 Ausschnitte konnten nicht im Ordner \"" + place.pathROI +
                "\" gespeichert werden:\r\n" + stich::RegionNameNotCutMessage("zwei\nzeilen", picture) + "\r\n" +
                stich::RegionNotCutMessage("Łódź", picture,
                                           "Der Wert \"Wfile://" + place.pathROI +
                                               "teil.1_Łódź.bmp\" enthält Zeichen, die es im Script (Windows-1252) nicht gibt."));
  EXPECT_EQ(boxes.boxes[0].flags & plat::MB_ICONHAND, plat::MB_ICONHAND);
  expectCut(place.pathROI + "teil.1_gut.bmp", 0, 1, 1, 5, 5);
  expectCut(place.pathROI + "teil.1_drei.bmp", 0, 3, 3, 7, 7);
  EXPECT_EQ(QDir(QString::fromStdString(place.pathROI)).entryList(QDir::Files).size(), 2);
  EXPECT_FALSE(dialog.Running());
  EXPECT_FALSE(dialog.isVisible());
}

// A picture whose name ends in a blank cannot stand in the script (its reader trims the blank, and
// the profile writer's quotes would reach the processor): its regions are named and passed over,
// and the pictures after it are cut. The cut once took the quotes for a failed write and ended.
TEST(SaveDialog, APictureTheScriptCannotNameIsPassedOverAndTheNextPicturesCut) {
  application();
  Workplace place;
  const std::string blankEnded = place.pictures[1] + " ";
  fs::rename(place.pictures[1], blankEnded);
  place.pictures[1] = blankEnded;
  FakeEditor editor(place);
  editor.addRegion("eins", 1, 1, 5, 5);
  frmSave dialog(editor);
  plat::testing::MessageBoxRecorder boxes;
  dialog.SaveROI(2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            frmSave::CutMessage(2, place.pathROI) + "\r\n1 Ausschnitt konnte nicht im Ordner \"" + place.pathROI +
                "\" gespeichert werden:\r\n" +
                stich::RegionNotCutMessage("eins", blankEnded,
                                           "Der Wert \"Rfile://" + blankEnded +
                                               "\" beginnt oder endet mit Leerraum (einem Leerzeichen oder "
                                               "Tabulator), den das Script nicht hält."));
  expectCut(place.pathROI + "teil.1_eins.bmp", 0, 1, 1, 5, 5);
  expectCut(place.pathROI + "drei_eins.bmp", 2, 1, 1, 5, 5);
  EXPECT_EQ(QDir(QString::fromStdString(place.pathROI)).entryList(QDir::Files).size(), 2);
  EXPECT_FALSE(dialog.Running());
}

// Modes 1 and 2 on a set without regions cut nothing and end normally: no box, no kernel, the bar
// at 0 of 1 (a maximum of 0 cannot be drawn), and mode 2 steps through the pictures and back to
// the one chosen.
TEST(SaveDialog, ASetWithoutRegionsCutsNothingAndEndsNormally) {
  application();
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Workplace place;
    FakeEditor editor(place);
    editor.NextPicture();
    frmSave dialog(editor);
    plat::testing::MessageBoxRecorder boxes;
    dialog.SaveROI(mode);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(dialog.Running());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.HasKernel());
    EXPECT_EQ(dialog.ProgressBar()->Max(), 1);
    EXPECT_EQ(dialog.ProgressBar()->Value(), 0);
    EXPECT_EQ(editor.current(), 1);
    EXPECT_TRUE(QDir(QString::fromStdString(place.pathROI)).isEmpty());
  }
}

// An automation kernel that cannot be made ends the run with a stop box that names it and the
// cause; nothing is cut, and the next run, once the kernel can be made, cuts as usual.
TEST(SaveDialog, AKernelThatCannotBeMadeIsSaidAndTheNextRunTriesAgain) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.addRegion("eins", 1, 1, 5, 5);
  editor.addRegion("zwei", 10, 10, 6, 7);
  frmSave dialog(editor);
  plat::RegisterProgId(zentrov::kKernelProgId, [] { return std::unique_ptr<plat::CreatableObject>(); });
  struct Restore {
    ~Restore() { plat::RegisterProgId(zentrov::kKernelProgId, [] { return std::make_unique<zentrov::Kernel>(); }); }
  } restore;
  {
    plat::testing::MessageBoxRecorder boxes;
    dialog.SaveROI(1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, std::string(zentrov::kKernelProgId) + ": ActiveX-Komponente kann kein Objekt erstellen");
    EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK | plat::MB_ICONHAND);
    EXPECT_FALSE(dialog.Running());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.HasKernel());
    EXPECT_EQ(dialog.ProgressBar()->Value(), 1);  // ended at the first region
    EXPECT_TRUE(QDir(QString::fromStdString(place.pathROI)).entryList(QDir::Files).isEmpty());
  }
  plat::RegisterProgId(zentrov::kKernelProgId, [] { return std::make_unique<zentrov::Kernel>(); });
  plat::testing::MessageBoxRecorder boxes;
  dialog.SaveROI(1);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{frmSave::CutMessage(2, place.pathROI)});
  EXPECT_TRUE(dialog.HasKernel());
  expectCut(place.pathROI + "teil.1_zwei.bmp", 0, 10, 10, 6, 7);
}

// The cut rewrote the installed script in the program folder whenever that folder could be
// written, so the install changed with use and two editors cutting from one install wrote one
// file. Each cut now fills a copy of its own in the user's runtime folder, which goes with the
// cut; the installed script is only read.
TEST(SaveDialog, EachCutFillsACopyOfTheScriptOfItsOwn) {
  application();
  Workplace place;
  FakeEditor editor(place);
  editor.addRegion("eins", 1, 1, 5, 5);
  editor.addRegion("zwei", 10, 10, 6, 7);
  const std::string shipped = norvalis::testing::readFile(place.script());
  const auto installedTime = fs::last_write_time(place.script());
  frmSave dialog(editor);
  std::vector<std::string> seen;  // the copies, and the picture each holds, while a region is cut
  QObject::connect(&editor.PictureBox(), &zkPictureBox::ROIselect, &dialog, [&](int32_t roi) {
    if (!dialog.Running() || roi == 0) return;
    for (const std::string& name : filesIn(place.copies()))
      seen.push_back(anyCopy(name) + " " + zkAPI().GetPPs2("Parameter0", "0", "", place.copies() + "/" + name));
    // Another editor's cut at the same time gets a file of its own.
    const ExtractScriptCopy other(place.script());
    EXPECT_EQ(filesIn(place.copies()).size(), 2u);
    EXPECT_EQ(norvalis::testing::readFile(other.Path()), shipped);
  });
  plat::testing::MessageBoxRecorder boxes;
  for (int run : {1, 2}) {
    SCOPED_TRACE(run);
    dialog.SaveROI(1);
    EXPECT_EQ(boxes.texts().back(), frmSave::CutMessage(2, place.pathROI));
    EXPECT_EQ(filesIn(place.copies()), std::vector<std::string>{});
  }
  // The second region of a run is cut into the copy that the first region's values went into.
  const std::string picture = "Extract-N.zkr Rfile://" + place.pictures[0];
  EXPECT_EQ(seen, (std::vector<std::string>{"Extract-N.zkr Rfile://", picture, "Extract-N.zkr Rfile://", picture}));
  EXPECT_EQ(norvalis::testing::readFile(place.script()), shipped);
  EXPECT_EQ(fs::last_write_time(place.script()), installedTime);
  expectCut(place.pathROI + "teil.1_zwei.bmp", 0, 10, 10, 6, 7);
}

// The copy lies in the user's runtime folder, and where there is none (no absolute path) in the
// user's state folder, made when missing; it is the installed script's bytes and goes with the
// object.
TEST(SaveDialog, TheScriptsCopyLiesInTheRuntimeFolderElseInTheStateFolder) {
  Workplace place;
  const std::string state = place.dir.path().toStdString() + "/state";
  const norvalis::testing::ScopedEnv stateHome("XDG_STATE_HOME", state);
  const std::string shipped = norvalis::testing::readFile(place.script());
  // A runtime folder that takes no file of this process (gone, or a file in its place, as after
  // su names another user's) is passed over for the state folder.
  const std::string gone = place.dir.path().toStdString() + "/fehlt";
  const std::string file = place.dir.path().toStdString() + "/datei";
  norvalis::testing::writeFile(file, "x");
  const struct {
    std::optional<std::string> runtime;
    std::string folder;
  } cases[] = {{place.runtime, place.copies()},
               {std::nullopt, state + "/Norvalis2"},
               {"run", state + "/Norvalis2"},
               {gone, state + "/Norvalis2"},
               {file, state + "/Norvalis2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runtime.value_or("(none)"));
    const norvalis::testing::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
    std::string made;
    {
      const ExtractScriptCopy copy(place.script());
      made = copy.Path();
      EXPECT_EQ(copy.Failure(), "");
      EXPECT_EQ(anyCopy(made), c.folder + "/Extract-N.zkr");
      EXPECT_EQ(norvalis::testing::readFile(made), shipped);
    }
    EXPECT_FALSE(fs::exists(made));
  }
}

// A copy left by an editor that crashed or was killed was never removed; where there is no runtime
// folder it stayed in the state folder for good. The next cut removes the copies whose process is
// gone, in both folders, and keeps those of processes that run and every other file.
TEST(SaveDialog, CopiesOfTheScriptWhoseProcessIsGoneAreRemovedAtTheNextCut) {
  Workplace place;
  const std::string state = place.dir.path().toStdString() + "/state";
  const norvalis::testing::ScopedEnv stateHome("XDG_STATE_HOME", state);
  pid_t ended = 0;
  char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
  ASSERT_EQ(::posix_spawn(&ended, "/bin/true", nullptr, nullptr, argv, environ), 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const auto copy = [](pid_t pid, int n) { return "Extract-" + std::to_string(pid) + "-" + std::to_string(n) + ".zkr"; };
  const std::string runtimeCopies = place.copies() + "/";
  const std::string stateCopies = state + "/Norvalis2/";
  const std::vector<std::string> gone = {runtimeCopies + copy(ended, 1), stateCopies + copy(ended, 2),
                                         // older than this process; a number its own copies do not reach
                                         runtimeCopies + copy(::getpid(), 1000000)};
  const std::vector<std::string> kept = {runtimeCopies + copy(::getppid(), 1), runtimeCopies + "notizen.txt",
                                         stateCopies + copy(ended, 3) + ".alt"};
  for (const std::string& f : gone) norvalis::testing::writeFile(f, "alt");
  for (const std::string& f : kept) norvalis::testing::writeFile(f, "bleibt");
  fs::last_write_time(gone[2], fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
  {
    const ExtractScriptCopy made(place.script());
    ASSERT_EQ(made.Failure(), "");
    for (const std::string& f : gone) EXPECT_FALSE(fs::exists(f)) << f;
    for (const std::string& f : kept) EXPECT_EQ(norvalis::testing::readFile(f), "bleibt") << f;
  }
  // Without a runtime folder, the state folder's are removed as well.
  norvalis::testing::writeFile(stateCopies + copy(ended, 4), "alt");
  const norvalis::testing::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  RemoveEndedExtractScriptCopies();
  EXPECT_FALSE(fs::exists(stateCopies + copy(ended, 4)));
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
}

// Where the script's copy could not be written, the cut stopped with "could not be written" and
// no cause. The box names the file and the cause: a folder that takes no file, a disk without
// room for the copy, or one without room for the values that the copy takes; nothing is cut and
// no copy is left. Without a script to copy the box names the missing one. Either way the dialog,
// shown for the run, goes again (it stayed open, and the editor waited for it).
TEST(SaveDialog, AScriptThatCannotBeWrittenIsSaidWithItsCause) {
  const norvalis::testing::Watchdog watchdog(std::chrono::seconds(60));  // a cut that waits on its run fails, not hangs
  application();
  Workplace place;
  norvalis::testing::SmallDisk disk;
  std::optional<norvalis::testing::FolderFlag> locked;
  std::optional<norvalis::testing::ScopedEnv> onDisk;
  const std::string copyOnDisk = disk / "Norvalis2/Extract-N.zkr";
  const std::string noRoom = "Die Datei \"" + copyOnDisk + "\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.";
  const struct Case {
    const char* what;
    std::function<bool()> setUp;  // false: the machine cannot make the obstacle
    std::string text;
  } cases[] = {
      {"no installed script",
       [&] {
         fs::rename(place.script(), place.script() + ".weg");
         return true;
       },
       "Die Datei \"" + place.script() + "\" konnte nicht gefunden werden!"},
      {"a folder that takes no new file",
       [&] { return locked.emplace(place.copies(), FS_IMMUTABLE_FL).applied(); },
       "Die Datei \"" + place.copies() + "/Extract-N.zkr\" kann nicht gespeichert werden: In den Ordner \"" +
           place.copies() + "\" darf nicht geschrieben werden."},
      {"no room for the copy",
       [&] {
         if (!disk.mounted()) return false;
         onDisk.emplace("XDG_RUNTIME_DIR", disk.path());
         disk.fill(0);
         return true;
       },
       noRoom},
      {"no room for the values",
       [&] {
         if (!disk.mounted()) return false;
         onDisk.emplace("XDG_RUNTIME_DIR", disk.path());
         disk.fill(4096);
         return disk.filledAsAsked();
       },
       "Die Werte des Bereichs \"eins\" konnten nicht in die Datei \"" + copyOnDisk + "\" geschrieben werden.\r\n" + noRoom},
  };
  fs::create_directories(place.copies());
  if (disk.mounted()) fs::create_directories(disk / "Norvalis2");
  std::vector<std::string> skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeEditor editor(place);
    editor.addRegion("eins", 1, 1, 5, 5);
    frmSave dialog(editor);
    plat::testing::MessageBoxRecorder boxes;
    if (!c.setUp()) {
      skipped.push_back(c.what);
      continue;
    }
    dialog.SaveROI(1);
    const std::vector<std::string> left = filesIn(onDisk ? disk / "Norvalis2" : place.copies());
    locked.reset();
    onDisk.reset();
    disk.unfill();
    if (!fs::exists(place.script())) fs::rename(place.script() + ".weg", place.script());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(anyCopy(boxes.boxes[0].text), c.text);
    EXPECT_EQ(boxes.boxes[0].flags & plat::MB_ICONHAND, plat::MB_ICONHAND);
    EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_EQ(filesIn(place.pathROI), std::vector<std::string>{});
    EXPECT_FALSE(dialog.HasKernel());
    EXPECT_FALSE(dialog.Running());
    EXPECT_FALSE(dialog.isVisible());
  }
  if (!skipped.empty()) GTEST_SKIP() << "this machine cannot make: " << skipped.front();
}

}  // namespace
