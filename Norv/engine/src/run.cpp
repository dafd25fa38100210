#include "engine/run.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkValue.h"
#include "detail.h"
#include "engine/texts.h"
#include "folder_locks.h"
#include "kernel_client/file_prefix.h"
#include "kernel_client/parameter_arrays.h"
#include "platform/dynlib.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/settings.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace engine {

void KernelListener::RESULT(int32_t, int32_t, int32_t, int32_t) {}
void KernelListener::KernelFinished(int32_t, int32_t, int32_t) {}
void KernelListener::KernelStarted() {}
void KernelListener::RunProgress(int32_t, const std::string&, const std::string&) {}
void KernelListener::Initialized(int32_t, const std::string&) {}
void KernelListener::SetProtocoll(const std::string&, int32_t) {}
void KernelListener::AddProtocoll(const std::string&, int32_t) {}
void KernelListener::RunNote(const std::string& sStr) { AddProtocoll(sStr, kProtocolWarning); }
void KernelListener::ShowOutputWindow(int32_t, knlCommand&, const std::string&, std::string&) {}

namespace {

constexpr int32_t kStopKernel = 1026;  // MSG_STOPKERNEL
constexpr int32_t kTextType = 5;       // zkType of a text parameter
constexpr const char* kCrLf = "\r\n";
constexpr uint32_t kPictureFileParameter = 3;  // a picture output's file, 0-based

void destroyParameters(CallParameters& p) {
  DestroyTextSlots(std::exchange(p.Texts, nullptr));
  SafeArrayDestroy(std::exchange(p.Types, nullptr));
  SafeArrayDestroy(std::exchange(p.Values, nullptr));
}

constexpr const char* kSource = "zkNKernel";

SAFEARRAY* checked(SAFEARRAY* a) { return CheckedArray(a, kSource); }

// Replaces an array of ours by the one the kernel holds now, when they differ.
void adoptParameters(CallParameters& mine, const CallParameters& now) {
  if (mine.Texts != now.Texts) DestroyTextSlots(std::exchange(mine.Texts, now.Texts));
  if (mine.Types != now.Types) SafeArrayDestroy(std::exchange(mine.Types, now.Types));
  if (mine.Values != now.Values) SafeArrayDestroy(std::exchange(mine.Values, now.Values));
}

// The text of parameter `index` (0-based) in the Texts array; empty when there is none.
std::string textParameter(const CallParameters& p, uint32_t index) {
  if (p.Texts == nullptr || index >= SafeArrayElementCount(p.Texts)) return {};
  const SAFEARRAY* text = static_cast<SAFEARRAY* const*>(p.Texts->pvData)[index];
  if (text == nullptr || text->pvData == nullptr) return {};
  const auto* bytes = static_cast<const char*>(text->pvData);
  return std::string(bytes, strnlen(bytes, SafeArrayElementCount(text)));
}

}  // namespace

// --- the call input of one command ------------------------------------------------------------

struct zkNKernel::CallInput {
  CallParameters params;
  SAFEARRAY* pinTable = nullptr;
  void* module = nullptr;  // the library load of this preparation, null when none
  std::string libraryPath;  // the processor folder and the library's name, joined once per load

  CallInput() = default;
  CallInput(CallInput&& o) noexcept
      : params(std::exchange(o.params, {})),
        pinTable(std::exchange(o.pinTable, nullptr)),
        module(std::exchange(o.module, nullptr)),
        libraryPath(std::move(o.libraryPath)) {}
  CallInput& operator=(CallInput&&) = delete;
  ~CallInput() {
    destroyParameters(params);
    SafeArrayDestroy(pinTable);
  }
};

// --- creation and properties --------------------------------------------------------------------

namespace {
KernelListener gSilent;
}  // namespace

zkNKernel::zkNKernel(KernelPort& port, KernelListener* listener)
    : port_(port),
      listener_(listener != nullptr ? listener : &gSilent),
      m_EventForm(*this),
      pictureFolders_(std::make_unique<FolderLocks>()) {}

void zkNKernel::SetListener(KernelListener* listener) {
  listener_ = listener != nullptr ? listener : &gSilent;
}

zkNKernel::~zkNKernel() {
  if (librariesLoaded_) FreeLibraries();
  dropCallInputs();
}

void zkNKernel::dropCallInputs() {
  pictureFolders_->ReleaseAll();
  if (inputs_.empty()) return;
  // The kernel keeps references to the arrays handed over last; none may outlive them.
  port_.putData({}, nullptr);
  inputs_.clear();
}

void zkNKernel::SetProcPath(const std::string& path) {
  procPath_ = path;
  if (path.empty() || path.back() == '\\' || path.back() == '/') return;
  procPath_ += path.find('/') != std::string::npos ? '/' : '\\';
}

void zkNKernel::SetMainHWnd(HWND window) { port_.setMainWindow(window); }

int32_t zkNKernel::AddClient(HWND hwnd) {
  client_ = hwnd;
  return port_.addClientWindow(m_EventForm.hWnd());
}

int32_t zkNKernel::RemoveClient(HWND hwnd) {
  client_ = nullptr;
  return port_.removeClientWindow(hwnd);
}

// --- preparing a script ---------------------------------------------------------------------------

void zkNKernel::SetScript(std::shared_ptr<knlScript> script) {
  if (running_) procdb::raiseError(procdb::kErrInvalidCall, "zkNKernel", "Script während eines Laufs");
  if (librariesLoaded_) FreeLibraries();
  dropCallInputs();
  script_ = std::move(script);
  // The run's own copy of the list: whatever the script's list goes through afterwards (a
  // compile, a caller adding to it), the run walks these commands with the inputs made for them.
  commands_ = script_ ? std::make_shared<const knlCommands>(*script_->Commands()) : nullptr;
  if (commands_) prepare();
}

void zkNKernel::prepare() {
  buildCallInputs();
  loadFunctions();
}

void zkNKernel::buildCallInputs() {
  const int32_t count = commands_->Count();
  dropCallInputs();
  inputs_.resize(static_cast<size_t>(count) + 1);
  for (int32_t i = 1; i <= count; ++i) {
    const knlCommand& cmd = *commands_->Item(i);
    if (cmd.Command != kCallProcessor) continue;
    CallInput& in = inputs_[static_cast<size_t>(i)];

    if (const auto n = static_cast<uint32_t>(cmd.Parameter.Count()); n > 0) {
      in.params.Types = checked(SafeArrayCreateVector(VT_I4, 0, n));
      in.params.Values = checked(SafeArrayCreateVector(VT_VARIANT, 0, n));
      in.params.Texts = CreateTextSlots(n, kSource);
      auto* types = static_cast<int32_t*>(in.params.Types->pvData);
      auto* values = static_cast<VARIANT*>(in.params.Values->pvData);
      auto* texts = static_cast<SAFEARRAY**>(in.params.Texts->pvData);
      uint32_t k = 0;
      const bool picture = cmd.ProcessorInfo && cmd.ProcessorInfo->OutPutType == 4;
      for (const auto& p : cmd.Parameter) {
        types[k] = p->DataType;
        if (p->DataType == kTextType) {
          const std::string text = resolvePath(StandardText(p->Value));
          texts[k] = TextArray(picture && k == kPictureFileParameter ? pictureFile(text) : text, kSource);
        } else {
          values[k] = ToVariant(p->Value);
        }
        ++k;
      }
    }

    const int32_t nIn = cmd.DSInput.Count();
    const int32_t nOut = cmd.DSOutput.Count();
    in.pinTable = checked(SafeArrayCreateVector(VT_I4, 0, static_cast<uint32_t>(2 * (nIn + nOut) + 2)));
    auto* table = static_cast<int32_t*>(in.pinTable->pvData);
    *table++ = nIn;
    *table++ = nOut;
    for (const knlDataStreams* side : {&cmd.DSInput, &cmd.DSOutput})
      for (const knlDataStream& s : *side) {
        *table++ = s.ID - 1;
        *table++ = s.DataType;
      }
  }
}

std::string zkNKernel::resolvePath(const std::string& text) const {
  const char* prefix = kernel_client::FilePrefix(text);
  // Only a prefix at the start followed by a single backslash marks a relative path; a drive,
  // a network path or a prefix elsewhere goes on unchanged.
  if (prefix == nullptr || text.size() < 9 || text[8] != '\\' ||
      (text.size() > 9 && text[9] == '\\'))
    return text;
  const std::string rest = zkCommon().StringCut(text, prefix, 0);
  if (prefix[0] == 'w') return prefix + projectPath_ + rest;
  const int32_t mask = prefix[1] == 'f' ? 0 : 16;
  for (const std::string& candidate : {rest, projectPath_ + rest, appPath_ + rest})
    if (FoundByName(candidate, mask)) return prefix + candidate;
  return prefix + rest;
}

std::string zkNKernel::pictureFile(const std::string& resolved) {
  const std::string prefix = "wfile://";
  if (resolved.size() <= prefix.size() || LowerAscii(resolved.substr(0, prefix.size())) != prefix)
    return resolved;
  // A name that is not absolute is the processor's to place.
  const std::filesystem::path wanted =
      std::filesystem::path(plat::nativePath(resolved.substr(prefix.size()))).lexically_normal();
  if (!wanted.is_absolute() || !wanted.has_filename()) return resolved;
  const bool writable = plat::canReplaceFile(wanted.string());
  if (writable && pictureFolders_->Take(wanted.parent_path().string())) return resolved;

  std::string folder = plat::writableRuntimeFolder();
  if (folder.empty()) {
    folder = plat::stateFolder();
    std::error_code ignored;  // a folder that cannot be made fails the check below
    std::filesystem::create_directories(folder, ignored);
  }
  const std::string own = folder + "/norvalis-" + std::to_string(::getpid()) + "-" + wanted.filename().string();
  if (!plat::canReplaceFile(own)) return resolved;
  const std::string note = Text(writable ? kTxtPictureFileInUse : kTxtPictureFileUnwritable, {own, wanted.string()});
  if (toldNotes_.insert(note).second) runNotes_.push_back(note);
  return prefix + own;
}

void zkNKernel::AddRunNote(std::string note) {
  if (!note.empty()) runNotes_.push_back(std::move(note));
}

void zkNKernel::loadFunctions() {
  librariesLoaded_ = true;
  const int32_t count = commands_->Count();
  for (int32_t i = 1; i <= count; ++i) {
    const knlCommand& cmd = *commands_->Item(i);
    if (cmd.Command != kCallProcessor) continue;
    if (!cmd.ProcessorInfo) raiseObjectNotSet("zkNKernel");
    procdb::zkFunction& f = *cmd.ProcessorInfo->Funktion();
    // Only a handle the port wrote is this preparation's load; a failed load keeps the
    // description's old handle but must not be released again.
    void* loaded = nullptr;
    CallInput& in = inputs_[static_cast<size_t>(i)];
    in.libraryPath = procPath_ + f.DLLName;
    f.lpFktPtr = port_.loadFunction(in.libraryPath, f.FKTname, loaded);
    if (loaded != nullptr) f.hModule = loaded;
    in.module = loaded;
  }
}

void zkNKernel::FreeLibraries() {
  librariesLoaded_ = false;
  if (!commands_) return;
  const int32_t count = std::min(commands_->Count(), static_cast<int32_t>(inputs_.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    void* module = std::exchange(inputs_[static_cast<size_t>(i)].module, nullptr);
    const knlCommand& cmd = *commands_->Item(i);
    if (cmd.Command == kCallProcessor && cmd.ProcessorInfo) {
      procdb::zkFunction& f = *cmd.ProcessorInfo->Funktion();
      f.hModule = nullptr;
      f.lpFktPtr = nullptr;
    }
    if (module != nullptr) port_.freeLibrary(module);
  }
}

void zkNKernel::InitKernel() {
  stop_ = false;
  runStart_ = plat::timeGetTime();
  port_.addClientWindow(m_EventForm.hWnd());
  port_.resetState();
  time_ = ReadFlag("Time");
  advProt_ = ReadFlag("AdvProt");
  port_.setSafety(safety_ != 0);
  HandOverFolders();
  if (procPath_.empty()) procPath_ = plat::programFolder() + "/";
  port_.setLanguage(language_);
  listener_->Initialized(0, {});
}

// --- the run --------------------------------------------------------------------------------------

// The program and project folders the processors of a run ask the kernel library for.
void zkNKernel::HandOverFolders() {
  if (!appPath_.empty()) port_.setAppPath(appPath_);
  if (!projectPath_.empty()) port_.setProjectPath(projectPath_);
}

bool zkNKernel::StopKernel() {
  stop_ = true;
  port_.sendMessage(kStopKernel, 0, 0);
  return false;
}

std::string zkNKernel::programFolder() const {
  return appPath_.empty() ? plat::programFolder() : appPath_;
}

void zkNKernel::doEvents() {
  // Bounded, so that a pump that keeps finding work cannot hold the run.
  for (int k = 0; k < 1000 && plat::pumpOneMessage(plat::PM_REMOVE); ++k) {
  }
}

bool zkNKernel::Start(bool fLoadScript) {
  if (running_ || !commands_) return false;
  // Every way out, a run-time error passed to the caller included, leaves the engine idle with
  // no library held.
  struct RunScope {
    zkNKernel& k;
    explicit RunScope(zkNKernel& kernel) : k(kernel) { k.running_ = true; }
    ~RunScope() {
      k.running_ = false;
      if (k.librariesLoaded_) k.FreeLibraries();
    }
  } scope(*this);
  position_ = 0;
  debug_ = ReadFlag("Debug");
  try {
    // Released by an earlier run: prepare the same commands again.
    if (!librariesLoaded_) prepare();
    const bool deletion = port_.offersStreamDeletion();
    stop_ = false;
    // The closing time line counts the seconds of this run, also of one that runs on the kernel
    // state of an earlier initialisation (a client's prepared run starts without one).
    runStart_ = plat::timeGetTime();
    if (fLoadScript) {
      InitKernel();
    } else {
      // A run on the state of an earlier initialisation (a client's prepared run): the end of the
      // run before freed the kernel library's texts and folders, or a failed run left its texts
      // there. Start from none and hand the folders over again (the client window stays).
      port_.freeState();
      HandOverFolders();
    }
    listener_->KernelStarted();
    listener_->RunProgress(0, {}, {});
    if (!runPasses(deletion)) return false;
    if (deletion) port_.deleteAll();
    finishRun(stop_);
    return true;
  } catch (...) {
    if (debug_) throw;
    return processorFailure(CurrentError().description);
  }
}

// The pass log goes beside the program; where that folder cannot be written (a program
// installed for every user) it goes into the user's state folder. A log that can be opened
// nowhere leaves the run without one: it never fails a run. It is the program's own file: a
// link, a folder or a pipe at its name is left as it is and named in the protocol.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> zkNKernel::openPassLog() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, &std::fclose);
  const auto openAt = [&](const std::string& file) {
    int fd = -1;
    if (const int refused = plat::openOwnFile(file, false, fd); refused != 0) {
      // A link, a folder or a pipe at the name is said; a folder that takes no file is not.
      if (refused == ELOOP || refused == EISDIR || refused == EINVAL || refused == EMLINK)
        AddRunNote(procdb::FileWriteError("zkNKernel", file, refused).description());
      return false;
    }
    log.reset(::fdopen(fd, "wb"));
    if (!log) ::close(fd);
    return log != nullptr;
  };
  if (openAt(programFolder() + "/_Mem.txt")) return log;
  const std::string state = plat::stateFolder();
  std::error_code ec;
  std::filesystem::create_directories(state, ec);
  openAt(state + "/_Mem.txt");
  return log;
}

bool zkNKernel::runPasses(bool deletion) {
  const auto log = openPassLog();
  const std::string header = Text(kTxtRunHeader, {script_->WorkspaceName});
  if (deletion) port_.deleteAll();
  uint32_t passes = 0;
  do {
    doEvents();
    port_.resetWarningCount();
    listener_->SetProtocoll(header, kProtocolText);
    for (const std::string& note : std::exchange(runNotes_, {})) listener_->RunNote(note);
    port_.selectFirstPin();
    const uint32_t passStart = plat::timeGetTime();
    const int32_t count = commands_->Count();
    for (int32_t i = 1; i <= count; ++i) {
      if (plat::pumpOneMessage(plat::PM_NOREMOVE)) doEvents();
      if (stop_) break;
      position_ = i;
      knlCommand& cmd = *commands_->Item(i);
      if (cmd.Command == kCallProcessor) {
        if (!callCommand(i, cmd)) return false;
      } else if (cmd.Command == kDeleteStream && deletion) {
        // A stream that cannot be freed does not stop the run. In continuous mode the next pass
        // writes the same stream again: its buffers stay for it.
        try {
          if (loop_)
            port_.emptyStream(cmd.DelDS - 1);
          else
            port_.deleteStream(cmd.DelDS - 1);
        } catch (...) {
        }
      }
    }
    listener_->RunProgress(100, {}, {});
    if (++passes % 10 == 0 && log)
      std::fprintf(log.get(), "%u:%u\r\n", static_cast<unsigned>(passes),
                   static_cast<unsigned>(plat::timeGetTime() - passStart));
  } while (!stop_ && loop_);
  return true;
}

bool zkNKernel::callCommand(int32_t position, knlCommand& cmd) {
  const int32_t count = commands_->Count();
  const auto percent = static_cast<int32_t>(std::nearbyint(static_cast<double>(position) / count * 100.0));
  listener_->RunProgress(percent, cmd.ProcName, {});
  uint32_t callStart = 0;
  if (advProt_) {
    listener_->AddProtocoll(Text(kTxtProcStarted, {cmd.ProcName}), kProtocolText);
    if (time_) callStart = plat::timeGetTime();
  }
  if (!cmd.ProcessorInfo) raiseObjectNotSet("zkNKernel");
  const procdb::zkFunction& f = *cmd.ProcessorInfo->Funktion();
  CallInput& in = inputs_[static_cast<size_t>(position)];
  port_.putData(in.params, in.pinTable);
  if (!port_.callFunction(f.lpFktPtr, in.libraryPath, f.FKTname)) return processorFailure({});

  std::string error;
  if (!RaiseOutputWindow(cmd, in, {}, error)) {
    port_.setError(error);
    return processorFailure({});
  }
  std::string text;
  if (port_.takeProtocol(text)) {
    if (!advProt_) listener_->AddProtocoll(cmd.ProcName + kCrLf, kProtocolText);
    listener_->AddProtocoll(text + kCrLf, kProtocolText);
  }
  if (port_.takeWarning(text))
    listener_->AddProtocoll(Text(kTxtWarning, {text, cmd.ProcName, f.DLLName}), kProtocolWarning);
  if (advProt_) {
    listener_->AddProtocoll(cmd.ProcName + GetResString(kTxtProcSucceeded), kProtocolText);
    listener_->AddProtocoll(
        time_ ? procdb::Insert(", |1 ms|n", {std::to_string(plat::timeGetTime() - callStart)}) : kCrLf,
        kProtocolText);
  }
  return true;
}

bool zkNKernel::RaiseOutputWindow(knlCommand& cmd, CallInput& input, const std::string& file,
                                  std::string& error) {
  if (!cmd.ProcessorInfo) return error.empty();
  const int32_t type = cmd.ProcessorInfo->OutPutType;
  if (type == 7) {
    listener_->ShowOutputWindow(7, cmd, {}, error);
  } else if ((type == 8 || type == 9) && error.empty()) {
    listener_->ShowOutputWindow(type, cmd, {}, error);
  } else if (type == 4 && error.empty()) {
    std::string picture = file;
    if (picture.empty()) {
      CallParameters now;
      if (!port_.getParameters(now)) return false;
      adoptParameters(input.params, now);
      // The fourth parameter names the picture file behind its "wfile://" prefix; a processor
      // without one shows no picture.
      const std::string named = textParameter(input.params, 3);
      std::string rest = named.size() > 8 ? named.substr(8) : std::string();
      if (rest.starts_with('\\')) rest = appPath_ + rest;
      picture = rest.empty() ? std::string() : zkFile().zkDir(rest, appPath_);
    }
    if (!picture.empty() && zkFile().CheckFile(picture, GetResString(kTxtProgramCaption), true)) {
      listener_->ShowOutputWindow(4, cmd, picture, error);
      if (deleteTempFile_) zkFile().zkKill(picture);
    }
  }
  return error.empty();
}

bool zkNKernel::RaisePictureOutput(const std::string& sFile, std::string& sError) {
  try {
    if (running_ && position_ >= 1 && position_ <= commands_->Count())
      RaiseOutputWindow(*commands_->Item(position_), inputs_[static_cast<size_t>(position_)], sFile,
                        sError);
  } catch (...) {
    if (sError.empty()) sError = CurrentError().description;
  }
  if (!sError.empty()) port_.addWarning(sError);
  return sError.empty();
}

bool zkNKernel::processorFailure(std::string ownError) {
  try {
    std::string text = std::move(ownError);
    if (text.empty() && (!port_.takeError(text) || text.empty())) text = GetResString(kTxtUnexpectedProcError);
    // Before the first command there is no command to name: that is an unexpected error.
    if (position_ < 1 || position_ > commands_->Count()) return unexpectedError();
    const knlCommand& cmd = *commands_->Item(position_);
    if (cmd.ProcessorInfo)
      text = Text(kTxtProcError, {text, cmd.ProcName, cmd.ProcessorInfo->Funktion()->DLLName});
    listener_->AddProtocoll(text, kProtocolError);
    listener_->KernelFinished(1, position_, 0);
    listener_->RunProgress(100, {}, {});
  } catch (...) {
    return unexpectedError();
  }
  FreeLibraries();
  return false;
}

bool zkNKernel::unexpectedError() {
  plat::messageBox(GetResString(kTxtUnexpectedProcErrorBox), GetResString(kTxtProgramCaption),
                   plat::MB_OK | plat::MB_ICONERROR);
  listener_->KernelFinished(2, position_, 0);
  listener_->RunProgress(100, {}, {});
  FreeLibraries();
  return false;
}

void zkNKernel::finishRun(bool stopped) {
  const int32_t warnings = port_.warningCount();
  listener_->AddProtocoll(Text(stopped ? kTxtRunStopped : kTxtRunNoErrors) +
                              Text(kTxtWarningCount, {std::to_string(warnings)}),
                          warnings > 0 ? kProtocolError : kProtocolText);
  if (time_) {
    const double seconds = (plat::timeGetTime() - runStart_) / 1000.0;
    listener_->AddProtocoll(procdb::Insert("|n|n|1, |2 s", {TimeOfDay(), zkValue(seconds).toText()}),
                            kProtocolText);
  }
  listener_->KernelFinished(0, 0, 0);
  port_.freeState();
  FreeLibraries();
}

// --- the message window's events ------------------------------------------------------------------

void zkNKernel::RESULT(int32_t wMsg, int32_t wParam, int32_t lParam) {
  listener_->RESULT(1, wMsg, wParam, lParam);
}

void zkNKernel::UPDATEPROTOCOL(int32_t, int32_t, int32_t) {
  std::string text;
  port_.takeProtocol(text);
  listener_->AddProtocoll(text, kProtocolText);
}

}  // namespace engine
