#pragma once
// brdScriptCheck: the checks a board must pass before it is compiled. Every finding is collected
// as one line ending in CR LF, in board order and, within a box, in the order availability,
// parameters, input pins, output pins:
//   no boxes                                 20002 "Keine Prozessoren im aktuellen Arbeitsbereich."
//   a box whose function the catalogue      20004 "<box>: Der Prozessor konnte nicht gefunden werden."
//     lacks (enabled or not)                20003 "<box> : Funktion in der Bibliothek konnte nicht
//                                                  gefunden werden: <library>, <function>"
//   an enabled box's file or folder         "<box> -> ..." (20008 to 20012), one line per box for
//     parameter                                  the last parameter in order that failed
//   a required pin of an enabled box not    20005 "<box>: InputPin <n> nicht belegt"
//     connected to an enabled box           20006 "<box>: OutputPin <n> nicht belegt"
// A disabled box whose function is available is not checked.
//
// File and folder parameters are the text parameters holding "rfile://", "wfile://", "rpath://"
// or "wpath://". For the check only (the box keeps its values) a name is resolved against the
// project folder (ProjPath) and, for files to read, the program folder (AppPath), then shown in
// lower case. "rfile://" alone or "wfile://" alone: not chosen (20008); a file to read that no
// search finds, wildcards allowed (20009); a file to write that exists read-only or as a folder
// (20010), except the file a picture output (view kind 4) names in its fourth parameter, which
// the run engine replaces by a file of the user's own where it cannot be written; "rpath://" or
// "wpath://" alone (20011); a folder to read that does not exist (20012).
// A run-time error inside a box's parameter check ends that check and still gives the box its
// line. Other run-time errors go to the caller.
#include <string>

#include "board/board.h"

namespace engine {

class brdScriptCheck {
 public:
  // True when nothing was found: ScriptError is then CR LF "keine Fehler" CR LF (text 20007).
  // False with the findings in ScriptError.
  bool CheckProcessors(const board::Board& board);

  std::string ScriptError;
};

}  // namespace engine
