#pragma once
// The kernel script: the compiled form of a workspace, an ordered list of commands that the run
// engine executes one after the other.
//
// Two kinds of command, told apart by knlCommand::Command:
//   kCallProcessor (0)  run the compute function of one box, reading the streams of DSInput
//                       and writing those of DSOutput;
//   kDeleteStream  (1)  free the data stream numbered DelDS in the kernel library.
//
// Stream numbers are 1-based and unique within one script; 0 means no stream (an unconnected
// pin, an output nobody enabled reads, or a stream whose source box is disabled). The kernel
// library counts its streams from 0, so the engine hands it number - 1.
//
// Collections count from 1, as the rest of the workbench does. A position outside 1..Count
// raises automation error 9 naming the collection. The model takes no decisions: order,
// numbering and element types are the compiler's (compile.h).
//
// Ownership: a script holds its command list, shared with whoever runs it; a command owns its
// parameter copies and its two stream lists. The compiler never changes a list it has handed out:
// every compile gives the script a new one, so a run keeps walking the list it started with.
// ProcessorInfo is the catalogue's shared description, not a copy; OutputWindow is whatever the
// owner of the run keeps there for the command's output window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "procdb/descriptions.h"

namespace engine {

enum knlCommandCode : int32_t {
  kCallProcessor = 0,
  kDeleteStream = 1,
};

// One reference to a data stream.
struct knlDataStream {
  int32_t ID = 0;        // stream number, 0 for none
  int32_t DataType = 0;  // zkType code carried on this pin (0 byte .. 4 double)
};

// The stream references of one side of a call: element n belongs to the box's n-th pin,
// connected or not.
class knlDataStreams {
 public:
  knlDataStream& Add(int32_t dataType, int32_t id);
  knlDataStream& Item(int32_t position);
  const knlDataStream& Item(int32_t position) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Remove(int32_t position);

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<knlDataStream> items_;
};

// Whatever the owner of a run keeps for a command's output window (a document window of the
// program). The engine only holds it; the owner fills it on ShowOutputWindow so that later runs
// of the same script refresh the same window.
class knlOutputWindow {
 public:
  virtual ~knlOutputWindow() = default;
};

// One command.
class knlCommands;

struct knlCommand {
  int32_t ProcID = 0;   // call: the box's 1-based number on the board at compile time
  int32_t Command = 0;  // knlCommandCode
  int32_t DelDS = 0;    // delete: the stream number to free (0 frees nothing)
  std::string ProcName; // call: the box's display name, "caption,instance"
  // Call: the catalogue's description of the box's processor (compute function, output type).
  std::shared_ptr<procdb::zkProcessor> ProcessorInfo;
  // Call: the box's parameter values at compile time, in the processor's parameter order.
  procdb::zkParameters Parameter;
  knlDataStreams DSInput;   // call: one reference per input pin
  knlDataStreams DSOutput;  // call: one reference per output pin
  std::shared_ptr<knlOutputWindow> OutputWindow;
  // Kept in the record for scripts that carry them; nothing in the workbench sets or reads them.
  std::shared_ptr<knlCommands> SubCommands;
  int32_t FktPtr = 0;
};

// The ordered command list; the order is the execution order.
class knlCommands {
 public:
  // Appends a new command with this code and description (none for a delete command); every
  // other field starts at 0, empty or none.
  std::shared_ptr<knlCommand> Add(int32_t command, std::shared_ptr<procdb::zkProcessor> oProc);
  const std::shared_ptr<knlCommand>& Item(int32_t position) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Remove(int32_t position);
  void Clear() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::shared_ptr<knlCommand>> items_;
};

class knlScript {
 public:
  // The command list, made empty on first use. A compile replaces it with a new list; a list taken
  // before stays as it was, for as long as its holder keeps it.
  const std::shared_ptr<knlCommands>& Commands();
  void SetCommands(std::shared_ptr<knlCommands> commands) { commands_ = std::move(commands); }

  std::string FileName;       // the script file the script belongs to; set by its owner only
  std::string WorkspaceName;  // file name of the compiled workspace, shown in the run protocol

  // Scripts are written as text by brdScript (zkr_file.h); these two do nothing.
  void LoadFile(const std::string&) {}
  void SaveFile(const std::string&) {}

 private:
  std::shared_ptr<knlCommands> commands_;
};

}  // namespace engine
