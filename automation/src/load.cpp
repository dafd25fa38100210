#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkIniFile.h"
#include "Zentrov/Kernel.h"
#include "Zentrov/knlScriptOld.h"
#include "hidden_window.h"
#include "kernel_library.h"
#include "platform/paths.h"
#include "script_text.h"

namespace zentrov {

namespace {

constexpr const char* kApplication = "Norvalis2";
// The key of [Common] in which the board control's script writer says what it left out.
constexpr const char* kWriterWarning = "Warning";

bool isOutputProcessor(const std::string& fkt) { return fkt == "TxtOut" || fkt == "NWatch" || fkt == "Chart"; }

bool endsWithDll(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".dll";
}

// Why the reader refused the script: the section and key, and the value found there.
std::string refusalText(const std::string& script, const knlScriptOld::Refusal& refusal) {
  std::string text = "Das Script \"" + script + "\" kann nicht gelesen werden.";
  if (refusal.section.empty()) return text;
  text += " Abschnitt [" + refusal.section + "]: ";
  if (refusal.key.empty()) return text + refusal.reason;
  // A key without a value: missing, or what the reason says of it.
  if (refusal.value.empty())
    return text + "der Schlüssel \"" + refusal.key + "\" " + (refusal.reason.empty() ? "fehlt." : refusal.reason);
  else
    text += "ungültiger Wert \"" + refusal.value + "\" im Schlüssel \"" + refusal.key + "\".";
  return refusal.reason.empty() ? text : text + " " + refusal.reason;
}

// Why what stands under a script's name is no file (" ist keine Datei, sondern ein Ordner.");
// none for a file, or when nothing stands there. Only a file is read: a named pipe without a
// writer would hold the load for ever, and a device gives what it gives.
std::optional<std::string> notAFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(plat::nativePath(path).c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  const char* what = S_ISDIR(st.st_mode)                          ? "ein Ordner"
                     : S_ISFIFO(st.st_mode)                       ? "eine benannte Pipe"
                     : S_ISSOCK(st.st_mode)                       ? "ein Socket"
                     : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "ein Gerät"
                                                                  : nullptr;
  return what != nullptr ? std::string(" ist keine Datei, sondern ") + what + "." : std::string(" ist keine Datei.");
}

// A script has no blocks: a section inside another one is not found where the run looks for it,
// so its processor would be reported missing. The first such section, named with the one that
// holds it.
std::optional<knlScriptOld::Refusal> blockRefusal(zkIniFile& ini) {
  for (const zkIniSection& section : ini.Section())
    for (const zkIniSection& inner : section.Section())
      return knlScriptOld::Refusal{section.Name, {}, {},
                                   "Der Abschnitt [" + inner.Name +
                                       "] steht in einem Block; ein Script hat keine Blöcke."};
  return std::nullopt;
}

// The first view index of the script that names no element of the client's views (the protocol
// view's, or an output view's other than none).
std::optional<knlScriptOld::Refusal> viewRefusal(const ViewArray& views, const CommonInfo& common,
                                                 const std::vector<WorkItem>& work, zkIniFile& ini) {
  const auto count = static_cast<int64_t>(views.size());
  const std::string given = count == 0 ? std::string("Es wurden keine Ansichten übergeben.")
                                       : "Übergeben wurden die Ansichten 0 bis " + std::to_string(count - 1) + ".";
  const auto refusal = [&](const std::string& section, const std::string& key) {
    return knlScriptOld::Refusal{section, key, ini[section][key].Value(), given};
  };
  if (common.Protocol < 0 || common.Protocol >= count) return refusal("Common", "Protocol");
  for (size_t i = 0; i < work.size(); ++i) {
    const WorkItem& item = work[i];
    // -1 is no view; the picture and console views take any negative index as none.
    for (const auto& [key, index, anyNegative] :
         {std::tuple{"NWatch", item.NWatch, false}, std::tuple{"TxtOut", item.TxtOut, false},
          std::tuple{"Chart", item.Chart, false}, std::tuple{"GraficOut", item.GraficOut, true},
          std::tuple{"TextOut", item.TextOut, true}}) {
      const bool none = anyNegative ? index < 0 : index == -1;
      if (!none && (index < 0 || index >= count)) return refusal("Work" + std::to_string(i), key);
    }
  }
  return std::nullopt;
}

// Reads [Common] of a script refused for its blocks, only to learn the protocol view its failure
// goes to. A [Common] that is damaged too names no view; the refusal already worded stays the
// one reported, and the load does not end in an error of its own.
void readProtocolView(CommonInfo& common, zkIniFile& ini) {
  try {
    knlScriptOld::ReadCommon(common, ini);
  } catch (const std::exception&) {
  }
}

// A line that makes a block, where the block refusal found no section inside one: a "}" at the top
// ends the reading there, a "{" takes the lines up to its "}" out of their section.
std::optional<std::string> braceRefusal(const std::string& bytes) {
  const std::optional<BraceLine> brace = FirstBraceLine(bytes);
  if (!brace) return std::nullopt;
  return "Zeile " + std::to_string(brace->number) + " \"" + brace->text + "\" " +
         (brace->opens ? "öffnet" : "schließt") + " einen Block; ein Script hat keine Blöcke.";
}

// The first line before the first section that is no comment (";"), as the file holds it; none
// when there is none. The ini reader keeps such a line outside every section, where the run never
// looks for it.
std::optional<std::string> lineBeforeFirstSection(zkIniFile& ini) {
  for (const zkIniParameter& key : ini.Parameter())
    if (key.FoundInFile && !key.Name.starts_with(';'))
      return key.Value().empty() ? key.Name : key.Name + " = " + key.Value();
  return std::nullopt;
}

// What the run needs of [Common] before anything else is read: the section, and in it the
// protocol view's index. Without [Common], a line before the first section is most likely the
// damaged section line that left its keys outside their section, and it is named; beside a
// [Common] such a line is passed over, as the ini reader passes it over (the load says so).
std::optional<std::string> commonRefusal(const std::string& script, zkIniFile& ini) {
  if (!ini.Section().Exists("Common") || !ini["Common"].FoundInFile) {
    if (const std::optional<std::string> line = lineBeforeFirstSection(ini))
      return "Das Script \"" + script + "\" kann nicht gelesen werden. Die Zeile \"" + *line +
             "\" steht vor dem ersten Abschnitt; ein Script beginnt mit dem Abschnitt [Common].";
    return "Das Script \"" + script + "\" kann nicht gelesen werden. Der Abschnitt [Common] fehlt.";
  }
  zkIniSection& common = ini["Common"];
  if (!common.Parameter().Exists("Protocol") || !common["Protocol"].FoundInFile)
    return refusalText(script, {"Common", "Protocol", {}, {}});
  const std::string protocol = common["Protocol"].Value();
  if (protocol.empty()) return refusalText(script, {"Common", "Protocol", {}, "ist leer."});
  // No view has a negative index.
  if (protocol.front() == '-') return refusalText(script, {"Common", "Protocol", protocol, {}});
  return std::nullopt;
}

// The file's bytes, or none when it cannot be read (the ini reader then says why).
std::optional<std::string> fileBytes(const std::string& path) {
  std::ifstream in(plat::nativePath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::string Kernel::LoadScript() {
  std::string err;
  m_fStop = false;
  m_fLoaded = false;
  m_sLoadError.clear();
  m_LoadWarnings.clear();
  // Every load, a reload by Start as well, gives the previous load's libraries back first, so a
  // library holds no more than one load reference per Kernel.
  if (m_fKernelLib) FreeLibraries();
  m_fKernelLib = library_->offersStreamDeletion();

  const zkFile file;
  const std::string found = file.zkDir(m_sScript, g_sDir());
  const auto fail = [&] {
    m_sLoadError = err;
    // A script may name a protocol view the client did not hand over: the outcome then goes to
    // Initialized alone.
    ReportRunError(err);
    int32_t lError = 1;
    if (events_.Initialized) events_.Initialized(lError, err);
    return err;
  };
  // A folder is no file to be found; what stands there is named all the same.
  const std::string standing = found.empty() ? file.zkDir2(m_sScript, g_sDir(), plat::FILE_ATTRIBUTE_DIRECTORY) : found;
  if (const std::optional<std::string> why = notAFile(standing)) {
    err = "Das Script \"" + m_sScript + "\" kann nicht gelesen werden. \"" + standing + "\"" + *why;
    return fail();
  }
  if (found.empty()) {
    err = "Das Script \"" + m_sScript + "\" ist konnte nicht gefunden werden.";
    return fail();
  }
  m_oIni = std::make_unique<zkIniFile>();
  // A file that is no script text (a NUL byte, bytes not of the form its mark says, nothing in
  // it) is named as such; the ini reader would give it no sections.
  const std::optional<std::string> bytes = fileBytes(found);
  ScriptText text;
  if (bytes) text = ScriptTextOf(*bytes);
  if (!text.refusal.empty()) {
    err = "Das Script \"" + m_sScript + "\" kann nicht gelesen werden. " + text.refusal;
    return fail();
  }
  // A script that is found but cannot be read (no read permission, blocks nested deeper than a
  // settings file may have) is a failed load like any other: reported through Initialized and
  // the protocol view with its cause, not raised past them to the caller of Script.
  try {
    if (bytes) {
      m_oIni->FileName = found;
      m_oIni->LoadText(text.bytes);
    } else {
      m_oIni->Load(found);
    }
  } catch (const std::exception& e) {
    if (g_fDebug()) throw;
    err = "Das Script \"" + m_sScript + "\" kann nicht gelesen werden. " + e.what();
    return fail();
  }
  m_lStartTime = plat::timeGetTime();

  // A script has no blocks: a section inside another one is not found where the run looks for
  // it, and the lines after a "}" at the top are not read at all. The protocol view is named
  // before the block, so the failure reaches it.
  if (const std::optional<knlScriptOld::Refusal> refused = blockRefusal(*m_oIni)) {
    err = refusalText(m_sScript, *refused);
    readProtocolView(m_Common, *m_oIni);
    return fail();
  }
  if (const std::optional<std::string> why = braceRefusal(text.bytes)) {
    err = "Das Script \"" + m_sScript + "\" kann nicht gelesen werden. " + *why;
    readProtocolView(m_Common, *m_oIni);
    return fail();
  }
  // A section met twice is one section with the keys of both, and a key given again keeps its
  // last value, as the ini reader merged them; a value that changes so is said in the run.
  if (std::string changed = ChangedKeysWarning(ChangedKeys(text.bytes)); !changed.empty())
    m_LoadWarnings.push_back(std::move(changed));
  if (const std::optional<std::string> why = commonRefusal(m_sScript, *m_oIni)) {
    err = *why;
    return fail();
  }
  if (const std::optional<std::string> line = lineBeforeFirstSection(*m_oIni))
    m_LoadWarnings.push_back("Die Zeile \"" + *line + "\" steht vor dem ersten Abschnitt und wird nicht gelesen.");
  // What the script's writer left out of it and said in its [Common] (boxes that no input
  // processor reaches) is said in the run as well.
  if (zkIniSection& common = (*m_oIni)["Common"]; common.Parameter().Exists(kWriterWarning))
    if (const std::string said = common[kWriterWarning].Value(); !said.empty()) m_LoadWarnings.push_back(said);
  if (!CheckProcessors(err)) {
    // Read all the same, so that the failure reaches the script's protocol view.
    knlScriptOld::ReadScript(m_Work, m_Common, *m_oIni);
    return fail();
  }

  library_->addClientWindow(m_EventForm->hWnd());
  library_->resetState();
  const zkCommon common;
  m_fTime = common.ReadKeyF(kApplication, "Time", false);
  m_fAdvProt = common.ReadKeyF(kApplication, "AdvProt", false);
  library_->setSafety(m_lSafety != 0);
  m_sLoadAppPath = g_sDir();
  if (!m_sLoadAppPath.empty()) library_->setAppPath(m_sLoadAppPath);
  library_->setLanguage(m_lLanguage);

  // A single or double that is no number in the writers' forms reads as its leading number, or
  // 0, as the kernel always read it; the run says so.
  std::vector<std::string> read;
  if (knlScriptOld::Refusal refusal; !knlScriptOld::ReadScript(m_Work, m_Common, *m_oIni, &refusal, &read)) {
    err = refusalText(m_sScript, refusal);
    return fail();
  }
  m_LoadWarnings.insert(m_LoadWarnings.end(), read.begin(), read.end());
  // A view index that names none of the client's views would fail only in the run. A client that
  // hands its views over after the load has them checked by the run.
  if (!m_oView.empty() && !(err = ViewRefusalText()).empty()) return fail();
  if (m_fKernelLib && !LoadLibraries(err)) return fail();

  m_fLoaded = true;
  int32_t lError = 0;
  if (events_.Initialized) events_.Initialized(lError, err);
  return err;
}

bool Kernel::CheckProcessors(std::string& sErr) {
  bool result = true;
  // One line per processor that is missing, under one heading.
  const auto missing = [&](const std::string& line) {
    if (sErr.empty()) sErr = "Bitte überprüfen Sie Ihre Prozessorbibliotheken. Folgende Prozessoren fehlen:";
    sErr += "\r\nProzessor: " + line;
    result = false;
  };
  const auto check = [&] {
    zkIniFile& ini = *m_oIni;
    std::vector<std::string> names{""};
    // The [Run] keys are the work items 0 to n-1: each of them is there and names a processor.
    const int32_t n = ini["Run"].Parameter().Count();
    for (int32_t i = 0; i < n; ++i) {
      const std::string key = std::to_string(i);
      const std::string name = ini["Run"][key].Value("");
      if (name.empty()) {
        sErr = refusalText(m_sScript, {"Run", key, {}, {}});
        return false;
      }
      m_Work.resize(static_cast<size_t>(i) + 1);
      WorkItem& item = m_Work[static_cast<size_t>(i)];
      const auto it = std::find(names.begin(), names.end(), name);
      if (it != names.end()) {
        item.lFkt = static_cast<int32_t>(it - names.begin());
      } else if (i == 0) {
        names[0] = name;
        item.lFkt = 0;
      } else {
        names.push_back(name);
        item.lFkt = static_cast<int32_t>(names.size()) - 1;
      }
    }
    if (n == 0) {
      // A script without work items names no processor to check.
      sErr = refusalText(m_sScript, {"Run", "0", "", {}});
      return false;
    }

    // A processor that is not where the run looks for it is no missing library: the script is
    // damaged, and the damage is named (a [Run] value that names no section, a section that
    // names no function or neither library nor ProgID).
    for (size_t k = 0; k < names.size(); ++k) {
      if (ini.Section().Exists(names[k]) && ini[names[k]].FoundInFile) {
        zkIniSection& section = ini[names[k]];
        if (section["DLL_FktName"].Value().empty()) {
          sErr = refusalText(m_sScript, {names[k], "DLL_FktName", {}, {}});
          return false;
        }
        if (section["Lib"].Value().empty() && section["Com"].Value().empty()) {
          sErr = refusalText(m_sScript, {names[k], "Lib", {}, "und der Schlüssel \"Com\" fehlen."});
          return false;
        }
        continue;
      }
      for (int32_t i = 0; i < n; ++i)
        if (const std::string key = std::to_string(i); ini["Run"][key].Value() == names[k]) {
          sErr = refusalText(m_sScript, {"Run", key, names[k], "Der Abschnitt [" + names[k] + "] fehlt."});
          return false;
        }
    }

    m_Fkt.clear();
    m_Fkt.resize(names.size());
    const zkFile file;
    for (size_t k = 0; k < names.size(); ++k) {
      FktEntry& entry = m_Fkt[k];
      zkIniSection& section = ini[names[k]];
      entry.sFkt = section["DLL_FktName"].Value("");
      std::string library = section["Lib"].Value("");
      if (!library.empty()) {
        entry.sLib = file.zkDir(m_sProcPath + library, m_sAppPath);
        // Processor libraries named as on the system they were written for are found as .so.
        if (entry.sLib.empty() && endsWithDll(library))
          entry.sLib = file.zkDir(m_sProcPath + library.substr(0, library.size() - 4) + ".so", m_sAppPath);
        if (isOutputProcessor(entry.sFkt)) continue;
        if (!library_->checkLibFn(entry.sLib, entry.sFkt))
          missing(entry.sFkt + "; Prozessorbibliothek: " + entry.sLib);
      } else {
        std::string progId = section["Com"].Value("");
        if (!CheckComDll(progId, entry.oCom)) missing(entry.sFkt + "; ProgID: " + progId);
      }
    }
    return result;
  };
  if (g_fDebug()) return check();
  try {
    return check();
  } catch (const std::exception& e) {
    if (!sErr.empty()) sErr += "\r\n";
    sErr += std::string("Die Prozessoren des Scripts konnten nicht geprüft werden: ") + e.what();
    return false;
  }
}

std::string Kernel::ViewRefusalText() {
  const std::optional<knlScriptOld::Refusal> refusal = viewRefusal(m_oView, m_Common, m_Work, *m_oIni);
  return refusal ? refusalText(m_sScript, *refusal) : std::string();
}

bool Kernel::LoadLibraries(std::string& sErr) {
  const zkCommon common;
  for (FktEntry& entry : m_Fkt) {
    // ActiveX entries have no library; the run calls them by ProgID instead.
    if (entry.sLib.empty() && entry.oCom) continue;
    void* module = entry.hModule;
    entry.lpFktPtr = reinterpret_cast<zkProcFn>(library_->loadFunction(entry.sLib, entry.sFkt, module));
    entry.hModule = module;
    if (entry.lpFktPtr == nullptr) {
      if (entry.hModule == nullptr)
        sErr = common.Ins("Die Biliothek |1 konnte nicht geladen werden!", entry.sLib);
      else
        sErr = common.Ins("Die Funktion |1 konnte nicht in der Biliothek |2 gefunden werden!", entry.sFkt, entry.sLib);
      return false;
    }
  }
  return true;
}

void Kernel::FreeLibraries() {
  for (FktEntry& entry : m_Fkt)
    if (entry.hModule != nullptr) {
      library_->freeLibrary(entry.hModule);
      entry.hModule = nullptr;
    }
  // No address into a freed library stays behind: the tables go with the libraries, and only a
  // load that succeeds fills them again.
  m_Fkt.assign(1, FktEntry{});
  m_Work.clear();
  m_fLoaded = false;
}

}  // namespace zentrov
