#pragma once
// zkNKernel: the run engine. It prepares a compiled kernel script for the kernel library and runs
// it, once or continuously, reporting to its owner through KernelListener.
//
// Calling order for one run (the owner keeps one engine for the program's life):
//   1. SetMainHWnd, LANGUAGE, SetSafetyFnOnOff, AppPath, ProjectPath, ProcPath, fLoop, AddClient
//   2. SetScript(script)   builds the parameter arrays and pin table of every call command and
//                          loads the compute functions (the libraries stay loaded for the run)
//   3. Start(true)         initialises the kernel library and runs the script
// The engine talks to the kernel library only through its KernelPort; it needs no window and runs
// headless (tests, benchmarks). The port and the listener are not owned and must outlive it.
//
// One run: every pass over the command list lets pending window messages through
// (plat::pumpOneMessage until none is left), replaces the protocol with the header (text 40001)
// and resets the warning count; a call command hands its arrays over and calls its processor,
// then reports its protocol text and warnings; a delete command frees its stream. Between
// commands the stop flag is tested, and pending messages are let through when the pump answers a
// PM_NOREMOVE query with true (the program's test for waiting input). In continuous mode passes
// repeat until StopKernel, until the owner clears fLoop, or until a failure. A normal end or a
// stop frees every stream and the kernel's texts, releases the libraries and closes the protocol
// with text 40007 or 40008 and 40009. A failing processor (or an output window that cannot be
// shown) ends the run at once, also in continuous mode: its text (or 40011) with the box and
// library (40012) is the last protocol line, the libraries are released, and the streams stay
// until the next initialised run.
//
// Every way out of Start leaves the engine idle and releases every library the preparation
// loaded, also when a run-time error goes to the caller (setting Debug on).
//
// Settings read (application "Norvalis2", section "Settings"): Debug at every Start; Time and
// AdvProt at every initialisation. The pass log "_Mem.txt" in the program folder (AppPath, or the
// running program's folder when that is empty) is written anew by every Start: every tenth pass
// adds "<pass>:<milliseconds of that pass>". Where the program folder cannot be written the log
// goes into the user's state folder (plat::stateFolder); a log that cannot be written anywhere
// is left out and the run goes on. A link, a folder or a pipe at the log's name is left as it is
// and named in the protocol.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/script.h"
#include "kernel_client/kernel_port.h"
#include "platform/message_window.h"

namespace engine {

class FolderLocks;

// Colour classes of protocol text for AddProtocoll.
enum ProtocolClass : int32_t {
  kProtocolText = 0,
  kProtocolWarning = 1,
  kProtocolError = 2,  // an error, or a closing line that counts warnings
};

// Events of the engine, raised on the owner's thread, some of them nested inside a processor
// call. Every method has an empty default. A handler may call StopKernel, RaisePictureOutput and
// change fLoop; it must not call SetScript or Start.
class KernelListener {
 public:
  virtual ~KernelListener() = default;
  // A result message (1075) reached the engine's window; lProcID is always 1.
  virtual void RESULT(int32_t lProcID, int32_t wMsg, int32_t wParam, int32_t lParam);
  // The run ended. lError 0 normal end (also after a stop), 1 a processor failed, 2 an
  // unexpected error; lProcID 0 after a normal end, else the position of the command that was
  // executing (0 before the first one); lParam 0.
  virtual void KernelFinished(int32_t lError, int32_t lProcID, int32_t lParam);
  virtual void KernelStarted();
  // Progress in percent with the display name of the box now running; vInfo is empty.
  virtual void RunProgress(int32_t lValue, const std::string& sProc, const std::string& vInfo);
  // The kernel library was initialised; always 0 and the empty text.
  virtual void Initialized(int32_t lError, const std::string& sError);
  // Replace the protocol with sStr.
  virtual void SetProtocoll(const std::string& sStr, int32_t OutPutType);
  // Append sStr to the protocol; OutPutType is a ProtocolClass.
  virtual void AddProtocoll(const std::string& sStr, int32_t OutPutType);
  // A note of the run, said once after the header of its first pass (see AddRunNote, and the
  // notes the engine makes itself: a pass log left out, a picture file written elsewhere). By
  // default it is appended as a warning (AddProtocoll); an owner whose protocol shows only the
  // current pass may keep it in sight through the later passes.
  virtual void RunNote(const std::string& sStr);
  // Open or refresh the output window of the call command cmd: oType 4 picture (vReserved the
  // picture file), 7 feature space, 8 text, 9 chart (vReserved empty). A handler that cannot show
  // the window puts the reason into sError, which ends the run as a processor failure.
  virtual void ShowOutputWindow(int32_t oType, knlCommand& cmd, const std::string& vReserved,
                                std::string& sError);
};

class zkNKernel : private plat::knlhWndEvents {
 public:
  explicit zkNKernel(KernelPort& port, KernelListener* listener = nullptr);
  zkNKernel(const zkNKernel&) = delete;
  zkNKernel& operator=(const zkNKernel&) = delete;
  // Releases the libraries still held, takes the call inputs back from the kernel and destroys
  // the message window.
  ~zkNKernel() override;

  // The listener that receives the events; null drops them.
  void SetListener(KernelListener* listener);

  // Prepares the script: takes a copy of its command list (the commands themselves are shared, so
  // an output window bound to a command stays with the script's command) and makes the call
  // inputs of every call command (text parameters with a relative "rfile://", "wfile://",
  // "rpath://" or "wpath://" path made absolute, see below) and loads the compute functions,
  // whose module handle and address are written into the description's zkFunction. Libraries
  // still held from an earlier preparation are released first. Raises automation error 5 during
  // a run.
  //
  // Paths: a text parameter that begins with one of the four prefixes (any letter case) followed
  // by a single "\" is relative. A write target becomes prefix + ProjectPath + rest; a read
  // source becomes prefix + the first existing of rest, ProjectPath + rest, AppPath + rest (a file
  // for "rfile://", a file or folder for "rpath://"), or prefix + rest when none exists. The
  // prefix is written in lower case. Every other value goes to the kernel unchanged.
  //
  // The picture file: the fourth parameter of a picture output (view kind 4) names the file the
  // processor writes its picture into for the window. An absolute "wfile://" file is kept where
  // it can be written (its folder takes new files) and no other running program writes its
  // pictures into that folder: the engine locks the folder (flock) for as long as it holds the
  // prepared script (until the next SetScript or its end). Otherwise the processor writes "norvalis-<process id>-<name>" in
  // the user's runtime folder ($XDG_RUNTIME_DIR), or where that cannot be written in the state
  // folder (plat::stateFolder), and the next run says so in the protocol after its header
  // (texts kTxtPictureFileUnwritable, kTxtPictureFileInUse; each text once in the engine's life).
  // A file of the user's own that cannot be written either leaves the parameter as it was.
  void SetScript(std::shared_ptr<knlScript> script);
  const std::shared_ptr<knlScript>& Script() const { return script_; }
  // A note for the protocol of the next run, said once after its header through the listener's
  // RunNote, beside the picture file notes (a kernel script text that the compile could not
  // write, for example). An empty note is none.
  void AddRunNote(std::string note);

  // Runs the prepared script; with fLoadScript the kernel library is initialised first. True
  // after a normal end or a stop, false after a failure (and at once, without events, when no
  // script is set or a run is going). It runs the commands taken at SetScript with the inputs
  // made for them, whatever the script's list goes through meanwhile (a board compiled during the
  // run runs after the next SetScript). When an earlier run released the libraries, the same
  // commands are prepared again first.
  bool Start(bool fLoadScript);
  // True while Start runs.
  bool Running() const { return running_; }
  // Stop request: the flag ends the run before the next command, and MSG_STOPKERNEL (1026) goes
  // to the message procedures of the processor now running. Returns false.
  bool StopKernel();
  // A processor running now reports a picture file: the output window of the current command is
  // shown with it. A reason why it could not be shown becomes a warning of that processor; true
  // when there was none.
  bool RaisePictureOutput(const std::string& sFile, std::string& sError);

  // Input checks of the processors, passed at the next initialisation.
  void SetSafetyFnOnOff(bool on) { safety_ = on ? 1 : 0; }
  const std::string& AppPath() const { return appPath_; }
  void SetAppPath(const std::string& path) { appPath_ = path; }
  const std::string& ProjectPath() const { return projectPath_; }
  void SetProjectPath(const std::string& path) { projectPath_ = path; }
  // The processor folder, kept with a final separator: one is added (a "/" when the value holds
  // one, else a "\") unless the value is empty or ends with one.
  const std::string& ProcPath() const { return procPath_; }
  void SetProcPath(const std::string& path);
  // Whether a picture file is deleted once its window has shown it; true from creation.
  bool DeleteTempFile() const { return deleteTempFile_; }
  void SetDeleteTempFile(bool on) { deleteTempFile_ = on; }
  // The engine keeps no temporary file name: always empty.
  std::string TempFile() const { return {}; }
  bool fLoop() const { return loop_; }
  void SetfLoop(bool on) { loop_ = on; }
  // Passed to the kernel library at once.
  void SetMainHWnd(HWND window);
  int32_t LANGUAGE() const { return language_; }
  void SetLANGUAGE(int32_t language) { language_ = language; }
  // Registers the engine's own message window (not hwnd) as the kernel's client window and
  // returns the entry point's result; hwnd is only stored.
  int32_t AddClient(HWND hwnd);
  // Forgets the stored handle; the kernel library then has no client window.
  int32_t RemoveClient(HWND hwnd);
  // The engine's message window (made on first use).
  HWND MessageWindow() { return m_EventForm.hWnd(); }

 private:
  struct CallInput;

  void RESULT(int32_t wMsg, int32_t wParam, int32_t lParam) override;
  void UPDATEPROTOCOL(int32_t wMsg, int32_t wParam, int32_t lParam) override;

  void prepare();
  void dropCallInputs();
  void buildCallInputs();
  void loadFunctions();
  void FreeLibraries();
  void InitKernel();
  void HandOverFolders();
  bool runPasses(bool deletion);
  // Each returns false when the run ended in its failure path.
  bool callCommand(int32_t position, knlCommand& cmd);
  bool RaiseOutputWindow(knlCommand& cmd, CallInput& input, const std::string& file,
                         std::string& error);
  bool processorFailure(std::string ownError);
  bool unexpectedError();
  void finishRun(bool stopped);
  std::string resolvePath(const std::string& text) const;
  std::string pictureFile(const std::string& resolved);
  std::string programFolder() const;
  // The pass log, "_Mem.txt" in the program folder, else in the state folder; null where neither
  // takes it (said in the run's protocol).
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> openPassLog();
  void doEvents();

  KernelPort& port_;
  KernelListener* listener_;  // never null: a silent listener stands in
  plat::knlhWnd m_EventForm;

  std::shared_ptr<knlScript> script_;
  std::shared_ptr<const knlCommands> commands_;  // taken from the script at SetScript
  std::vector<CallInput> inputs_;  // by command position; position 0 stays empty
  bool librariesLoaded_ = false;

  int32_t safety_ = 0;
  bool time_ = false;
  bool advProt_ = false;
  bool debug_ = false;
  uint32_t runStart_ = 0;
  bool stop_ = false;
  bool running_ = false;
  int32_t position_ = 0;

  std::string appPath_;
  std::string projectPath_;
  std::string procPath_;
  bool deleteTempFile_ = true;
  std::unique_ptr<FolderLocks> pictureFolders_;
  std::vector<std::string> runNotes_;  // for the protocol of the next run
  std::set<std::string> toldNotes_;
  bool loop_ = false;
  int32_t language_ = 0;
  HWND client_ = nullptr;
};

}  // namespace engine
