#pragma once
// The program's start-up: the entry procedure of the workbench and the object that holds what it
// builds for the program's life (the processor database, the hidden message window, the main
// window with its run engine).
//
// Start runs these steps in order: the setting Debug; the language and the help file from the
// user's locale; the start time; the program folder as current folder; the kernel's state reset;
// the settings AutoOpen, LastWS, NoSplash and ProcPath (the processor folder, resolved against
// the program folder and empty when it does not exist); the processor database; the splash (unless
// NoSplash); the database loaded (ProcMain.npd and ProcMain.npi in the program folder, or where
// they cannot be written there in the user's state folder; libraries from the processor folder,
// the new and changed ones described in child processes);
// the hidden message window "Norvalis Messages
// F77BD810-5557-11d3-9B5B-16E619000000"; the main window with its tool bar, caption and saved
// layout; the run engine; the main window shown; the workspace named by the first command-line
// argument when that file exists, else with AutoOpen the most recently used workspace (LastWS)
// or the data folder's "Projects/_.zkp", run at once with AutoRun; the splash held until two
// seconds after the start, by a timer of its own, so that Start returns and the program's event
// loop runs beneath the splash meanwhile (else it is unloaded at once); the program folder as
// current folder again.
//
// With Debug off, an error in any step hides the splash and shows one message box (critical
// icon, caption text 2500) and Start returns false; the caller ends the program. With Debug on,
// errors go to the caller.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "mainwin/splash.h"
#include "platform/messages.h"
#include "procdb/describer.h"
#include "texts/texts.h"

class QObject;
class QTranslator;

namespace engine {
class KernelPort;
}
namespace procdb {
class KernelPort;
class zkProcDataBase;
}  // namespace procdb

namespace mainwin {

class MainWindow;

// What the start-up needs from its surroundings; the program fills it from the real ones.
struct Environment {
  std::string ProgramFolder;             // the program's folder, without a final separator
  std::vector<std::string> Arguments;    // the command-line arguments after the program's name
  std::string LocaleName;                // the user's locale ("de_DE", "en_US.UTF-8", ...)
  procdb::KernelPort* DatabasePort = nullptr;  // describes the processor libraries (not owned)
  // The describer program that probes and describes new and changed libraries in child processes
  // (procdb/describer.h); the program's own lies beside it. Empty: DatabasePort asks them in this
  // process (the tests' fake ports).
  std::string Describer;
  // The time each library has for its answers there (the program's own; tests shorten it).
  std::chrono::milliseconds DescribeLimit{std::chrono::seconds(procdb::kDescribeSeconds)};
  engine::KernelPort* EnginePort = nullptr;    // the run engine's kernel (not owned)
  // Told the name of each start-up step as it is done ("splash", "database", "main window",
  // "shown", "open <path>", "run", then "hold <ms>" or "splash unloaded"), and of each object
  // just before it is created ("create <name>"); the program leaves it empty. What it raises
  // counts as the step's failure.
  std::function<void(const std::string& step)> OnStep;
};

// The files named on the command line, in their order: every argument as given (the shell has
// already taken the quotes away; nothing more is dropped). Options of the program (none so far)
// are not taken for files. The start opens each as File > Open opens it, one after the other.
std::vector<std::string> NamedFiles(const std::vector<std::string>& arguments);

// Qt's own texts (the buttons of message boxes, the file dialogs) in the program's language,
// installed in the application while the returned translator lives; null for English, whose
// texts Qt carries itself, or when Qt's German translations are not installed.
std::unique_ptr<QTranslator> InstallQtTranslations(texts::Language language);

class Workbench {
 public:
  Workbench();
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  // The start-up (see above). True when the program may go on to its event loop.
  bool Start(const Environment& environment);

  MainWindow* Main() const { return main_.get(); }
  procdb::zkProcDataBase* Database() const { return database_.get(); }
  frmSplash* Splash() const { return splash_; }
  HWND MessageWindow() const { return frmMsgs; }
  bool DebugMode() const { return debugMode_; }
  const std::string& ProcessorFolder() const { return processorFolder_; }
  const std::string& HelpFile() const { return helpFile_; }

 private:
  void steps(const Environment& env, std::string& created);
  void unloadCompanions();

  std::unique_ptr<QTranslator> qtTexts_;
  // Turns the application's quitting (the session ending, QCoreApplication::quit) into the main
  // window's close by the program.
  std::unique_ptr<QObject> quitWatch_;
  std::unique_ptr<procdb::zkProcDataBase> database_;
  std::unique_ptr<MainWindow> main_;
  QPointer<frmSplash> splash_;
  HWND frmMsgs = nullptr;
  bool debugMode_ = false;
  std::string processorFolder_;
  std::string helpFile_;
};

// Lets the Qt program handle its pending events whenever library code asks (plat::pumpOneMessage):
// a posted platform message is delivered first; otherwise the application's events are processed
// once. Asked whether input waits (PM_NOREMOVE), it answers yes when platform messages wait or
// when the events have not been processed for 50 ms, so a long run stays responsive.
void InstallPumpHook();

// The entry procedure of the program `norvalis`: makes the application object (keeping the C
// number format), installs the message-box and pump hooks, starts the workbench and runs the
// event loop unless the start-up already ended the program. Returns the program's exit code.
int Main(int argc, char** argv);

}  // namespace mainwin
