// The start-up: its order, the splash and its hold, the processor folder, the workspace from the
// command line or the settings, the language and the failure message.
#include <signal.h>
#include <sys/stat.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <optional>

#include "Steuflor/zkProgressBar.h"
#include "docs/picture_window.h"

#include "mainwin/splash.h"
#include "norvalis/testing/users.h"
#include "norvalis/testing/volumes.h"
#include "mainwin/startup.h"
#include "platform/automation_error.h"
#include "platform/messages.h"
#include "platform/qt/pump_hook.h"
#include "platform/qt/testing/wait.h"
#include "procdb/describe_failure.h"
#include "procdb/korvund_port.h"
#include "procdb/testing/fake_kernel_port.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::readFile;
using norvalis::testing::writeFile;

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    application();
    writeFile(procs / "TestProcs.so", "");
    databasePort.AddLibrary(procs / "TestProcs.so", {procdb::testing::smallTestingRecords(), true, {}});
    settings.Set("ProcPath", procs.path());
    env.ProgramFolder = program.path();
    env.LocaleName = "de_DE.UTF-8";
    env.DatabasePort = &databasePort;
    env.EnginePort = &enginePort;
    env.OnStep = [this](const std::string& s) {
      steps.push_back(s);
      if (s.starts_with("open ")) mainShownAtOpen = workbench->Main()->isVisible();
      if (s == "shown") now += startupTime;
    };
    previousClock = plat::setClockSource([this] { return now; });
  }
  ~StartupTest() override {
    plat::setClockSource(previousClock);
    messages.answerWith(plat::IDNO);
    if (workbench && workbench->Main()) workbench->Main()->CloseByProgram();
    workbench.reset();
  }

  bool start(std::vector<std::string> arguments = {}) {
    env.Arguments = std::move(arguments);
    steps.clear();
    workbench = std::make_unique<Workbench>();
    return workbench->Start(env);
  }
  // The processor folder holds a real library and `library` as `name` beside it, described
  // through the describer as the program describes them.
  void describeRealLibraries(const char* library, const char* name) {
    std::filesystem::remove(procs / "TestProcs.so");
    std::filesystem::copy_file(MAINWIN_TEST_BIN_LIB, procs / "Binar.so");
    std::filesystem::copy_file(library, procs / name);
    env.DatabasePort = &realPort;
    env.Describer = MAINWIN_DESCRIBER;
  }
  std::string opened() const {
    docs::WorkspaceWindow* w = workbench->Main()->WorkspaceWindow();
    return w != nullptr ? w->FileName() : std::string();
  }

  SettingsScope settings;
  TempDir program, procs, data;
  // The message window is published to other programs: in a folder of the test's own.
  TempDir runtime;
  ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
  procdb::testing::FakeKernelPort databasePort;
  procdb::KorvundPort realPort;
  engine::testing::FakeKernelPort enginePort;
  plat::testing::MessageBoxRecorder messages;
  Environment env;
  std::vector<std::string> steps;
  bool mainShownAtOpen = false;
  uint32_t now = 5000;
  uint32_t startupTime = 500;
  plat::ClockSource previousClock;
  std::unique_ptr<Workbench> workbench;
};

TEST_F(StartupTest, BuildsTheDatabaseShowsTheWindowOpensTheWorkspaceAndHoldsTheSplash) {
  const std::string workspace = writeWorkspace(data, "a b.zkp");
  ASSERT_TRUE(start({workspace}));
  EXPECT_EQ(steps, (std::vector<std::string>{"create zkProcressor_Database.zkProcDataBase", "splash", "database",
                                             "main window", "create Zentrov.Kernel", "shown", "open " + workspace,
                                             "hold 1500"}));
  EXPECT_TRUE(mainShownAtOpen);
  // The start-up has returned: the splash is held by its timer above the main window, which
  // runs on the event loop meanwhile. The user's click on the picture ends the hold early.
  ASSERT_NE(workbench->Splash(), nullptr);
  EXPECT_TRUE(workbench->Splash()->isVisible());
  EXPECT_LE((workbench->Splash()->frameGeometry().center() -
             QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
  EXPECT_TRUE(workbench->Splash()->HoldTimer()->isActive());
  EXPECT_EQ(workbench->Splash()->HoldTimer()->interval(), 1500);
  EXPECT_TRUE(workbench->Main()->isVisible());
  QTest::mouseClick(workbench->Splash()->Image1(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_TRUE(QTest::qWaitFor([this] { return workbench->Splash() == nullptr; }, 1000));
  EXPECT_EQ(opened(), workspace);
  EXPECT_EQ(enginePort.resets, 1);
  // The database was rebuilt from the library and written to the program folder.
  EXPECT_TRUE(workbench->Database()->Rebuilt());
  EXPECT_EQ(workbench->Database()->Processors->Count(), 4);
  EXPECT_TRUE(std::filesystem::exists(program / "ProcMain.npi"));
  EXPECT_TRUE(std::filesystem::exists(program / "ProcMain.npd"));
  EXPECT_EQ(workbench->ProcessorFolder(), procs.path());
  EXPECT_EQ(workbench->HelpFile(), "HilforDe.chm");
  EXPECT_EQ(plat::GetWindowText(workbench->MessageWindow()),
            "Norvalis Messages F77BD810-5557-11d3-9B5B-16E619000000");
  EXPECT_EQ(workbench->Main()->windowTitle(), "Norvalis");
  EXPECT_NE(workbench->Main()->Engine(), nullptr);
  EXPECT_FALSE(workbench->Main()->Item("mnuFileScript")->isVisible());
  screenshot(*workbench->Main(), "mainwin_started");

  startupTime = 1950;  // the hold's timer unloads the splash 50 ms later
  ASSERT_TRUE(start());
  EXPECT_EQ(steps.back(), "hold 50");
  ASSERT_NE(workbench->Splash(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([this] { return workbench->Splash() == nullptr; }, 2000));
  EXPECT_TRUE(workbench->Main()->isVisible());

  startupTime = 2500;  // a slow start-up: no hold
  ASSERT_TRUE(start());
  EXPECT_EQ(steps.back(), "splash unloaded");
  EXPECT_FALSE(workbench->Database()->Rebuilt()) << "the database file is read the second time";
}

// What the splash shows while a library is being described.
struct SplashWatchingPort : procdb::testing::FakeKernelPort {
  std::optional<std::vector<procdb::ProcessorRecordHost>> getInfosProcs(const std::string& path) override {
    if (frmSplash* splash = *workbench ? (*workbench)->Splash() : nullptr) {
      seen.push_back(splash->lblCurrentItem()->text().toStdString() + " " +
                     std::to_string(splash->zkProgressBar1()->Value()) +
                     (splash->fraProcessors()->isVisible() ? " frame" : ""));
      if (splash->isVisible()) screenshot(*splash, "mainwin_splash_rebuild");
    }
    return FakeKernelPort::getInfosProcs(path);
  }
  explicit SplashWatchingPort(const std::unique_ptr<Workbench>& w) : workbench(&w) {}
  const std::unique_ptr<Workbench>* workbench;
  std::vector<std::string> seen;
};

TEST_F(StartupTest, TheSplashFollowsTheRebuildAndNoSplashShowsNothing) {
  // Beside the processor library two files that are none: the splash names the library being
  // described and its place among the three.
  SplashWatchingPort watching(workbench);
  watching.AddLibrary(procs / "TestProcs.so", {procdb::testing::smallTestingRecords(), true, {}});
  writeFile(procs / "Dritte.so", "");
  writeFile(procs / "Zweite.so", "");
  env.DatabasePort = &watching;
  std::vector<std::pair<int, bool>> seen;
  env.OnStep = [&](const std::string& s) {
    if (s == "database" && workbench->Splash() != nullptr)
      seen.emplace_back(workbench->Splash()->zkProgressBar1()->Value(),
                        workbench->Splash()->fraProcessors()->isVisible());
    if (s == "splash" && workbench->Splash() != nullptr) screenshot(*workbench->Splash(), "mainwin_splash");
    steps.push_back(s);
  };
  ASSERT_TRUE(start());
  EXPECT_EQ(watching.seen, (std::vector<std::string>{"TestProcs.so  (2 / 3) 50 frame"}));
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{100, false}}));

  settings.Set("NoSplash", "True");
  std::filesystem::remove(program / "ProcMain.npi");
  watching.seen.clear();
  ASSERT_TRUE(start());
  EXPECT_EQ(steps, (std::vector<std::string>{"create zkProcressor_Database.zkProcDataBase", "database",
                                             "main window", "create Zentrov.Kernel", "shown", "splash unloaded"}));
  EXPECT_EQ(watching.seen, (std::vector<std::string>{"TestProcs.so  (2 / 3) 50"})) << "the splash stays hidden";
}

// The program ended while the splash is held, or after its hold: the splash goes with the main
// window, its timer does not fire into it afterwards, and the workbench is then taken down whole.
TEST_F(StartupTest, EndingTheProgramDuringOrAfterTheHoldTakesTheSplashAlong) {
  // Takes the quit event once the start-up's own filter has let it pass: the program would end.
  struct QuitSink : QObject {
    QuitSink() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
      return watched == QCoreApplication::instance() && event->type() == QEvent::Quit;
    }
  } sink;
  enum class How { CloseBox, FileExit, Quit };
  const struct {
    How how;
    bool duringHold;
    const char* name;
  } cases[] = {
      {How::CloseBox, true, "close box during the hold"}, {How::FileExit, true, "File > Exit during the hold"},
      {How::Quit, true, "quit during the hold"},           {How::CloseBox, false, "close box after the hold"},
      {How::FileExit, false, "File > Exit after the hold"},
  };
  startupTime = 1950;  // a hold of 50 ms
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(start());
    ASSERT_EQ(steps.back(), "hold 50");
    QPointer<frmSplash> splash = workbench->Splash();
    ASSERT_NE(splash, nullptr);
    if (!c.duringHold) ASSERT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
    else ASSERT_TRUE(splash->HoldTimer()->isActive());
    switch (c.how) {
      case How::CloseBox: workbench->Main()->close(); break;
      case How::FileExit: workbench->Main()->Item("mnuFileEnd")->trigger(); break;
      case How::Quit: {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        break;
      }
    }
    EXPECT_FALSE(workbench->Main()->isVisible());
    EXPECT_TRUE(splash.isNull() || !splash->isVisible());
    plat::qt::testing::waitPast(150);  // past the hold's end
    EXPECT_TRUE(splash.isNull());
    workbench.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

TEST_F(StartupTest, TheCommandLineOrTheSettingsChooseTheWorkspace) {
  std::filesystem::create_directories(program / "Projects");
  const std::string given = writeWorkspace(data, "gegeben.zkp");
  const std::string last = writeWorkspace(data, "zuletzt.zkp");
  const std::string standard = writeWorkspace(program, "Projects/_.zkp");
  struct Case {
    std::vector<std::string> arguments;
    const char* autoOpen;
    const char* lastWS;
    const char* autoRun;
    std::string opened;
    size_t runs;
  } cases[] = {
      {{given}, "True", "True", "True", given, 0},             // the command line wins; no AutoRun
      {{data / "fehlt.zkp"}, "True", "True", "", last, 0},     // a missing file counts as none
      {{}, "", "", "True", "", 0},                             // AutoRun without AutoOpen
      {{}, "True", "", "True", standard, 2},                   // the default workspace, run at once
      {{"\"" + given + "\""}, "", "", "", "", 0},              // quotes are part of the argument
  };
  for (const Case& c : cases) {
    settings.Set("AutoOpen", c.autoOpen);
    settings.Set("LastWS", c.lastWS);
    settings.Set("AutoRun", c.autoRun);
    settings.SetMain("File0", last);
    enginePort.calls.clear();
    ASSERT_TRUE(start(c.arguments));
    EXPECT_EQ(opened(), c.opened) << (c.arguments.empty() ? "" : c.arguments[0]);
    EXPECT_EQ(enginePort.calls.size(), c.runs) << c.opened;
    workbench->Main()->CloseByProgram();
  }
  // The workspace AutoOpen names is gone: said so; nothing opens and the run finds no workspace.
  std::filesystem::remove(standard);
  std::filesystem::remove(last);
  settings.Set("AutoOpen", "True");
  settings.Set("AutoRun", "True");
  for (const char* lastWS : {"", "True"}) {
    SCOPED_TRACE(lastWS);
    settings.Set("LastWS", lastWS);
    settings.SetMain("File0", last);
    enginePort.calls.clear();
    messages.boxes.clear();
    ASSERT_TRUE(start());
    EXPECT_EQ(opened(), "");
    EXPECT_TRUE(enginePort.calls.empty());
    EXPECT_FALSE(workbench->Main()->KernelRunning());
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Die Datei \"" + (*lastWS != 0 ? last : standard) +
                                       "\" konnte nicht gefunden werden!"});
    workbench->Main()->CloseByProgram();
  }
  // No workspace was opened yet: the last one's entry is empty, or not there. It names nothing:
  // nothing is said, nothing opens and nothing runs.
  settings.Set("LastWS", "True");
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "empty entry" : "no entry");
    if (present) settings.SetMain("File0", "");
    else plat::DeleteSetting("Norvalis2", "Main", "File0");
    ASSERT_EQ(settings.Get("Main", "File0"), present ? "" : "<none>");
    enginePort.calls.clear();
    messages.boxes.clear();
    ASSERT_TRUE(start());
    EXPECT_EQ(opened(), "");
    EXPECT_TRUE(workbench->Main()->DocWindows().empty());
    EXPECT_TRUE(enginePort.calls.empty());
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    workbench->Main()->CloseByProgram();
  }
}

// The command line opens what File > Open opens: a picture is shown in a picture window, not read
// as a damaged workspace, a JPEG named ".jpeg" and a PNG among them; a workspace is told by its
// start, binary or text, whatever its name. A file of a kind neither opens is refused in one
// message that says so; a folder (one named like a workspace too) is said to be no file, and a
// file the user may not read is said so, not called damaged or no picture.
TEST_F(StartupTest, TheCommandLineOpensWhatFileOpenOpens) {
  QImage image(160, 100, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(QString::fromStdString(data / "Beispiel.bmp"), "BMP"));
  ASSERT_TRUE(image.save(QString::fromStdString(data / "Beispiel.jpg"), "JPG"));
  ASSERT_TRUE(image.save(QString::fromStdString(data / "Foto.jpeg"), "JPG"));
  ASSERT_TRUE(image.save(QString::fromStdString(data / "Grafik.png"), "PNG"));
  norvalis::testing::writeFile(data / "Notiz.txt", "kein Bild, kein Arbeitsbereich");
  const std::string workspace = writeWorkspace(data, "Arbeit.zkp");
  const std::string renamed = data / "Arbeit.sicherung";
  std::filesystem::copy_file(workspace, renamed);
  board::Board textForm;
  textForm.ProcessorDatabase = procdb::testing::smallTestingCatalogue();
  ASSERT_EQ(board::brdSave::LoadWorkspace(textForm, workspace), board::brdSave::LoadOutcome::Loaded);
  const std::string text = data / "Arbeit.text";
  board::brdSave::SaveASCII_10(textForm, text);
  ASSERT_EQ(readFile(text).substr(0, 14), ";zkProjectFile");
  for (const char* folder : {"Ordner", "Ordner.zkp"}) std::filesystem::create_directory(data / folder);
  const std::string lockedWorkspace = writeWorkspace(data, "Gesperrt.zkp");
  const std::string lockedPicture = data / "Gesperrt.bmp";
  std::filesystem::copy_file(data / "Beispiel.bmp", lockedPicture);
  for (const std::string& locked : {lockedWorkspace, lockedPicture}) ::chmod(locked.c_str(), 0);
  ::chmod(data.path().c_str(), 0755);
  const auto noFile = [](const std::string& path) { return "\"" + path + "\" ist keine Datei."; };
  const auto mayNotBeRead = [](const std::string& path) {
    return "Die Datei \"" + path + "\" kann nicht geöffnet werden: Sie darf nicht gelesen werden.";
  };
  const struct {
    std::string file;
    bool picture;
    std::string workspace;
    std::string refusal;
  } cases[] = {
      {data / "Beispiel.bmp", true, "", ""},
      {data / "Beispiel.jpg", true, "", ""},
      {data / "Foto.jpeg", true, "", ""},
      {data / "Grafik.png", true, "", ""},
      {workspace, false, workspace, ""},
      {renamed, false, renamed, ""},
      {text, false, text, ""},
      {data / "Notiz.txt", false, "", "Die Datei \"" + data / "Notiz.txt" + "\" wurde nicht geöffnet: Dateien dieser Art"},
      {data / "Ordner", false, "", noFile(data / "Ordner")},
      {data / "Ordner.zkp", false, "", noFile(data / "Ordner.zkp")},
      {lockedWorkspace, false, "", mayNotBeRead(lockedWorkspace)},
      {lockedPicture, false, "", mayNotBeRead(lockedPicture)},
  };
  // The named files are looked at as an ordinary user sees them: as the user "nobody" for the
  // superuser, from the shown window on to the next step.
  std::optional<norvalis::testing::FilesAsNobody> asNobody;
  env.OnStep = [&asNobody](const std::string& s) {
    asNobody.reset();
    if (s == "shown") asNobody.emplace();
  };
  for (const auto& c : cases) {
    messages.boxes.clear();
    ASSERT_TRUE(start({c.file})) << c.file << ": " << (messages.boxes.empty() ? "" : messages.boxes[0].text);
    asNobody.reset();
    MainWindow& main = *workbench->Main();
    const std::string protocol = main.ProtocolPane().toPlainText().toStdString();
    EXPECT_EQ(protocol.find("Fehler beim Laden der Projektdatei"), std::string::npos) << c.file << ": " << protocol;
    auto* picture = lastDocWindow<docs::frmDocPic>(main);
    EXPECT_EQ(picture != nullptr, c.picture) << c.file;
    if (picture != nullptr) {
      EXPECT_EQ(picture->Caption(), c.file);
      EXPECT_EQ(picture->FileName(), c.file);
      EXPECT_TRUE(picture->isVisible());
    }
    EXPECT_EQ(opened(), c.workspace) << c.file;
    if (c.refusal.empty()) {
      EXPECT_TRUE(messages.boxes.empty()) << c.file << ": " << messages.boxes.front().text;
    } else {
      ASSERT_EQ(messages.boxes.size(), 1u) << c.file;
      EXPECT_TRUE(messages.boxes[0].text.starts_with(c.refusal)) << messages.boxes[0].text;
    }
    if (c.file.ends_with(".bmp") && c.refusal.empty()) screenshot(main, "mainwin_start_picture");
    if (c.file == lockedWorkspace) screenshotMessage(messages.boxes[0], "mainwin_start_locked_workspace");
    main.CloseByProgram();
  }
  for (const std::string& locked : {lockedWorkspace, lockedPicture}) ::chmod(locked.c_str(), 0644);
}

// Several files on the command line are opened one after the other, as File > Open opens them:
// each picture in its window, and of two workspaces the second, which closes the first as File >
// Open does. A name that is not there is said and the others still open.
TEST_F(StartupTest, EveryFileOnTheCommandLineIsOpened) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  for (const char* name : {"eins.bmp", "zwei.png"})
    ASSERT_TRUE(image.save(QString::fromStdString(data / name)));
  const std::string first = writeWorkspace(data, "erster.zkp");
  const std::string second = writeWorkspace(data, "zweiter.zkp");
  ASSERT_TRUE(start({data / "eins.bmp", first, data / "fehlt.bmp", data / "zwei.png", second}));
  MainWindow& main = *workbench->Main();
  std::vector<std::string> pictures;
  for (docs::DocWindow* w : main.DocWindows())
    if (w->Kind() == docs::DocKind::Pic) pictures.push_back(w->FileName());
  EXPECT_EQ(pictures, (std::vector<std::string>{data / "eins.bmp", data / "zwei.png"}));
  EXPECT_EQ(opened(), second);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Die Datei \"" + data / "fehlt.bmp" + "\" konnte nicht gefunden werden!");
  main.CloseByProgram();
}

TEST(CommandLine, TheFilesAreTheArgumentsAsGiven) {
  using Files = std::vector<std::string>;
  EXPECT_EQ(NamedFiles({}), Files{});
  EXPECT_EQ(NamedFiles({"/w/a b.zkp"}), Files{"/w/a b.zkp"});
  EXPECT_EQ(NamedFiles({"\"/w/a.zkp"}), Files{"\"/w/a.zkp"});  // nothing is dropped
  EXPECT_EQ(NamedFiles({"/w/a.zkp", "/w/b.bmp"}), (Files{"/w/a.zkp", "/w/b.bmp"}));
  EXPECT_EQ(NamedFiles({"--", "-minus.zkp"}), Files{"-minus.zkp"});
}

TEST_F(StartupTest, ProcPathIsResolvedAgainstTheProgramFolder) {
  std::filesystem::create_directories(program / "Procs");
  settings.Set("ProcPath", "\\Procs");
  ASSERT_TRUE(start());
  EXPECT_EQ(workbench->ProcessorFolder(), program / "Procs");
  settings.Set("ProcPath", "\\Fehlt");
  ASSERT_TRUE(start());
  EXPECT_EQ(workbench->ProcessorFolder(), "");
}

TEST_F(StartupTest, AnEnglishLocaleGivesEnglishTexts) {
  env.LocaleName = "en_GB";
  ASSERT_TRUE(start());
  EXPECT_EQ(workbench->Main()->menuBar()->actions()[0]->text(), "&File");
  EXPECT_EQ(workbench->Main()->Item("mnuWSScriptGo")->text(), "&Run");
  EXPECT_EQ(workbench->HelpFile(), "HilforEn.chm");
  workbench->Main()->CloseByProgram();
  env.LocaleName = "de_CH";
  ASSERT_TRUE(start());
  EXPECT_EQ(workbench->Main()->Item("mnuWSScriptGo")->text(), "&Ausführen");
  EXPECT_EQ(workbench->HelpFile(), "HilforEn.chm");
  texts::SetLanguage(texts::Language::German);
}

// A library whose records cannot be described, beside a good one: it contributes no processors
// and is named once, with its cause, in one box above the main window; the good library is
// described, the database written and the start goes on. The next start reads the database and
// names nothing.
TEST_F(StartupTest, AFaultyLibraryIsNamedOnceAndTheStartGoesOn) {
  auto records = procdb::testing::smallTestingRecords();
  for (auto& r : records) r.FunctionId.replace(0, 8, "22222222");
  records[1].Params.push_back(records[1].Params[0]);  // two parameters of one name
  writeFile(procs / "Zusatz.so", "");
  databasePort.AddLibrary(procs / "Zusatz.so", {records, true, {}});
  ASSERT_TRUE(start());
  ASSERT_NE(workbench->Main(), nullptr);
  EXPECT_TRUE(workbench->Main()->isVisible());
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].caption, "Norvalis");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  EXPECT_EQ(messages.boxes[0].text, "Die Prozessorbibliothek \"" + procs / "Zusatz.so" +
                                        "\" kann nicht beschrieben werden und trägt keine Prozessoren bei:"
                                        "\r\n\r\nDer Schlüssel \"Schwelle\" ist bereits vergeben.");
  screenshotMessage(messages.boxes[0], "mainwin_start_faulty_library");
  EXPECT_TRUE(workbench->Database()->Rebuilt());
  ASSERT_EQ(workbench->Database()->Processors->Count(), 4);
  for (const auto& p : *workbench->Database()->Processors) EXPECT_EQ(p->Funktion()->DLLName, "TestProcs.so");
  EXPECT_TRUE(std::filesystem::exists(program / "ProcMain.npi"));
  EXPECT_NE(readFile(program / "ProcMain.npd").find("Zusatz.so"), std::string::npos);

  workbench->Main()->CloseByProgram();
  messages.boxes.clear();
  ASSERT_TRUE(start());
  EXPECT_FALSE(workbench->Database()->Rebuilt());
  EXPECT_EQ(workbench->Database()->Processors->Count(), 4);
  EXPECT_TRUE(messages.boxes.empty());
}

// The program folder on a full disk after a library has changed: the catalogue just rebuilt
// serves the start, the failure is said once with its cause, the old database stays as it was,
// and the first start with room again saves the new one.
TEST_F(StartupTest, OnAFullDiskTheRebuiltCatalogueServesTheStartAndALaterStartSavesIt) {
  norvalis::testing::SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  env.ProgramFolder = disk.path();
  ASSERT_TRUE(start());
  workbench->Main()->CloseByProgram();
  const std::string npi = readFile(disk / "ProcMain.npi");
  const std::string npd = readFile(disk / "ProcMain.npd");
  ASSERT_FALSE(npi.empty());

  auto records = procdb::testing::smallTestingRecords();
  records.push_back(records[2]);
  records.back().FunctionId = "11111111-0000-0000-0000-000000000005";
  records.back().Caption = "Negation neu";
  databasePort.AddLibrary(procs / "TestProcs.so", {records, true, {}});
  const std::string library = procs / "TestProcs.so";
  std::filesystem::last_write_time(library, std::filesystem::last_write_time(library) + std::chrono::minutes(1));
  disk.fill();
  messages.boxes.clear();
  ASSERT_TRUE(start());
  EXPECT_TRUE(workbench->Main()->isVisible());
  EXPECT_TRUE(workbench->Database()->Rebuilt());
  EXPECT_EQ(workbench->Database()->Processors->Count(), 5);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  EXPECT_EQ(messages.boxes[0].text,
            "Die Datei \"" + disk / "ProcMain.npi" +
                "\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.\r\n"
                "Die neu aufgebaute Prozessordatenbank gilt für diesen Start; ein späterer Start speichert sie.");
  screenshotMessage(messages.boxes[0], "mainwin_start_database_not_saved");
  EXPECT_TRUE(readFile(disk / "ProcMain.npi") == npi);
  EXPECT_TRUE(readFile(disk / "ProcMain.npd") == npd);
  workbench->Main()->CloseByProgram();

  disk.unfill();
  messages.boxes.clear();
  ASSERT_TRUE(start());
  EXPECT_TRUE(workbench->Database()->Rebuilt());
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  EXPECT_FALSE(readFile(disk / "ProcMain.npi") == npi);
  workbench->Main()->CloseByProgram();
  ASSERT_TRUE(start());
  EXPECT_FALSE(workbench->Database()->Rebuilt());
  EXPECT_EQ(workbench->Database()->Processors->Count(), 5);
}

// A program folder that takes no database (folders stand in the files' places, which stops the
// superuser too) and a file where the user's state folder would be (a home folder that cannot be
// written): the start goes on with the catalogue rebuilt in memory, and the one box names that
// folder, why it cannot be made and that the catalogue serves this start.
TEST_F(StartupTest, AStateFolderThatCannotBeMadeIsNamedInTheMessageAndTheStartGoesOn) {
  std::filesystem::create_directory(program / "ProcMain.npi");
  std::filesystem::create_directory(program / "ProcMain.npd");
  writeFile(data / "state/Norvalis2", "a file where the state folder would be");
  const ScopedEnv state("XDG_STATE_HOME", data / "state");
  ASSERT_TRUE(start());
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Der Ordner \"" + data / "state/Norvalis2" +
                                        "\" für die Prozessordatenbank kann nicht angelegt werden: \"" +
                                        data / "state/Norvalis2" + "\" ist kein Ordner.\r\n" +
                                        procdb::Text(procdb::kTxtServedFromMemory));
  ASSERT_NE(workbench->Main(), nullptr);
  EXPECT_TRUE(workbench->Main()->isVisible());
  EXPECT_EQ(workbench->Database()->Processors->Count(), 4);
  screenshotMessage(messages.boxes[0], "mainwin_start_no_state_folder");
}

// A library that crashes while it is described ends only the child describing it: the start
// names it in the one box above the main window, with what it did and how to have it tried
// again, and goes on with the other libraries. The next start names it at once, without
// describing it again.
TEST_F(StartupTest, ALibraryThatCrashesWhileItIsDescribedIsNamedAndTheStartGoesOn) {
  describeRealLibraries(MAINWIN_TEST_CRASHING_LIB, "Absturz.so");
  const std::string crashed = "Die Prozessorbibliothek \"" + procs / "Absturz.so" + "\" beendete den Vorgang mit Signal " +
                              std::to_string(SIGSEGV);
  const std::string retried =
      " Sie wird übergangen und trägt keine Prozessoren bei, bis die Datei ersetzt oder ihr Änderungsdatum "
      "erneuert wird (etwa mit touch); dann wird sie wieder beschrieben.";
  const struct {
    const char* which;
    std::string named;
  } starts[] = {
      {"first", crashed + ", als sie beschrieben wurde." + retried},
      {"next", crashed + ", als ein früherer Start sie beschrieb." + retried},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(s.which);
    messages.boxes.clear();
    if (workbench && workbench->Main()) workbench->Main()->CloseByProgram();
    ASSERT_TRUE(start());
    ASSERT_NE(workbench->Main(), nullptr);
    EXPECT_TRUE(workbench->Main()->isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(messages.boxes[0].text, s.named);
    EXPECT_EQ(workbench->Database()->Processors->Count(), 2);
    for (const auto& p : *workbench->Database()->Processors) EXPECT_EQ(p->Funktion()->DLLName, "Binar.so");
    screenshotMessage(messages.boxes[0], std::string("mainwin_start_library_crashed_") + s.which);
  }
}

// A library that hangs while it is described: the splash is painted before the first child and
// names the library being waited for, and the program's events are processed meanwhile (a timer
// of the program's fires while the database loads).
TEST_F(StartupTest, TheSplashNamesTheLibraryBeingDescribedWhileOneHangs) {
  describeRealLibraries(MAINWIN_TEST_HANGING_LIB, "Haengt.so");
  env.DescribeLimit = std::chrono::milliseconds(2000);
  struct Pump {
    plat::PumpHook previous = plat::setPumpHook(plat::qt::qtPumpHook());
    ~Pump() { plat::setPumpHook(previous); }
  } pump;
  // Paint events of the splash while it names the library that hangs.
  struct Paints : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* splash = qobject_cast<frmSplash*>(watched);
      if (event->type() == QEvent::Paint && splash != nullptr && splash->lblCurrentItem()->text() == "Haengt.so") ++count;
      return false;
    }
    int count = 0;
  } paints;
  bool loading = false;
  std::vector<std::string> named;  // what the shown splash named at each tick while the database loads
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    frmSplash* splash = workbench->Splash();
    if (!loading || splash == nullptr || !splash->isVisible() || !splash->fraProcessors()->isVisible()) return;
    const std::string text = splash->lblCurrentItem()->text().toStdString();
    if (text == "Haengt.so" && std::find(named.begin(), named.end(), text) == named.end())
      screenshot(*splash, "mainwin_splash_library_hangs");
    named.push_back(text);
  });
  env.OnStep = [&](const std::string& s) {
    steps.push_back(s);
    if (s == "splash") {
      workbench->Splash()->installEventFilter(&paints);
      loading = true;
      tick.start(20);
    }
    if (s == "database") loading = false;
    if (s == "shown") now += startupTime;
  };
  ASSERT_TRUE(start());
  EXPECT_NE(std::find(named.begin(), named.end(), "Haengt.so"), named.end());
  EXPECT_GT(paints.count, 0);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            procdb::Text(procdb::kTxtLibraryEndedDescribing,
                         {procs / "Haengt.so",
                          procdb::FailureCause({procdb::DescribeFailure::Kind::TimedOut, 2000})}));
}

TEST_F(StartupTest, AnObjectThatCannotBeCreatedIsNamedInTheMessage) {
  const struct {
    const char* failingStep;
    int32_t number;
    const char* message;
  } cases[] = {
      {"create zkProcressor_Database.zkProcDataBase", 429,
       "\"zkProcressor_Database.zkProcDataBase\": ActiveX-Komponente kann kein Objekt erstellen"},
      {"database", 430, "\"zkProcressor_Database.zkProcDataBase\": ActiveX-Komponente kann kein Objekt erstellen"},
      {"create Zentrov.Kernel", 429, "\"Zentrov.Kernel\": ActiveX-Komponente kann kein Objekt erstellen"},
      {"create Zentrov.Kernel", 5, "ActiveX-Komponente kann kein Objekt erstellen"},  // another error: its text
  };
  for (const auto& c : cases) {
    env.OnStep = [&c](const std::string& s) {
      if (s == c.failingStep) throw plat::AutomationError(c.number, "", "ActiveX-Komponente kann kein Objekt erstellen");
    };
    messages.boxes.clear();
    EXPECT_FALSE(start()) << c.failingStep;
    ASSERT_EQ(messages.boxes.size(), 1u) << c.failingStep;
    EXPECT_EQ(messages.boxes[0].text, c.message) << c.failingStep;
    EXPECT_EQ(messages.boxes[0].caption, "Norvalis-Fehler");
    workbench.reset();
  }
}

// Puts the current folder back when the test ends.
struct FolderScope {
  FolderScope() {
    std::error_code gone;  // an earlier test may have removed the folder it left current
    before = std::filesystem::current_path(gone);
  }
  ~FolderScope() {
    std::error_code ignored;
    if (!before.empty()) std::filesystem::current_path(before, ignored);
  }
  std::filesystem::path before;
};

TEST_F(StartupTest, ARelativeWorkspaceIsTakenFromTheStartFolderAndAMissingOneIsReported) {
  const std::string workspace = writeWorkspace(data, "relativ.zkp");
  FolderScope folder;
  std::filesystem::current_path(data.path());
  ASSERT_TRUE(start({"relativ.zkp"}));
  EXPECT_EQ(opened(), workspace);
  EXPECT_TRUE(messages.boxes.empty());
  workbench->Main()->CloseByProgram();

  std::filesystem::current_path(data.path());
  ASSERT_TRUE(start({"fehlt.zkp"}));
  EXPECT_EQ(opened(), "");
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Die Datei \"" + data / "fehlt.zkp" + "\" konnte nicht gefunden werden!");
}

TEST_F(StartupTest, AMessageAboutTheCommandLinesWorkspaceIsNotHiddenUnderTheSplash) {
  norvalis::testing::writeFile(data / "kaputt.zkp", "kein Arbeitsbereich");
  // Notes, for each box, whether the splash, which stays above every window, is still shown.
  std::vector<bool> splashShown;
  struct Hook {
    plat::MessageBoxHook previous;
    ~Hook() { plat::setMessageBoxHook(previous); }
  } hook;
  hook.previous = plat::setMessageBoxHook([&](const plat::MessageBoxRequest& request) {
    splashShown.push_back(workbench->Splash() != nullptr && workbench->Splash()->isVisible());
    return hook.previous(request);
  });
  for (const std::string name : {"fehlt.zkp", "kaputt.zkp"}) {
    splashShown.clear();
    messages.boxes.clear();
    ASSERT_TRUE(start({data / name}));
    ASSERT_EQ(messages.boxes.size(), 1u) << name;
    EXPECT_NE(messages.boxes[0].text.find(data / name), std::string::npos) << messages.boxes[0].text;
    EXPECT_EQ(splashShown, std::vector<bool>{false}) << name;
    screenshotMessage(messages.boxes[0], "mainwin_start_" + std::filesystem::path(name).stem().string());
    EXPECT_EQ(opened(), "");
    EXPECT_TRUE(workbench->Main()->isVisible());
    workbench->Main()->CloseByProgram();
  }
}

// Qt's warnings and other messages while it lives, recorded in place of standard error.
class QtMessages {
 public:
  QtMessages() : previous_(qInstallMessageHandler(&QtMessages::record)) { texts().clear(); }
  ~QtMessages() { qInstallMessageHandler(previous_); }
  QtMessages(const QtMessages&) = delete;
  QtMessages& operator=(const QtMessages&) = delete;
  static std::vector<std::string>& texts() {
    static std::vector<std::string> recorded;
    return recorded;
  }

 private:
  static void record(QtMsgType, const QMessageLogContext&, const QString& text) {
    texts().push_back(text.toStdString());
  }
  QtMessageHandler previous_;
};

// The sockets that the running program's message windows listen on.
size_t publishedSockets(const std::string& runtime) {
  std::error_code ec;
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(runtime + "/norvalis-messages", ec))
    if (entry.path().extension() == ".sock") ++n;
  return n;
}

TEST_F(StartupTest, TheProgramEndsWithoutANoticeOfAnInvalidSocket) {
  struct QuitSink : QObject {
    QuitSink() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
      return watched == QCoreApplication::instance() && event->type() == QEvent::Quit;
    }
  } sink;
  const QtMessages messages;
  ASSERT_TRUE(start());
  // The program's message window and the main window's are reachable from other programs.
  EXPECT_EQ(publishedSockets(runtime.path()), 2u);
  workbench->Main()->Item("mnuFileEnd")->trigger();
  plat::qt::testing::waitPast(100);  // the event loop goes on after the window closed
  workbench.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  plat::qt::testing::waitPast(20);
  EXPECT_EQ(publishedSockets(runtime.path()), 0u);
  for (const std::string& text : QtMessages::texts()) EXPECT_EQ(text.find("QSocketNotifier"), std::string::npos) << text;
}

TEST_F(StartupTest, QtsOwnButtonsSpeakTheProgramsLanguage) {
  const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(); };
  ASSERT_TRUE(start());
  EXPECT_EQ(yes(), "&Ja");
  workbench.reset();
  EXPECT_EQ(yes(), "&Yes");
  env.LocaleName = "en_US";
  ASSERT_TRUE(start());
  EXPECT_EQ(yes(), "&Yes");
  // The start-up set the English texts of the program and the object library: German again.
  texts::SetLanguage(texts::Language::German);
  zkCommon().OstrakitInit("Language", zkValue(0));
}

// A custom data folder that is not there at a start (a drive not yet mounted): the start takes the
// program folder, says so once, and keeps the setting, so that the next start, with the folder
// back, takes the folder again.
TEST_F(StartupTest, ACustomDataFolderMissingAtOneStartIsTakenAgainAtTheNext) {
  const std::string custom = data / "Laufwerk";
  std::filesystem::create_directories(program / "Projects");
  const std::string own = writeWorkspace(program, "Projects/_.zkp");
  settings.Set("DataPath", "1");
  settings.Set("DataPathCustom", custom);
  settings.Set("AutoOpen", "True");
  settings.Set("LastWS", "");

  ASSERT_TRUE(start());
  EXPECT_EQ(opened(), own);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Der Datenordner \"" + custom +
                                                       "\" ist nicht da. Solange er fehlt, wird der Programmordner \"" +
                                                       program.path() + "\" verwendet; die Einstellung bleibt erhalten."});
  ASSERT_EQ(messages.boxes.size(), 1u);
  screenshotMessage(messages.boxes[0], "mainwin_data_folder_missing");
  EXPECT_EQ(settings.Get("Settings", "DataPath"), "1");
  EXPECT_EQ(settings.Get("Settings", "DataPathCustom"), custom);
  workbench->Main()->CloseByProgram();

  std::filesystem::create_directories(custom + "/Projects");
  const std::string users = writeWorkspace(data, "Laufwerk/Projects/_.zkp");
  messages.boxes.clear();
  ASSERT_TRUE(start());
  EXPECT_EQ(opened(), users);
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
  EXPECT_EQ(settings.Get("Settings", "DataPath"), "1");
  workbench->Main()->CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
