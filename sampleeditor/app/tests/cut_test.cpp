// Cutting regions through the save button while the editor goes on around the cut: autoplay
// running, region files that cannot be written, the application quitting or the editor's close
// box pressed while the progress dialog is up, and text from an input method. The names of the
// region files are cut_names_test.cpp's.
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
#include "cut_support.h"
#include "norvalis/testing/volumes.h"

namespace stich::app::testing {
namespace {

namespace fs = std::filesystem;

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

// "Alle Regionen aller Bilder speichern" left the editor on the first picture with the last region
// selected, whatever the user had chosen. The picture and the region chosen before the cut are
// chosen again, and the info line names them.
TEST_F(Cut, AfterEveryPictureIsCutThePictureAndTheRegionChosenAreChosenAgain) {
  withCuttingScript();
  startWith(3);
  const std::string target = prepareCut();
  const QRect first = form->lvROIs->visualItemRect(form->lvROIs->topLevelItem(0));
  QTest::mouseClick(form->lvROIs->viewport(), Qt::LeftButton, {}, QPoint(8, first.center().y()));
  ASSERT_EQ(form->zkPictureBox1->ROI(), 1);
  ASSERT_EQ(onView(), 2);
  cut(2);
  EXPECT_EQ(filesIn(target).size(), 6u);
  EXPECT_EQ(onView(), 2);
  EXPECT_EQ(form->zkPictureBox1->FileName(), pictures() + "p2.bmp");
  EXPECT_EQ(form->zkPictureBox1->ROI(), 1);
  EXPECT_EQ(form->cboROI->currentIndex(), 1);
  EXPECT_EQ(form->txtInfo->text().toStdString(), "Bereich: Bereich1   Datei: p2.bmp");
  screenshot(*form, "samplora_after_cut_of_every_picture");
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
  std::optional<norvalis::testing::FolderFlag> appendOnly;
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
       both(plain + "/", [&](const std::string& f) { return cannot(f, "\"" + plain + "\" ist kein Ordner."); })},
      {"a target folder that takes no new files", regions, [&] { return immutable.emplace(folder, FS_IMMUTABLE_FL).applied(); },
       [&] { immutable.reset(); }, {},
       both(regions, [&](const std::string& f) { return cannot(f, "In den Ordner \"" + folder + "\" darf nicht geschrieben werden."); })},
      {"a limit on a file's size", regions, [&] { full.emplace(4096); return true; }, [&] { full.reset(); }, {},
       both(regions, [&](const std::string& f) { return cannot(f, "Sie wäre größer, als eine Datei hier werden darf."); })},
      // A folder that keeps every name made in it: asking it why leaves no file there.
      {"a limit on a file's size in an append-only target folder", regions,
       [&] {
         if (!appendOnly.emplace(folder, FS_APPEND_FL).applied()) return false;
         full.emplace(4096);
         return true;
       },
       [&] {
         full.reset();
         appendOnly.reset();
       },
       {}, both(regions, [&](const std::string& f) { return cannot(f, "Sie wäre größer, als eine Datei hier werden darf."); })},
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

// A volume that makes no file without a name (FAT) cannot lend the room for the question why a
// region file was not written: a full one named the file with the processor's text. Its count of
// free room answers instead.
TEST_F(Cut, AFullVolumeWithoutUnnamedFilesIsNamedAsHavingNoRoom) {
  norvalis::testing::FatVolume volume;
  if (!volume.mounted()) GTEST_SKIP() << volume.reason();
  withCuttingScript();
  startOnSet({"Picture/p1.bmp", "Picture/p2.bmp"}, 60, 40);
  const std::string target = volume / "Bereiche/";
  fs::create_directories(target);
  {
    // Filled up to its last cluster.
    std::FILE* filler = std::fopen((volume / "voll").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fclose(filler);
  }
  form->m_PathROI = target;
  cut(1);
  const auto cannot = [&](const char* region) {
    return "Die Datei \"" + target + "p2_" + region +
           ".bmp\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.";
  };
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"2 Ausschnitte konnten nicht im Ordner \"" + target +
                                                       "\" gespeichert werden:\r\n" + cannot("Bereich1") + "\r\n" +
                                                       cannot("Bereich2")});
  EXPECT_EQ(filesIn(target), std::vector<std::string>{});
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
