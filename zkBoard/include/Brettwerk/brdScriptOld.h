#pragma once
// brdScriptOld: the board control's writer of the ini-like kernel script (".zkr") that the
// automation kernel runs without the workbench, and the board check and run order it rests on.
//
// One instance serves one board; it reads the board (boxes, pins, connections, AppPath,
// FileName and the catalogue in ProcessorDatabase) and never changes it. Its members are the
// module's state: RunOrder and the error text hold the results of the last check, order or
// write until the next one.
//
// The script file, as written:
//   [Common]        Protocol = 1, Workspacename = the workspace's file name or "Project", and
//                   Warning = what the script leaves out (the enabled boxes that no input
//                   processor reaches) when it leaves any out
//   [Run]           0 .. n-1 = function ID of work item i (work items in run order)
//   [Work<i>]       PinIn<k> / PinOut<k> = stream number or -1, TIn<k> / TOut<k> = zkType code,
//                   the output keys of the box's output kind (TextOut, GraficOut, NWatch, TxtOut,
//                   Chart = view index; view 1 is the protocol), Caption = display name
//   [Memory]        stream s = last work item that reads it (-1: none)
//   [<function ID>] Lib (or COM) = library or class, DLL_FktName = compute function; once per item
//   [TParameter<i>] k = type code of parameter k+1 (0 byte .. 4 double, 5 text)
//   [Parameter<i>]  k = value of parameter k+1 as text
// Every line is "key = value" or "[section]", ended by CR LF, in Windows-1252. Numbers are
// written in the C locale (decimal point). File and folder parameters ("Rfile://", "Wfile://",
// "Rpath://", "Wpath://" followed by a path) below the program folder are written relative to
// it: the prefix, a backslash and the rest of the path with backslashes.
//
// Errors. Board and order findings are reported through the results and the error text. Hard
// failures of a write raise plat::AutomationError: 1001 "Compilerfehler 1001: Nicht alle
// Verknüpfungen konnten aufgelöst werden" (a required input pin without a stream), 1002 (the
// same for a required output pin), 5 (a character that Windows-1252 cannot hold, a line break, a
// blank or tab at either end of a value, which the reader would trim), 75 (the script
// file cannot be written; the text names the file and the cause, zkFile::WriteFailure) and 91 (a
// work item's processor is no longer in the catalogue). The script is built whole before it
// replaces the file (plat::FileReplacement), so a refused or failed write leaves an existing
// script byte for byte and makes no new one, nor the folders of its path.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"

namespace brettwerk {

// Numbers of the write's hard failures.
constexpr int32_t kErrUnresolvedInput = 1001;
constexpr int32_t kErrUnresolvedOutput = 1002;

// The data type at a pin: the DataType of the first connection (in list order) that ends at
// input pin `pin` (starts at output pin `pin`) of box `box`; without one, 0 when `connectedOnly`
// and 4 otherwise.
int32_t GetInPinType(const board::Board& board, int32_t box, int32_t pin, bool connectedOnly);
int32_t GetOutPinType(const board::Board& board, int32_t box, int32_t pin, bool connectedOnly);

// A file or folder parameter made absolute where it names something below the program folder
// (board.AppPath). "Rfile://" or "Wfile://" anywhere in a longer value (case ignored): the
// prefix is cut out and the rest is looked up as a file (a rest with one leading backslash is
// taken below the program folder); the result is the prefix and the file found, or the value
// unchanged when there is none. "Rpath://" or "Wpath://": a rest with one leading backslash gets
// the program folder in front; when that folder exists, the result is the prefix and it. Any
// other value comes back unchanged.
std::string ResolveParamPath(const board::Board& board, const std::string& value);

class brdScriptOld {
 public:
  explicit brdScriptOld(const board::Board& board);

  // --- writing ---------------------------------------------------------------------------------
  // Writes the board as a script to `path`, replacing the file once the script is complete (its
  // folder is created then, a read-only file made writable; a folder made for a script that
  // could not be written is removed again). The error text starts anew with the
  // time stamp and CR LF. False, with the file left as it was, when the board check (not full)
  // or the run order fails; the reasons are in the error text. True when the script was
  // written. Enabled boxes that no input processor reaches (a loop that none leads into, and
  // what hangs behind it) are not written: the script's [Common] and the error text say which,
  // in one warning that the automation kernel shows in the protocol of every run of the script.
  // `flag` is kept only.
  bool WriteScript(const std::string& path, const std::string& flag = {});

  // --- checking --------------------------------------------------------------------------------
  // Builds RunOrder: 1 done, -2 no input processor, -1 the board has a loop that an input
  // processor reaches. A loop that none reaches is not noticed: its boxes, and every box that only
  // they reach, are left out of RunOrder (UnreachedBoxes).
  int32_t ResolveOrder();
  // The enabled boxes that the last ResolveOrder left out of RunOrder, in box order: no input
  // processor reaches them.
  std::vector<int32_t> UnreachedBoxes() const;
  // With `first`: every enabled box without a required input pin, in box order. Otherwise the
  // enabled targets of the connections leaving the boxes of `level` (boxes in level order,
  // connections in list order), each box once.
  std::vector<int32_t> NextLevel(const std::vector<int32_t>& level, bool first) const;
  // Appends one line per finding to the error text (without clearing it) and returns 4 when it
  // found an error, else 0. `full` also resolves the run order and, on a board without errors,
  // appends CR LF and "keine Fehler".
  int32_t CheckBoard(bool full);
  // The problem with the box's file and folder parameters (" -> ..." texts), the last one when
  // several have one; "" when none has.
  std::string CheckFileParameters(int32_t box) const;
  // Appends the text and CR LF to the error text.
  void AddError(const std::string& text);

  // The date and time as the error text starts with them: the short date, ", ", the time.
  // Replaceable, so that tests can fix the clock.
  std::function<std::string()> TimeStamp;

  // --- module state ------------------------------------------------------------------------------
  // Element 0 is 0; elements 1 .. n are box numbers in run order (work item i is RunOrder[i+1]).
  std::vector<int32_t> RunOrder{0};
  std::string ErrorText;
  std::string ScriptPath;
  std::string Flag;
  int32_t StreamCounter = 0;  // the next stream number
  int32_t ViewCounter = 0;    // the last view index used
  // Per work item (from 0): the output pins (from 0) that created a stream, with the stream,
  // in creation order.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> StreamTable;
  // Per work item: the stream at each input and output pin (index = pin number from 1; element
  // 0 unused), -1 where there is none.
  struct PinStreams {
    std::vector<int32_t> In;
    std::vector<int32_t> Out;
  };
  std::vector<PinStreams> WorkStreams;

  // The stream that work item `item` created for output pin `pin` (from 0), or -1.
  int32_t FindStream(int32_t item, int32_t pin) const;
  // True when work item `item` has not created a stream for output pin `pin` (from 0).
  bool HasNoStream(int32_t item, int32_t pin) const;

 private:
  class Output;

  void WriteKey(Output& out, const std::string& key, const std::string& value);
  void WriteCommon(Output& out);
  void WriteRunEntry(Output& out, int32_t w);
  void WritePins(Output& out, int32_t w);
  void WritePinTypes(Output& out, int32_t w);
  void WriteOutputs(Output& out, int32_t w);
  void WriteCaption(Output& out, int32_t w);
  void WriteMemory(Output& out);
  void WriteFunction(Output& out, int32_t w);
  void WriteParameterTypes(Output& out, int32_t w);
  void WriteParameters(Output& out, int32_t w);
  bool hasParameters(const board::pbProcessor& box) const;
  std::string relativeToProgram(const std::string& value) const;

  const board::Board& board_;
};

}  // namespace brettwerk
