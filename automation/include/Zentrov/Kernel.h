#pragma once
// Kernel: the automation kernel. A program creates it (directly, or by the ProgID
// "Zentrov.Kernel" through plat::CreateObject), hands it the output views a run may fill, points
// it at an old-format kernel script (.zkr), runs the script once or continuously and hears the
// run through the events.
//
// Calling order (what the sample-set editor does for every region it cuts out):
//   PopUpOutputWindow(false); DeleteTempFile(true);
//   SetDir(programFolder);            // current folder, working folder and AppPath
//   SetoView(views);                  // views[1] = the protocol text box, views[0] empty
//   Script(path);                     // frees the previous load's libraries, loads the script
//   Start(false);                     // one run of the loaded script
// A client that wants WM_RUNPROGRESS calls AddClient(window) before loading and RemoveClient when
// done, and gives its main window with MainHWnd.
//
// Messages: a run pumps the program's window messages between work items through the platform's
// pump hook (plat::setPumpHook, platform/messages.h); a program with windows installs that hook,
// otherwise its windows are not repainted during a run and a stop from a window never arrives.
//
// Loading (Script, Start(true)) never raises for a bad script: the outcome comes as the event
// Initialized (lError 0 and an empty text after a clean load, 1 and the cause after a failed
// one) and as a red block in the protocol view. Every load gives the libraries of the previous
// one back before it resolves its own. A script that gives a section again is read as one
// section with the keys of both, a key given again keeping its last value; what a load finds so
// (keys whose value changes), and what the script's writer left out of it ([Common] "Warning"),
// every run of that load says once in the protocol view as a warning, counted as the
// processors' warnings are. A run
// (Start) reports through KernelStarted, RunProgress, RESULT and KernelFinished and its result,
// and raises nothing while the Debug setting is off.
// Members that the class does not document otherwise let plat::AutomationError through (for
// example SetDir with a folder that cannot be made current). With the Debug setting on
// ("Norvalis2", "Settings", "Debug"), nothing inside a load or run is caught.
//
// Threads: a Kernel lives on the thread that made it; every member is called and every event
// raised there, synchronously, most events from inside Start. An event handler may call back
// into the object (StopKernel); a handler that calls Start or assigns Script while a run is under
// way is refused so the run is not corrupted (Start gives false; Script raises
// plat::AutomationError 5 naming both scripts and keeps the script of the run). The working
// folder (SetDir) and the Debug setting are per thread and shared by the thread's Kernels; the
// kernel library's state (client window, texts, streams) is per process and shared by all.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ostrakit/zkValue.h"
#include "Zentrov/OutputView.h"
#include "Zentrov/WorkItem.h"
#include "Zentrov/Zentrov.h"
#include "platform/progid.h"

class zkIniFile;

namespace zentrov {

class KernelLibrary;
class HiddenWindow;

// The client's output views, indexed from 0; null elements are empty. The Kernel keeps plain
// references: the client keeps the views alive while a Kernel holds them.
using ViewArray = std::vector<OutputView*>;

// The events; each is called synchronously on the Kernel's thread. Unset ones are not raised.
struct KernelEvents {
  // For every WM_RESULT a processor sends during a run: lProcID 1, the message and its values.
  std::function<void(int32_t& lProcID, int32_t& wMsg, int32_t& wParam, int32_t& lParam)> RESULT;
  // End of a run: (0, 0, 0) normal end or stop, (1, item, 0) processor error, (2, item, 0) an
  // unexpected error while the error was reported.
  std::function<void(int32_t& lError, int32_t& lProcID, int32_t& lParam)> KernelFinished;
  // Start of a run.
  std::function<void()> KernelStarted;
  // Percent of the work items done; sProc and vInfo are always empty texts.
  std::function<void(int32_t& lValue, std::string& sProc, zkValue& vInfo)> RunProgress;
  // End of every load: lError 0 and an empty sError when the script loaded; 1 and the cause when
  // it did not (the script missing, unreadable or no file, the processors missing with their
  // libraries or ProgIDs, the section and key the reader refused, a library or function that
  // could not be resolved, a view index that names none of the views the client handed over, once
  // it handed views over).
  std::function<void(int32_t& lError, std::string& sError)> Initialized;
};

class ZENTROV_API Kernel : public plat::CreatableObject {
 public:
  // Calls the kernel library through its host entry points.
  Kernel();
  // Calls the kernel library through `library` (tests replace single entry points).
  explicit Kernel(std::unique_ptr<KernelLibrary> library);
  ~Kernel() override;
  Kernel(const Kernel&) = delete;
  Kernel& operator=(const Kernel&) = delete;

  // Connects the client's event handlers (replacing earlier ones).
  void SetEvents(KernelEvents events);

  // --- members in interface order -------------------------------------------------------------
  // SetoView(oView), the script path set without loading, then Start(true). Always false.
  bool Zentrov(std::string& sScript, ViewArray& oView);
  // sDir made the current folder, then working folder (this thread) and AppPath := sDir (a
  // relative sDir as the absolute folder it made current). A
  // folder that cannot be made current raises zkFile::zkChDir's error and changes nothing.
  // Always empty.
  zkValue SetDir(std::string& sDir);
  // Creates the ActiveX processor registered under the ProgID s into o; false (o unchanged) when
  // that fails.
  bool CheckComDll(std::string& s, std::shared_ptr<plat::CreatableObject>& o);
  // SetDir(working folder) then zkDllEntry(sFkt) on the processor o; one more try when the first
  // raised. True when a try succeeded.
  bool CallComFkt(std::shared_ptr<plat::CreatableObject>& o, std::string& sFkt);
  std::string AppPath() const { return m_sAppPath; }
  // The kernel library's input checks at the next load (vbSafetyOnOff 1 or 0).
  void SetSafetyFnOnOff(bool& f);
  // Stop request for the run under way (seen at the next work item) and MSG_STOPKERNEL to the
  // running processor's message procedures. Always false.
  bool StopKernel();
  bool fLoop() const { return m_fLoop; }
  void fLoop(bool value) { m_fLoop = value; }
  // Keeps a copy of the array (bounds 0 to oView's last index; the elements refer to the same
  // views). An empty array (never dimensioned) leaves the kept views unchanged. Always false. The
  // views may come before the script or after it: a load refuses a script whose view indexes lie
  // beyond the views kept then, once views were handed over, and every run checks the same
  // against the views kept at its start.
  bool SetoView(ViewArray& oView);
  // oView := a copy of the kept views. Always false.
  bool GetoView(ViewArray& oView);
  // Stores the path and loads the script (which frees the previous load's libraries first).
  // During a run (from an event handler) it raises plat::AutomationError 5 and changes nothing.
  void Script(const std::string& value);
  std::string Script() const { return m_sScript; }
  // Runs the loaded script (loading it first when fLoadScript): true after a normal end or a
  // stop, false after a processor error or an unexpected error. When the last load failed (or
  // nothing was loaded) nothing runs: the run ends as a processor error of item 0 with the text
  // kTxtNoScript in the protocol view (a failed load with fLoadScript was reported by the load).
  // Nor does anything run when a view index of the script names none of the views kept at the
  // start: the run ends as a processor error of item 0 with the text a load gives for it.
  bool Start(bool& fLoadScript);
  // Why the last run (Start) failed: the text it reported as its error in the protocol view,
  // kept also when it had no usable protocol view. For a run of a script whose load failed, the
  // load's own text. Empty after a normal end or a stop, and before the first run.
  std::string RunError() const { return m_sRunError; }
  void AppPath(const std::string& value) { m_sAppPath = value; }
  // Hands the main window to the kernel library at once (vbSetMainHWND).
  void MainHWnd(HWND value);
  int32_t LANGUAGE() const { return m_lLanguage; }
  void LANGUAGE(int32_t value) { m_lLanguage = value; }
  // hwnd receives WM_RUNPROGRESS; the hidden window becomes the kernel library's client window.
  // The result of vbAddClientHWND (-1).
  int32_t AddClient(HWND& hwnd);
  // No progress client; the kernel library forgets its client window. The result of
  // vbRemoveClientHWND (-1).
  int32_t RemoveClient(HWND& hwnd);
  void DeleteTempFile(bool value) { m_fDeleteTempFile = value; }
  bool DeleteTempFile() const { return m_fDeleteTempFile; }
  // The picture file the last picture step left in place (DeleteTempFile off); the client
  // deletes it.
  std::string TempFile() const { return m_sTempFile; }
  std::string ProcPath() const { return m_sProcPath; }
  // Stored empty, or ending in a backslash (one appended when missing).
  void ProcPath(const std::string& value);
  bool PopUpOutputWindow() const { return m_fPopUpOutputWindow; }
  void PopUpOutputWindow(bool value) { m_fPopUpOutputWindow = value; }
  bool ShowOutput() const { return m_fShowOutput; }
  void ShowOutput(bool value) { m_fShowOutput = value; }

  // The hidden window's handle (made on first use): the kernel library's client window.
  HWND EventWindow();

  // The working folder of this thread (SetDir) and its Debug setting (read by Start).
  static std::string& g_sDir();
  static bool& g_fDebug();

 private:
  struct RunState;

  // Script loading and processor resolution.
  std::string LoadScript();
  bool CheckProcessors(std::string& sErr);
  bool LoadLibraries(std::string& sErr);
  // Why the loaded script cannot use the views handed over: the section, key and value of the
  // first view index that names none of them, and the views there are. Empty when all name one.
  std::string ViewRefusalText();
  void FreeLibraries();
  // Run error report and work-item helpers.
  void ReportRunError(std::string& sMsg);
  bool CallFnPtr(FktEntry& entry);
  bool DeleteWorkStreams(int32_t index);
  // One try of an ActiveX processor call.
  void CallComEntry(std::shared_ptr<plat::CreatableObject>& o, std::string& sFkt, bool& fResult);
  // The hidden window's RESULT.
  void m_EventForm_RESULT(int32_t wMsg, int32_t wParam, int32_t lParam);

  // Run loop parts.
  enum class ItemEnd { Next, Stop, Failed };
  bool RunPasses(RunState& run, bool fLoadScript);
  ItemEnd RunItem(RunState& run, int32_t i);
  bool ProcessorError(RunState& run);
  void Summary(RunState& run);
  // Output views.
  OutputView* View(int32_t index) const;
  // The view at index; null for an empty element and for an index beyond the views.
  OutputView* UsableView(int32_t index) const;
  void ProtocolWrite(OutputView* protocol, const std::string& text, uint32_t colour);
  void ViewStep(RunState& run, int32_t index, bool reset);
  bool PictureStep(RunState& run, WorkItem& item);
  void ConsoleStep(int32_t index);
  void RaiseProgress(int32_t value);
  void RaiseFinished(int32_t lError, int32_t lProcID);
  void PumpMessages();

  std::unique_ptr<KernelLibrary> library_;
  KernelEvents events_;
  bool running_ = false;

  std::unique_ptr<zkIniFile> m_oIni;
  std::vector<FktEntry> m_Fkt;
  std::vector<WorkItem> m_Work;
  CommonInfo m_Common;
  ViewArray m_oView;
  int32_t m_lSafety = 0;
  bool m_fStop = false;
  bool m_fLoop = false;
  int32_t m_lLanguage = 0;
  std::string m_sScript;
  uint32_t m_lStartTime = 0;
  bool m_fTime = false;
  bool m_fAdvProt = false;
  HWND m_hWndClient = nullptr;
  bool m_fDeleteTempFile = true;
  std::string m_sTempFile;
  bool m_fPopUpOutputWindow = true;
  std::string m_sAppPath;
  std::string m_sLoadAppPath;  // the working folder the last load handed the kernel library
  std::string m_sProcPath;
  bool m_fKernelLib = false;
  bool m_fLoaded = false;  // the last load succeeded and its tables are in place
  std::string m_sLoadError;  // the last load's failure, empty when it succeeded
  // What the last load found that the script leaves out or changes (keys given again with other
  // values, boxes its writer could not write, reals read by their leading number): said once in
  // the protocol of every run of it.
  std::vector<std::string> m_LoadWarnings;
  std::string m_sRunError;   // RunError()
  bool m_fShowOutput = true;
  std::unique_ptr<HiddenWindow> m_EventForm;
};

}  // namespace zentrov
