#pragma once
// brdScriptCode: the board compiler. It turns the board's boxes and connections into a kernel
// script: one call command per box that takes part, in an order in which every box follows the
// boxes that feed it, with numbered data streams between them, and after each call a delete
// command for every stream whose last reader that call is.
//
// Streams. A stream exists for each output pin connected to at least one enabled box; every
// connection leaving that pin carries it. Streams are numbered producer by producer in execution
// order, each producer's pins in pin order. A stream whose source box is disabled has no producer
// and number 0; its reader still gets a delete command after it, with DelDS 0.
//
// Order. Streams are sorted so that none comes after a stream it feeds; the producers (enabled
// boxes writing a stream) follow that order. Each producer is followed directly by the boxes that
// write no stream and read one of its streams (and no stream of a later producer), grouped by the
// lowest of its output pins they read, groups from its highest output pin to its lowest, in
// ascending board order within a group. Disabled boxes, and enabled boxes that neither write a
// stream nor read a producer's stream, get no call. The order is the one this step-by-step
// algorithm gives, not any topological order.
//
// Each call command carries the box's parameters (names and types from the description, values
// from the box), its display name and box number, and one stream reference per pin: the element
// type of the first connection at the pin (4, double, without one) and the stream number (0 for
// none). After a compile the pins' StreamID hold the script's stream numbers, the connections'
// their stream indices.
//
// Compile raises nothing: a failed check, a cycle or any other error gives false with the reason
// in ScriptError; an error of the last kind is also shown in the common error message box (text
// 2498) naming "brdScriptCode::Compile". After every compile that succeeds, the command list is
// written as kernel script text (zkr_file.h) to the board's ScriptFile when it names one; a failure
// of that write leaves the file that was there as it was, changes nothing in the compile's result,
// and is kept in ScriptWarning for the caller to say. A compile that fails writes nothing: the
// file stays byte for byte, and what was found is in ScriptError only.
#include <memory>
#include <string>

#include "board/board.h"
#include "engine/check.h"
#include "engine/script.h"

namespace engine {

class brdScriptCode {
 public:
  brdScriptCode();

  // Hands Script a new command list built from the board (a failed compile leaves it empty) and
  // sets the script's WorkspaceName to the board file's name with extension. The list handed out
  // before is left as it was, so a run that holds it is not touched by a compile meanwhile.
  bool Compile(board::Board& board);
  // True when the board's streams form a cycle (ScriptError then holds text 20013); false with
  // ScriptError empty otherwise. Leaves stream indices, not numbers, in the pins' StreamID.
  // Errors go to the caller.
  bool FindLoops(board::Board& board);

  // The one script of this compiler; every compile gives it a new command list.
  const std::shared_ptr<knlScript>& Script() const { return script_; }
  const std::shared_ptr<knlCommands>& Commands() const { return script_->Commands(); }
  brdScriptCheck& Check() { return check_; }

  std::string ScriptError;
  // Why the last compile's kernel script text could not be written to the board's ScriptFile
  // (the file and the cause, zkFile::WriteFailure); empty when it was written or none was asked.
  std::string ScriptWarning;

 private:
  bool compileSteps(board::Board& board);

  std::shared_ptr<knlScript> script_;
  brdScriptCheck check_;
};

}  // namespace engine
