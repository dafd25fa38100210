#include "mainwin/startup.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <filesystem>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Steuflor/zkBar.h"
#include "engine/unexpected_error.h"
#include "kernel_client/korvund_port.h"
#include "mainwin/main_window.h"
#include "mainwin/project_tree.h"
#include "mainwin/services.h"
#include "mainwin/splash.h"
#include "mainwin/watch_bar.h"
#include "platform/automation_error.h"
#include "platform/c_numbers.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/qt/param_dialog.h"
#include "platform/dynlib.h"
#include "procdb/database.h"
#include "procdb/describer.h"
#include "procdb/errors.h"
#include "procdb/korvund_port.h"
#include "procdb/texts.h"
#include "tree/view/nTree.h"
#include "texts/texts.h"

namespace mainwin {

namespace {

constexpr const char* kMessageWindowCaption = "Norvalis Messages F77BD810-5557-11d3-9B5B-16E619000000";

// The application is asked to quit (QCoreApplication::quit, the end of the session): the main
// window closes as the program's own code closes it, without the question about the run, and
// the quitting goes on only when the window has closed. During a run the window closes once the
// run is over, and the program ends then.
class QuitWatch : public QObject {
 public:
  explicit QuitWatch(MainWindow& main) : main_(main) { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance() || !main_.isVisible())
      return false;
    main_.CloseByProgram();
    if (!main_.isVisible()) return false;
    event->ignore();
    return true;
  }

 private:
  MainWindow& main_;
};

// What the processor database passed over so that the start goes on (a library it could not
// describe, a file of its rebuild it could not write), each with its cause, as one text.
std::string passedOverText(const procdb::zkProcDataBase& database) {
  std::string text;
  for (const std::exception_ptr& failure : database.PassedOver()) {
    std::string said;
    try {
      std::rethrow_exception(failure);
    } catch (const procdb::FileWriteError& e) {
      // The file and the cause, as every writer says a failure.
      said = zkFile().WriteFailure(e.path(), e.cause()) + "\r\n" + procdb::Text(procdb::kTxtServedFromMemory);
    } catch (...) {
      said = engine::CurrentError().description;
    }
    text += (text.empty() ? "" : "\r\n\r\n") + said;
  }
  return text;
}

}  // namespace

std::unique_ptr<QTranslator> InstallQtTranslations(texts::Language language) {
  if (language != texts::Language::German) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

std::vector<std::string> NamedFiles(const std::vector<std::string>& arguments) {
  QStringList list{"norvalis"};
  for (const std::string& a : arguments) list << QString::fromStdString(a);
  QCommandLineParser parser;
  parser.addPositionalArgument("files", "workspaces, workspace lists or pictures", "[files...]");
  parser.parse(list);
  std::vector<std::string> files;
  for (const QString& file : parser.positionalArguments()) files.push_back(file.toStdString());
  return files;
}

Workbench::Workbench() = default;

Workbench::~Workbench() {
  quitWatch_.reset();
  if (!splash_.isNull()) delete splash_.data();
  main_.reset();
  if (frmMsgs != nullptr) {
    EndRemoteMessages(frmMsgs);
    plat::DestroyMessageWindow(frmMsgs);
  }
}

void Workbench::unloadCompanions() {
  if (!splash_.isNull()) splash_->Unload();
  if (frmMsgs != nullptr) {
    EndRemoteMessages(frmMsgs);
    plat::DestroyMessageWindow(frmMsgs);
    frmMsgs = nullptr;
  }
}

bool Workbench::Start(const Environment& env) {
  debugMode_ = zkCommon().ReadKeyF(kApp, "Debug", false);
  std::string created;
  if (debugMode_) {
    steps(env, created);
    return true;
  }
  try {
    steps(env, created);
    return true;
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    if (!splash_.isNull()) {
      splash_->hide();
      delete splash_.data();
    }
    plat::pumpOneMessage();
    const std::string text = (e.number == 429 || e.number == 430)
                                 ? zkCommon().Insert("|a|1|a: |2", created, e.description)
                                 : e.description;
    plat::messageBox(text, GetResString(2500), plat::MB_OK | plat::MB_ICONERROR);
    return false;
  }
}

void Workbench::steps(const Environment& env, std::string& created) {
  const auto step = [&env](const std::string& name) {
    if (env.OnStep) env.OnStep(name);
  };
  const zkCommon common;
  const zkFile file;

  // The user's language chooses the texts of the program and of the object library.
  const texts::Language language = texts::LanguageOfLocale(env.LocaleName);
  texts::SetLanguage(language);
  common.OstrakitInit("Language", zkValue(language == texts::Language::German ? 0 : 1));
  helpFile_ = HelpFileOfLocale(env.LocaleName);
  qtTexts_ = InstallQtTranslations(language);
  const uint32_t startTime = plat::timeGetTime();
  // A relative workspace on the command line means one in the folder the program was started in.
  std::error_code noFolder;
  const std::filesystem::path startFolder = std::filesystem::current_path(noFolder);
  file.zkChDir(env.ProgramFolder);
  env.EnginePort->resetState();

  const bool autoOpen = common.ReadKeyF(kApp, "AutoOpen", false);
  const bool lastWS = common.ReadKeyF(kApp, "LastWS", false);
  const bool noSplash = common.ReadKeyF(kApp, "NoSplash", false);
  const std::string procPath = common.ReadKey(kApp, "ProcPath", env.ProgramFolder);
  processorFolder_ = file.zkDir2(procPath, env.ProgramFolder, 16);

  // A failure to create an object names it: the name is set before the object is made.
  created = "zkProcressor_Database.zkProcDataBase";
  step("create " + created);
  database_ = std::make_unique<procdb::zkProcDataBase>(*env.DatabasePort);
  splash_ = new frmSplash;
  splash_->SetProcDataBase(database_.get());
  const SplashGivesWay messagesAboveSplash(splash_);
  if (!noSplash) {
    splash_->show();
    plat::pumpOneMessage();
    step("splash");
  }

  database_->UpdateFie = env.ProgramFolder + "/ProcMain.npd";
  database_->DataBaseFile = env.ProgramFolder + "/ProcMain.npi";
  database_->DLLPath = processorFolder_;
  database_->UserFolder = plat::stateFolder();
  database_->Describer = env.Describer;
  database_->DescribeLimit = env.DescribeLimit;
  database_->LoadProcessors();
  step("database");

  frmMsgs = plat::CreateMessageWindow(kMessageWindowCaption, [this](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (main_) main_->OnTestSetNotice(msg);
    return 0;
  });

  MainWindowContext context;
  context.ProgramFolder = env.ProgramFolder;
  context.ProcessorFolder = processorFolder_;
  context.DebugMode = debugMode_;
  context.Catalogue = database_->Processors;
  context.ToolBoxes = database_->ToolBoxes;
  context.EnginePort = env.EnginePort;
  main_ = std::make_unique<MainWindow>(std::move(context));
  main_->UnloadCompanions = [this] { unloadCompanions(); };
  quitWatch_ = std::make_unique<QuitWatch>(*main_);
  main_->Item("mnuFileScript")->setVisible(false);
  main_->Item("mnuFileSlash2")->setVisible(false);
  main_->setWindowTitle(QString::fromStdString(GetResString(2501)));
  main_->LoadSettings();
  main_->zkTree().Tree_ini(GetDataPath(env.ProgramFolder));
  ListenForRemoteMessages(frmMsgs, main_.get());
  // Outside clients reach the main window itself through its own message window.
  ListenForRemoteMessages(main_->hWnd(), main_.get());
  main_->HelpFile = helpFile_;
  step("main window");

  created = "Zentrov.Kernel";
  step("create " + created);
  main_->CreateEngine();
  // No scatter window is active yet: the bar's boxes wait for one.
  main_->NWatchBar1().EnableZ(false);
  main_->NWatchBar1().EnableZoom(false);
  main_->NWatchBar1().Selector(main_->Item("mnuViewWWSelector")->isChecked());
  main_->show();
  plat::pumpOneMessage();
  step("shown");
  if (!splash_.isNull())
    for (const std::string& report : splash_->DamageReports()) main_->AppendProtocol(report + "\r\n");
  // Said once, in a box: a run started below (AutoRun) would clear the protocol pane.
  if (const std::string passed = passedOverText(*database_); !passed.empty())
    plat::messageBox(passed, GetResString(2501), plat::MB_OK | plat::MB_ICONEXCLAMATION);

  // Each named file is opened as File > Open opens it, one after the other: a workspace (told by
  // its start whatever its name), a workspace list or a picture, and a file of any other kind is
  // refused with its message. A name that is not there, a folder or a file the user may not read
  // is reported, then counts as none. A relative name means one in the folder the program was
  // started in.
  bool named = false;
  for (std::string path : NamedFiles(env.Arguments)) {
    if (std::filesystem::path(path).is_relative() && !startFolder.empty())
      path = (startFolder / path).lexically_normal().string();
    if (!file.CheckForRead(path, GetResString(2501), true)) continue;
    named = true;
    step("open " + path);
    main_->OpenDocumentFile(path);
  }
  if (!named && autoOpen) {
    const std::string path = lastWS ? main_->LayoutStore().ReadS("File0", "")
                                    : GetDataPath(env.ProgramFolder) + "/Projects/_.zkp";
    step("open " + path);
    main_->OpenWorkspace(path);
    if (common.ReadKeyF(kApp, "AutoRun", false)) {
      step("run");
      main_->mnuWSScriptGo_Click();
    }
  }
  plat::pumpOneMessage();

  // The splash stays up until two seconds after the start. It is held by its own timer, not by
  // blocking: the main window beneath it paints and answers meanwhile.
  bool held = false;
  if (!noSplash && !splash_.isNull() && splash_->isVisible()) {
    const uint32_t elapsed = plat::timeGetTime() - startTime;
    if (elapsed <= 2000) {
      step("hold " + std::to_string(2000 - elapsed));
      splash_->HoldFor(2000 - elapsed);
      held = true;
    }
  }
  if (!held) {
    if (!splash_.isNull()) splash_->Unload();
    step("splash unloaded");
  }
  main_->TreeBar().Refresh();
  file.zkChDir(env.ProgramFolder);
}

void InstallPumpHook() {
  static QElapsedTimer sincePump;
  sincePump.start();
  plat::setPumpHook([](unsigned option) {
    if (option == plat::PM_NOREMOVE) return plat::hasPendingMessages() || sincePump.elapsed() >= 50;
    if (plat::deliverPostedMessage(plat::PM_REMOVE)) return true;
    QCoreApplication::processEvents();
    sincePump.restart();
    return false;
  });
}

int Main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::resetNumericLocale();
  QApplication::setApplicationName("Norvalis");
  plat::setMessageBoxHook(plat::qt::showMessageBox);
  InstallPumpHook();

  Environment env;
  env.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) env.Arguments.push_back(arguments[i].toStdString());
  env.LocaleName = QLocale::system().name().toStdString();
  procdb::KorvundPort databasePort;
  engine::KorvundPort enginePort;
  env.DatabasePort = &databasePort;
  env.Describer = plat::programFolder() + "/" + std::string(procdb::kDescriberProgram);
  env.EnginePort = &enginePort;

  Workbench workbench;
  if (!workbench.Start(env)) return 1;
  // File > Exit during a run made at start (AutoRun) has already closed the window.
  if (!workbench.Main()->isVisible()) return 0;
  QObject::connect(&app, &QGuiApplication::commitDataRequest, workbench.Main(),
                   [&workbench] { workbench.Main()->CloseByProgram(); });
  return app.exec();
}

}  // namespace mainwin
