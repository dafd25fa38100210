// Cutting regions through the save button while the editor goes on around the cut: autoplay
// running, region files that cannot be written, the application quitting or the editor's close
// box pressed while the progress dialog is up, and text from an input method.
#include <QInputMethodEvent>
#include <QMenu>
#include <qpa/qwindowsysteminterface.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "Ostrakit/zkFile.h"
#include "Steuflor/zkProgressBar.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

namespace fs = std::filesystem;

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
    fs::create_directories(target);
    form->m_PathROI = target;
    form->SelectPicture(2);
    return target;
  }
  // The colour of picture k of startOnSet.
  static QColor colourOf(int k) { return QColor(60 * k, 200 - 50 * k, 90); }
  // The colour in the middle of a region file.
  static QColor middleOf(const std::string& file) {
    const QImage image(QString::fromStdString(file));
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
  }
  // The names of the files in the folder, sorted.
  static std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The cut reads the picture on view for every region and steps to the next picture itself; an
// autoplay step in between made it cut a picture twice and skip another, and still say that all
// were saved.
TEST_F(Cut, AutoplayHoldsWhileEveryPictureIsCutAndGoesOnAfterwards) {
  withCuttingScript();
  startWith(120, 40, 40);
  const std::string target = prepareCut();
  form->Slider1->setValue(0);  // a step every 40 ms
  form->ToolbarButton("btnLoop")->trigger();
  ASSERT_TRUE(form->Timer2->Enabled());

  cut(2);
  const std::vector<std::string> written = filesIn(target);
  EXPECT_EQ(written.size(), 240u);
  for (int k = 1; k <= 120; ++k)
    for (const char* region : {"_Bereich1.bmp", "_Bereich2.bmp"})
      EXPECT_TRUE(std::binary_search(written.begin(), written.end(), "p" + std::to_string(k) + region))
          << "p" << k << region;
  EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::CutMessage(240, target)});

  EXPECT_TRUE(form->Timer2->Enabled());
  const int last = onView();
  EXPECT_TRUE(QTest::qWaitFor([&] { return onView() != last; }, 2000));
}

// Pictures of the same file name (Bilder/p1.bmp and Andere/p1.bmp, and p1.jpg beside p1.bmp)
// gave the same region file names: the later picture's regions overwrote the earlier ones without
// a word, and the box counted more pieces than there were files. Each region of one cut now
// gets a file of its own, the box names those that got a name of their own and counts the files
// on the disk, and a later cut replaces the files an earlier cut wrote.
TEST_F(Cut, RegionsOfPicturesWithTheSameNameGetFilesOfTheirOwn) {
  withCuttingScript();
  const std::string target = startOnSet({"Bilder/p1.bmp", "Andere/p1.bmp", "Bilder/p1.jpg"}, 20, 20);
  const QColor bilder = colourOf(1), andere = colourOf(2);

  // The regions of the picture on view, first of one picture, then of the other: the second cut
  // replaces the first one's files.
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    messages.boxes.clear();
    form->SelectPicture(k);
    cut(1);
    EXPECT_EQ(filesIn(target), (std::vector<std::string>{"p1_Bereich1.bmp", "p1_Bereich2.bmp"}));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::CutMessage(2, target)});
    EXPECT_EQ(middleOf(target + "p1_Bereich1.bmp"), colourOf(k));
  }

  // Every region of every picture, twice: the second cut writes the same six files again, over a
  // file that meanwhile holds something else.
  const std::vector<std::string> six{"p1_Bereich1.bmp",   "p1_Bereich1_2.bmp", "p1_Bereich1_3.bmp",
                                     "p1_Bereich2.bmp",   "p1_Bereich2_2.bmp", "p1_Bereich2_3.bmp"};
  const auto from = [&](int k, const char* region) {
    return "Bild \"" + form->State().ItemPath(k) + "\", Bereich \"" + region + "\"";
  };
  const std::string report = frmSave::CutMessage(6, target) +
                             "\r\n4 Ausschnitte erhielten eigene Namen, weil andere schon unter ihren Namen gespeichert wurden:"
                             "\r\np1_Bereich1_2.bmp: " + from(2, "Bereich1") + "\r\np1_Bereich2_2.bmp: " + from(2, "Bereich2") +
                             "\r\np1_Bereich1_3.bmp: " + from(3, "Bereich1") + "\r\np1_Bereich2_3.bmp: " + from(3, "Bereich2");
  for (int run : {1, 2}) {
    SCOPED_TRACE(run);
    messages.boxes.clear();
    cut(2);
    EXPECT_EQ(filesIn(target), six);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, report);
    EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONINFORMATION);
    for (const char* region : {"Bereich1", "Bereich2"}) {
      const std::string name = target + "p1_" + region;
      EXPECT_EQ(middleOf(name + ".bmp"), bilder) << region;
      EXPECT_EQ(middleOf(name + "_2.bmp"), andere) << region;
      EXPECT_EQ(QImage(QString::fromStdString(name + "_3.bmp")).size(), QSize(20, 20)) << region;
    }
    writeFile(target + "p1_Bereich1_2.bmp", "kein Bild");
  }
}

// The kernel reports what it could not do into a protocol that stays hidden, and says only that
// a file could not be made, with the path of the processor's library: the box after the cut
// names each file that was not written with the system's cause in the object library's words,
// a picture that cannot be read with the processor's text alone, and counts only the files
// written. Every obstacle stops root as well.
TEST_F(Cut, RegionFilesThatCannotBeWrittenAreNamedWithTheCauseAndNotCounted) {
  withCuttingScript();
  // Regions of 60 x 40 pixels: bitmap files of 7254 bytes, more than a disk with 4 KB left takes.
  const std::string regions = startOnSet({"Picture/p1.bmp", "Picture/p2.bmp", "Picture/p3.bmp"}, 60, 40);
  const std::string folder = regions.substr(0, regions.size() - 1);
  const std::string plain = root_.path() + "/Bilder.txt";
  writeFile(plain, "kein Ordner");
  std::optional<norvalis::testing::FileSizeLimit> full;
  std::optional<norvalis::testing::FolderFlag> immutable;
  const auto cannot = [](const std::string& file, const std::string& cause) {
    return "Die Datei \"" + file + "\" kann nicht gespeichert werden: " + cause;
  };
  const auto both = [&](const std::string& into, const std::function<std::string(const std::string&)>& line) {
    return std::vector<std::string>{line(into + "p2_Bereich1.bmp"), line(into + "p2_Bereich2.bmp")};
  };
  const struct Case {
    const char* what;
    std::string folder;
    std::function<bool()> setUp;  // false: the system refuses the obstacle
    std::function<void()> tearDown;
    std::vector<std::string> written;
    std::vector<std::string> lines;
  } cases[] = {
      {"target folder is a file", plain + "/", [] { return true; }, [] {}, {},
       both(plain + "/", [&](const std::string& f) { return cannot(f, "Den Ordner \"" + plain + "\" gibt es nicht mehr."); })},
      {"a folder in the place of a region file", regions,
       [&] { writeFile(regions + "p2_Bereich1.bmp/belegt", ""); return true; },
       [&] { fs::remove_all(regions + "p2_Bereich1.bmp"); }, {"p2_Bereich2.bmp"},
       {"\"" + regions + "p2_Bereich1.bmp\" ist keine Datei."}},
      {"a target folder that takes no new files", regions, [&] { return immutable.emplace(folder, FS_IMMUTABLE_FL).applied(); },
       [&] { immutable.reset(); }, {},
       both(regions, [&](const std::string& f) { return cannot(f, "In den Ordner \"" + folder + "\" darf nicht geschrieben werden."); })},
      {"no room left on the disk", regions, [&] { full.emplace(4096); return true; }, [&] { full.reset(); }, {},
       both(regions, [&](const std::string& f) { return cannot(f, "Auf dem Datenträger ist kein Platz mehr für sie."); })},
      {"a picture gone since it was shown", regions, [&] { return fs::remove(pictures() + "p2.bmp"); }, [] {}, {},
       both(regions, [&](const std::string& f) {
         return zkFile().GetFile(f) + ": Prozessor-Fehler: Die Datei \"" + pictures() + "p2.bmp\" konnte nicht geöffnet werden.";
       })},
  };
  std::vector<std::string> refused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(regions);
    fs::create_directories(regions);
    if (!c.setUp()) {
      refused.push_back(c.what);
      continue;
    }
    messages.boxes.clear();
    form->m_PathROI = c.folder;
    cut(1);
    c.tearDown();
    ASSERT_EQ(messages.boxes.size(), 1u) << ::testing::PrintToString(messages.texts());
    std::string expected = c.written.empty() ? "" : frmSave::CutMessage(static_cast<int32_t>(c.written.size()), c.folder) + "\r\n";
    expected += c.lines.size() == 1 ? "1 Ausschnitt konnte nicht" : std::to_string(c.lines.size()) + " Ausschnitte konnten nicht";
    expected += " im Ordner \"" + c.folder + "\" gespeichert werden:";
    for (const std::string& line : c.lines) expected += "\r\n" + line;
    EXPECT_EQ(messages.boxes[0].text, expected);
    EXPECT_EQ(messages.boxes[0].flags & plat::MB_ICONHAND, plat::MB_ICONHAND);
    if (fs::is_directory(c.folder)) {
      EXPECT_EQ(filesIn(c.folder), c.written);
    }
  }
  if (!refused.empty()) GTEST_SKIP() << "the file system refuses: " << refused.front();
}

// The application's quit and the editor's close box (the window system's close, which Qt drops
// for a window under a modal dialog) while the progress dialog is up: the cut stops after the
// region in work, then the editor closes as at any close, asking about the unsaved set. No lets
// it close and the quit end the program; Cancel keeps the editor, which cuts again.
TEST_F(Cut, AQuitOrTheEditorsCloseBoxDuringACutStopsItAndThenClosesTheEditor) {
  withCuttingScript();
  // Only the quit itself may end the program's loop, not the editor's window closing last.
  struct OwnQuit {
    OwnQuit() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    ~OwnQuit() { QGuiApplication::setQuitOnLastWindowClosed(was); }
    bool was = QGuiApplication::quitOnLastWindowClosed();
  } ownQuit;
  enum class How { Quit, CloseBox };
  const struct Case {
    How how;
    int answer;
    const char* what;
  } cases[] = {
      {How::Quit, plat::IDNO, "quit, the set not saved"},
      {How::Quit, plat::IDCANCEL, "quit, Cancel at the unsaved set"},
      {How::CloseBox, plat::IDNO, "close box, the set not saved"},
      {How::CloseBox, plat::IDCANCEL, "close box, Cancel at the unsaved set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(3);
    const std::string target = prepareCut();
    messages.boxes.clear();
    messages.answerWith(c.answer);

    bool asked = false;
    bool endedByTest = false;
    QTimer during;
    during.callOnTimeout([&] {
      if (!asked) {
        // During the first region's kernel run.
        if (!cutRunning() || !form->SaveDialog()->isVisible() || form->SaveDialog()->ProgressBar()->Value() < 1) return;
        asked = true;
        screenshot(*form->SaveDialog(), "samplora_cut_progress");
        if (c.how == How::Quit)
          QCoreApplication::quit();
        else
          QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(form->windowHandle());
        return;
      }
      // The program goes on after Cancel, and the editor's close leaves no window behind: the
      // test's loop ends here then.
      const bool over = messages.boxes.size() >= 2 && !cutRunning();
      if (over && (c.answer == plat::IDCANCEL || (c.how == How::CloseBox && !form->isVisible()))) {
        endedByTest = true;
        QCoreApplication::exit(0);
      }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.callOnTimeout([&] {
      ADD_FAILURE() << "the program goes on after the " << (c.how == How::Quit ? "quit" : "close box");
      QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, [&] { cut(2); });
    during.start(0);
    watchdog.start(30000);
    const int code = QApplication::exec();
    during.stop();
    watchdog.stop();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(endedByTest, c.how == How::CloseBox || c.answer == plat::IDCANCEL);  // else the quit ended it
    EXPECT_EQ(filesIn(target), std::vector<std::string>{"p1_Bereich1.bmp"});
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{frmSave::CutMessage(1, target), kSaveChanges}));
    EXPECT_EQ(form->isVisible(), c.answer == plat::IDCANCEL);
    if (c.answer == plat::IDCANCEL) {
      EXPECT_FALSE(form->State().m_Saved);
      EXPECT_EQ(column(form->ListView2), (std::vector<std::string>{"p1.bmp", "p2.bmp", "p3.bmp"}));
      messages.boxes.clear();
      cut(2);
      EXPECT_EQ(filesIn(target).size(), 6u);
      EXPECT_EQ(messages.texts(), std::vector<std::string>{frmSave::CutMessage(6, target)});
    } else {
      EXPECT_EQ(form->SaveDialog(), nullptr);
    }
    form->State().m_Saved = true;
    form->close();
    form.reset();
    fs::remove_all(target);
  }
}

// An input method commits its text to the focused control as an event of its own, which the
// input block let through: during the cut it changed the description of the region being cut.
TEST_F(Cut, TextFromAnInputMethodWaitsUntilTheCutIsOver) {
  withCuttingScript();
  startWith(3);
  prepareCut();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->txtROIDescription->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->txtROIDescription);
  const int32_t region = form->m_CurROI;
  ASSERT_GE(region, 1);
  const auto commit = [](const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  };

  bool sent = false;
  QTimer during;
  during.callOnTimeout([&] {
    if (sent || !cutRunning()) return;
    sent = true;
    commit("während");
  });
  during.start(0);
  cut(0);  // the selected region: no dialog takes the focus
  during.stop();
  ASSERT_TRUE(sent);
  EXPECT_EQ(form->State().Region(region).Description, "");
  EXPECT_EQ(form->txtROIDescription->toPlainText().toStdString(), "");

  commit("danach");
  EXPECT_EQ(form->State().Region(region).Description, "danach");
}

}  // namespace
}  // namespace stich::app::testing
