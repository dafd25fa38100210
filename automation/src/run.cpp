#include <cmath>

#include "Ostrakit/zkCommon.h"
#include "Zentrov/Kernel.h"
#include "kernel_library.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "protocol.h"
#include "run_state.h"

namespace zentrov {

namespace {

constexpr const char* kApplication = "Norvalis2";

// To the nearest integer, halves to the even neighbour.
int32_t nearest(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The text of the exception being handled, empty when it carries none.
std::string currentErrorText() {
  try {
    throw;
  } catch (const plat::AutomationError& e) {
    return e.description();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

}  // namespace

void Kernel::RaiseProgress(int32_t value) {
  if (!events_.RunProgress) return;
  std::string sProc;
  zkValue vInfo{std::string()};
  events_.RunProgress(value, sProc, vInfo);
}

void Kernel::RaiseFinished(int32_t lError, int32_t lProcID) {
  if (!events_.KernelFinished) return;
  int32_t lParam = 0;
  events_.KernelFinished(lError, lProcID, lParam);
}

void Kernel::PumpMessages() {
  // Bounded, so that a pump that keeps finding work cannot hold the run.
  for (int k = 0; k < 1000 && plat::pumpOneMessage(plat::PM_REMOVE); ++k) {
  }
}

bool Kernel::Start(bool& fLoadScript) {
  // A handler that starts the run again while it pumps messages is refused.
  if (running_) return false;
  struct Idle {
    bool& running;
    ~Idle() { running = false; }
  } idle{running_ = true};
  m_sRunError.clear();

  g_fDebug() = zkCommon().ReadKeyF(kApplication, "Debug", false);
  const bool trap = !g_fDebug();
  RunState run;
  bool normal = false;
  try {
    normal = RunPasses(run, fLoadScript);
  } catch (...) {
    if (!trap) throw;
    // A run-time error: reported as a processor error, named by its own text (a view index
    // outside views the client changed since the load, a view without the member called, a
    // picture file that cannot be deleted).
    run.trapped = currentErrorText();
  }
  if (normal) return true;
  if (run.notLoaded) {
    RaiseFinished(1, 0);
    return false;
  }
  // Nothing but the result and the events leaves the run: a report that fails in its turn ends
  // in the global error.
  try {
    return ProcessorError(run);
  } catch (...) {
    if (!trap) throw;
    // The processor's own text, when the report failed only after taking it, says more.
    if (m_sRunError.empty()) m_sRunError = "Unerwarteter globaler Prozessorfehler!";
    plat::messageBox("Unerwarteter globaler Prozessorfehler!", "Norvalis - Hinweis", plat::MB_ICONHAND);
    RaiseFinished(2, run.item);
    return false;
  }
}

bool Kernel::RunPasses(RunState& run, bool fLoadScript) {
  m_fStop = false;
  if (events_.KernelStarted) events_.KernelStarted();
  RaiseProgress(0);
  if (fLoadScript) LoadScript();
  if (!m_fLoaded) {
    // The tables of a failed load are gone; a load that failed here has reported itself.
    run.notLoaded = true;
    const std::string noScript = zkCommon().Ins(kTxtNoScript, "\"" + m_sScript + "\"");
    m_sRunError = m_sLoadError.empty() ? noScript : m_sLoadError;
    if (!fLoadScript) {
      std::string text = noScript;
      ReportRunError(text);
    }
    return false;
  }
  // The views may have come after the load, or changed since: a view index that names none of
  // them ends the run before its first item, as the load would have refused it.
  if (run.itemError = ViewRefusalText(); !run.itemError.empty()) return false;
  const auto n = static_cast<int32_t>(m_Work.size());
  if (n == 0) RaiseSubscript();
  RaiseProgress(nearest(1.0 / n * 100));
  // A run that ended on an error left its streams in the kernel library; their matrices would
  // reach this run wherever it writes fewer into a stream of the same number. Every run starts
  // without them, as the workbench's runs do.
  if (m_fKernelLib) library_->deleteAll();
  // The kernel library's texts and paths as the load left them. A normal end frees both (vbFree),
  // so a further run of the same load gave its processors no program folder (the sample-set
  // reader then fails with "Der Norvalis-Pfad konnte nicht ermittelt werden."); a failed run
  // frees neither, so its last item's protocol text, warnings, console text and error were taken
  // by this run's first item and shown under that item's caption and processor. Every run frees
  // them and hands the load's program folder over again.
  library_->freeState();
  if (!m_sLoadAppPath.empty()) library_->setAppPath(m_sLoadAppPath);

  bool firstPass = true;
  do {
    library_->resetWarningCount();
    run.protocol = UsableView(m_Common.Protocol);
    if (run.protocol != nullptr) {
      if (m_fTime) m_lStartTime = plat::timeGetTime();
      if (m_fShowOutput)
        ProtocolWrite(run.protocol,
                      LineStart(*run.protocol) + "Workspace \"" + m_Common.Workspacename + "\" gestartet\r\n\r\n",
                      kWindowTextColour);
      // What the load found the script leaves out or changes, once per run, counted as the
      // processors' warnings are.
      if (firstPass)
        for (const std::string& said : m_LoadWarnings) {
          library_->addWarning(said);
          if (std::string w; library_->takeWarning(w))
            ProtocolWrite(run.protocol, "Warnung:\r\n" + w + "\r\nScript: " + m_sScript + "\r\n", kDarkRed);
        }
    }
    firstPass = false;
    PumpMessages();
    const auto last = static_cast<int32_t>(m_Work.size()) - 1;
    bool stopped = false;
    for (int32_t i = 0; i <= last && !stopped; ++i) {
      run.item = i;
      switch (RunItem(run, i)) {
        case ItemEnd::Failed:
          return false;
        case ItemEnd::Stop:
          stopped = true;
          break;
        case ItemEnd::Next:
          run.item = i + 1;
          break;
      }
    }
  } while (m_fLoop && !m_fStop);

  if (m_fKernelLib) library_->deleteAll();
  RaiseProgress(100);
  Summary(run);
  RaiseFinished(0, 0);
  library_->freeState();
  return true;
}

Kernel::ItemEnd Kernel::RunItem(RunState& run, int32_t i) {
  const zkCommon common;
  run.itemError.clear();
  // The errors counted before this item: it failed when it added to them.
  const int32_t errorsBefore = run.errorCount;
  library_->selectFirstPin();
  if (plat::pumpOneMessage(plat::PM_NOREMOVE)) PumpMessages();
  if (m_fStop) return ItemEnd::Stop;

  WorkItem& item = m_Work[static_cast<size_t>(i)];
  const bool advanced = m_fShowOutput && m_fAdvProt;
  if (common.ObjTest(run.protocol) && advanced) {
    ProtocolWrite(run.protocol, item.Caption + " gestartet\r\n", kWindowTextColour);
    if (m_fTime) run.itemStart = plat::timeGetTime();
    run.protocol->ZOrder(0);
  }
  library_->putRecord(item.Par.Record(), item.Pins);

  if (item.lFkt < 0 || static_cast<size_t>(item.lFkt) >= m_Fkt.size()) RaiseSubscript();
  FktEntry& entry = m_Fkt[static_cast<size_t>(item.lFkt)];
  if (item.NWatch != -1) {
    ViewStep(run, item.NWatch, true);
  } else if (item.TxtOut != -1) {
    ViewStep(run, item.TxtOut, false);
  } else if (item.Chart != -1) {
    ViewStep(run, item.Chart, false);
  } else {
    bool ok;
    if (entry.sLib.empty())
      ok = CallComFkt(entry.oCom, entry.sFkt);
    else if (m_fKernelLib)
      ok = CallFnPtr(entry);
    else
      ok = library_->callByName(entry.sLib, entry.sFkt);
    if (!ok) return ItemEnd::Failed;
  }

  if (item.GraficOut > -1 && !PictureStep(run, item)) return ItemEnd::Failed;

  if (common.ObjTest(run.protocol)) {
    if (std::string s; library_->takeProtocol(s)) {
      if (!advanced) ProtocolWrite(run.protocol, item.Caption + "\r\n", kWindowTextColour);
      ProtocolWrite(run.protocol, s + "\r\n", kWindowTextColour);
    }
    if (std::string w; library_->takeWarning(w)) {
      const std::string library = entry.sLib.empty() ? std::string("ActivX-Dll") : entry.sLib;
      ProtocolWrite(run.protocol,
                    "Warnung:\r\n" + w + "\r\nProzessor: " + item.Caption + "; Prozessorbibliothek: " + library + "\r\n",
                    kDarkRed);
    }
    if (advanced) {
      // The item's own outcome: an error of an earlier item does not make this one fail.
      const bool failed = run.errorCount > errorsBefore;
      const uint32_t colour = failed ? kDarkRed : kWindowTextColour;
      ProtocolWrite(run.protocol, item.Caption + (failed ? " gescheitert" : " erfolgreich"), colour);
      ProtocolWrite(run.protocol,
                    m_fTime ? ", " + std::to_string(plat::timeGetTime() - run.itemStart) + " ms\r\n" : std::string("\r\n"),
                    colour);
    }
    run.protocol->ZOrder(0);
    ProtocolWrite(run.protocol, "", kWindowTextColour);
  }

  if (item.TextOut > -1) ConsoleStep(item.TextOut);

  const auto n = static_cast<int32_t>(m_Work.size());
  if (m_hWndClient != nullptr) {
    // A script of one item is done after its only item.
    const int32_t percent = n > 1 ? nearest(static_cast<double>(i) * 100 / (n - 1)) : 100;
    plat::SendMessage(m_hWndClient, WM_RUNPROGRESS, static_cast<WPARAM>(percent), 0);
    PumpMessages();
  }
  RaiseProgress(nearest(static_cast<double>(i + 1) / n * 100));
  if (m_fKernelLib) DeleteWorkStreams(i);
  return ItemEnd::Next;
}

void Kernel::Summary(RunState& run) {
  if (!zkCommon().ObjTest(run.protocol)) return;
  if (m_fShowOutput) {
    const int32_t warnings = library_->warningCount();
    const std::string result = run.errorFlag ? std::to_string(run.errorCount) + " Fehler"
                               : m_fStop     ? std::string("Ausführung durch Benutzer abgebrochen")
                                             : std::string("0 Fehler");
    ProtocolWrite(run.protocol, "\r\n" + result + ", " + std::to_string(warnings) + " Warnung(en)",
                  warnings > 0 || run.errorFlag ? kDarkRed : kWindowTextColour);
  }
  if (m_fTime)
    ProtocolWrite(run.protocol,
                  "\r\n\r\n" + TimeOfDay() + ", " + Seconds(plat::timeGetTime() - m_lStartTime) + " s",
                  kWindowTextColour);
  if (m_fShowOutput) {
    run.protocol->ZOrder(0);
    ProtocolWrite(run.protocol, "", kWindowTextColour);
  }
}

bool Kernel::ProcessorError(RunState& run) {
  std::string text = run.itemError;
  if (text.empty()) {
    std::string error;
    text = library_->takeError(error) ? error
           : run.trapped.empty()      ? std::string("Unerwarteter Prozessorfehler")
                                      : run.trapped;
    // An error after the last item (the summary) names no item.
    const bool inItem = run.item >= 0 && static_cast<size_t>(run.item) < m_Work.size();
    const WorkItem* item = inItem ? &m_Work[static_cast<size_t>(run.item)] : nullptr;
    if (item != nullptr && item->lFkt >= 0 && static_cast<size_t>(item->lFkt) < m_Fkt.size()) {
      const FktEntry& entry = m_Fkt[static_cast<size_t>(item->lFkt)];
      text += "\r\nProzessor: " + item->Caption + "; Prozessorbibliothek: " +
              (entry.sLib.empty() ? std::string("ActivX-Dll") : entry.sLib);
    }
  }
  m_sRunError = text;
  ReportRunError(text);
  RaiseFinished(1, run.item);
  return false;
}

}  // namespace zentrov
