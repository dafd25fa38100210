// What a run has to say for its whole length. Every pass of a run replaces the protocol pane's
// text with its own protocol, so a note said once (the engine's notes, F7's compile result, the
// note that edits wait for the next start, an output stopped by Stop current processor) would be
// gone with the next pass. The main window keeps the notes of the run going in the pane's line of
// notes, above the text, and says each in the text (and the workspace log) when it comes.
#include <algorithm>
#include <utility>

#include "engine/run.h"
#include "mainwin/main_window.h"
#include "mainwin/own_texts.h"

namespace mainwin {

void MainWindow::beginRun(bool fLoop) {
  kernelRunning_ = true;
  loopRun_ = fLoop;
  runPass_ = 0;
  stopRequested_ = false;
  stopCurProcPass_ = 0;
  stopNotePending_ = false;
  changeNoteInPane_ = false;
  clearRunNotes();
}

bool MainWindow::StopCurProcRequested() const {
  return stopCurProcPass_ != 0 && stopCurProcPass_ == std::max(runPass_, 1);
}

int32_t MainWindow::LoopPass() const { return kernelRunning_ && loopRun_ ? std::max(runPass_, 1) : 0; }

void MainWindow::OutputStopped() {
  // The warning that names the stopped output comes with the call's warnings, after its return.
  stopNotePending_ = true;
}

void MainWindow::RunNote(const std::string& sStr) {
  keepRunNote(NoteKind::Engine, sStr, engine::kProtocolWarning);
  AddProtocoll(sStr, engine::kProtocolWarning);
}

void MainWindow::sayChangeRunsAtNextStart() {
  if (!runHoldsScript_) return;
  const std::string note = OwnText(kTxtChangeRunsAtNextStart) + "\r\n";
  keepRunNote(NoteKind::Change, note, engine::kProtocolWarning);
  // Said where the user looks, once after every clearing of the pane.
  if (!std::exchange(changeNoteInPane_, true)) appendProtocol(note, engine::kProtocolWarning);
}

void MainWindow::keepRunNote(NoteKind kind, std::string text, int32_t type) {
  const auto kept = std::find_if(runNotes_.begin(), runNotes_.end(), [kind](const KeptNote& n) { return n.kind == kind; });
  const bool replaced = kind == NoteKind::CompileLog || kind == NoteKind::CompileWarning || kind == NoteKind::OutputStopped;
  if (replaced && kept != runNotes_.end()) {
    // The newest result stands, in the place of the one before.
    if (text.empty()) runNotes_.erase(kept);
    else kept->text = std::move(text);
  } else if (!text.empty() && (kind != NoteKind::Change || kept == runNotes_.end())) {
    runNotes_.push_back({kind, std::move(text), type});
  }
  showRunNotes();
}

void MainWindow::clearRunNotes() {
  runNotes_.clear();
  showRunNotes();
}

void MainWindow::showRunNotes() {
  std::vector<ProtocolTextBox::Note> notes;
  for (const KeptNote& note : runNotes_)
    notes.push_back({QString::fromStdString(note.text), note.type == engine::kProtocolWarning});
  txtOut_->SetNotes(notes);
}

}  // namespace mainwin
