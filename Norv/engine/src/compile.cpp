#include "engine/compile.h"

#include <algorithm>
#include <vector>

#include "Ostrakit/zkFile.h"
#include "board/boxes.h"
#include "detail.h"
#include "engine/texts.h"
#include "engine/zkr_file.h"
#include "procdb/catalogue.h"
#include "procdb/errors.h"

namespace engine {

namespace {

constexpr int32_t kNoConnectionType = 4;  // double

using board::Board;
using board::pbPin;
using board::pbProcessor;

// The streams of one compile, known by their index 1..S until they are numbered.
class StreamGraph {
 public:
  // Gives every output pin connected to an enabled box a stream index, the connections leaving
  // it the same index, and every input pin the index of the connection that enters it.
  explicit StreamGraph(Board& board) : board_(board) {
    for (board::pbConnector& c : board.Connections) c.StreamID = 0;
    int32_t count = 0;
    for (int32_t k = 1; k <= board.BoxCount(); ++k) {
      pbProcessor& box = board.box(k);
      for (int32_t p = 1; p <= box.OutPinCount(); ++p) {
        pbPin& pin = box.OutPin(p);
        pin.StreamID = 0;
        for (board::pbConnector& c : board.Connections) {
          if (c.ProzOut != k || c.PinOut != p || !board.box(c.ProzIn).Enabled()) continue;
          if (pin.StreamID == 0) pin.StreamID = ++count;
          c.StreamID = pin.StreamID;
        }
      }
    }
    for (pbProcessor& box : board.Boxes)
      for (pbPin& pin : box.InPins) pin.StreamID = 0;
    for (const board::pbConnector& c : board.Connections)
      board.box(c.ProzIn).InPin(c.PinIn).StreamID = c.StreamID;
    streams_ = count;
  }

  int32_t Count() const { return streams_; }

  // The successor sets: for each stream, the streams an enabled box writes while reading it.
  void LinkSuccessors() {
    successors_.assign(static_cast<size_t>(streams_) + 1, {});
    for (const pbProcessor& box : board_.Boxes) {
      if (!box.Enabled()) continue;
      for (const pbPin& in : box.InPins) {
        if (in.StreamID <= 0) continue;
        auto& set = successors_[static_cast<size_t>(in.StreamID)];
        for (const pbPin& out : box.OutPins)
          if (out.StreamID > 0 && out.StreamID != in.StreamID &&
              std::find(set.begin(), set.end(), out.StreamID) == set.end())
            set.push_back(out.StreamID);
      }
    }
  }

  // Position by position, the candidate gives way to any later stream that feeds it, and the
  // scan starts again; the stream that survives a whole scan takes the position. In a cycle the
  // candidates can go round for ever, so a scan ends after more changes than streams remain
  // (any order will do there: the cycle test rejects it).
  void SortStreams() {
    order_.resize(static_cast<size_t>(streams_) + 1);
    for (int32_t i = 0; i <= streams_; ++i) order_[static_cast<size_t>(i)] = i;
    for (int32_t p = 1; p < streams_; ++p) {
      int32_t candidate = p;
      int32_t changes = 0;
      for (int32_t q = p + 1; q <= streams_;) {
        if (Feeds(at(q), at(candidate))) {
          candidate = q;
          q = p + 1;
          if (++changes > streams_ - p) break;
        } else {
          ++q;
        }
      }
      std::swap(order_[static_cast<size_t>(candidate)], order_[static_cast<size_t>(p)]);
    }
  }

  // True when a stream feeds one placed before it.
  bool HasCycle() const {
    for (int32_t p = 1; p <= streams_; ++p)
      for (int32_t q = p + 1; q <= streams_; ++q)
        if (Feeds(at(q), at(p))) return true;
    return false;
  }

  // The stream at a position of the sorted order.
  int32_t at(int32_t position) const { return order_[static_cast<size_t>(position)]; }

 private:
  bool Feeds(int32_t from, int32_t to) const {
    const auto& set = successors_[static_cast<size_t>(from)];
    return std::find(set.begin(), set.end(), to) != set.end();
  }

  Board& board_;
  int32_t streams_ = 0;
  std::vector<std::vector<int32_t>> successors_;  // by stream index; the index itself left out
  std::vector<int32_t> order_;                    // by position 1..S
};

bool reads(const pbProcessor& box, int32_t stream) {
  return std::any_of(box.InPins.begin(), box.InPins.end(),
                     [&](const pbPin& pin) { return pin.StreamID == stream; });
}

bool contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The enabled boxes that write a stream, in stream order.
std::vector<int32_t> producerOrder(const Board& board, const StreamGraph& graph) {
  std::vector<int32_t> producers;
  for (int32_t p = 1; p <= graph.Count(); ++p) {
    const int32_t stream = graph.at(p);
    for (int32_t k = 1; k <= board.BoxCount(); ++k) {
      const pbProcessor& box = board.box(k);
      if (!box.Enabled()) continue;
      const bool writes = std::any_of(box.OutPins.begin(), box.OutPins.end(),
                                      [&](const pbPin& pin) { return pin.StreamID == stream; });
      if (!writes) continue;
      if (!contains(producers, k)) producers.push_back(k);
      break;
    }
  }
  return producers;
}

// The boxes that get a call, back to front: from the last producer to the first, each producer's
// readers that write nothing, then the producer itself.
std::vector<int32_t> boxOrder(const Board& board, const std::vector<int32_t>& producers) {
  std::vector<int32_t> candidates;
  for (int32_t k = 1; k <= board.BoxCount(); ++k)
    if (board.box(k).Enabled() && !contains(producers, k)) candidates.push_back(k);
  std::vector<int32_t> order;
  for (auto producer = producers.rbegin(); producer != producers.rend(); ++producer) {
    for (const pbPin& out : board.box(*producer).OutPins) {
      if (out.StreamID <= 0) continue;
      for (size_t c = candidates.size(); c-- > 0;) {
        if (!reads(board.box(candidates[c]), out.StreamID)) continue;
        order.push_back(candidates[c]);
        candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(c));
      }
    }
    order.push_back(*producer);
  }
  return order;
}

// The element type of the first connection at a pin, double without one.
int32_t pinType(const Board& board, int32_t k, int32_t pin, bool input) {
  for (const board::pbConnector& c : board.Connections)
    if (input ? (c.ProzIn == k && c.PinIn == pin) : (c.ProzOut == k && c.PinOut == pin))
      return c.DataType;
  return kNoConnectionType;
}

}  // namespace

brdScriptCode::brdScriptCode() : script_(std::make_shared<knlScript>()) {}

bool brdScriptCode::Compile(Board& board) {
  bool result = false;
  ScriptWarning.clear();
  try {
    result = compileSteps(board);
  } catch (...) {
    const auto [description, number] = CurrentError();
    ScriptError = description;
    ShowUnexpectedError(description, number, "brdScriptCode::Compile");
    return false;
  }
  // Only a compiled script is written: a refused board (a check finding, a loop) leaves the
  // script file the workspace names as it was, its findings go to ScriptError alone.
  if (result && !board.ScriptFile.empty()) {
    // The kernel script text is a diagnostic copy: a file that cannot be written changes nothing
    // in the compile, and the caller says so.
    try {
      brdScript().Save(board.ScriptFile, Commands(), 0);
    } catch (const procdb::FileWriteError& e) {
      ScriptWarning = zkFile().WriteFailure(e.path(), e.cause());
    } catch (...) {
      ScriptWarning = CurrentError().description;
    }
  }
  return result;
}

bool brdScriptCode::compileSteps(Board& board) {
  // A new list every time: a run that holds the list of an earlier compile walks it on unchanged.
  const auto fresh = std::make_shared<knlCommands>();
  script_->SetCommands(fresh);
  knlCommands& commands = *fresh;
  ScriptError.clear();
  for (pbProcessor& box : board.Boxes) {
    for (pbPin& pin : box.InPins) pin.StreamID = 0;
    for (pbPin& pin : box.OutPins) pin.StreamID = 0;
  }
  for (board::pbConnector& c : board.Connections) c.StreamID = 0;

  if (!check_.CheckProcessors(board)) {
    ScriptError = check_.ScriptError;
    return false;
  }

  StreamGraph graph(board);
  graph.LinkSuccessors();
  graph.SortStreams();
  if (graph.HasCycle()) {
    ScriptError = GetResString(kTxtCycle);
    return false;
  }

  const std::vector<int32_t> producers = producerOrder(board, graph);
  const std::vector<int32_t> order = boxOrder(board, producers);
  const auto streams = static_cast<size_t>(graph.Count());

  // The last reader of a stream is the first box of the back-to-front order that reads it.
  std::vector<int32_t> lastReader(streams + 1, -1);
  for (const int32_t k : order)
    for (const pbPin& pin : board.box(k).InPins)
      if (pin.StreamID > 0 && lastReader[static_cast<size_t>(pin.StreamID)] == -1)
        lastReader[static_cast<size_t>(pin.StreamID)] = k;

  std::vector<int32_t> number(streams + 1, 0);
  int32_t counter = 0;
  for (const int32_t k : producers)
    for (const pbPin& pin : board.box(k).OutPins)
      if (pin.StreamID > 0) number[static_cast<size_t>(pin.StreamID)] = ++counter;
  const auto numberOf = [&](const pbPin& pin) {
    return pin.StreamID > 0 ? number[static_cast<size_t>(pin.StreamID)] : 0;
  };

  if (!board.ProcessorDatabase) raiseObjectNotSet("brdScriptCode");
  for (auto k = order.rbegin(); k != order.rend(); ++k) {
    const pbProcessor& box = board.box(*k);
    const auto desc = board.ProcessorDatabase->Item(box.FunID);
    if (!desc) raiseObjectNotSet("brdScriptCode");
    const auto cmd = commands.Add(kCallProcessor, desc);
    // A database of version 2.0 or 2.1 names no parameters: each value then goes with its number
    // as its name and the element type it holds, as the ini form names them.
    const procdb::zkParameters& named = *desc->Parameter();
    for (int32_t p = 1; p < static_cast<int32_t>(box.Param.size()); ++p) {
      const procdb::Variant& value = box.Param[static_cast<size_t>(p)];
      if (named.Count() == 0) {
        cmd->Parameter.Add(std::to_string(p), procdb::ParameterTypeCode(value), value);
        continue;
      }
      const auto& described = named.Item(p);
      cmd->Parameter.Add(described->ParName, described->DataType, value);
    }
    cmd->ProcName = board::brdProz::GetProcName(board, *k);
    cmd->ProcID = *k;
    for (int32_t p = 1; p <= box.InPinCount(); ++p)
      cmd->DSInput.Add(pinType(board, *k, p, true), numberOf(box.InPin(p)));
    for (int32_t p = 1; p <= box.OutPinCount(); ++p)
      cmd->DSOutput.Add(pinType(board, *k, p, false), numberOf(box.OutPin(p)));
    for (size_t s = 1; s <= streams; ++s)
      if (lastReader[s] == *k) commands.Add(kDeleteStream, nullptr)->DelDS = number[s];
  }

  for (pbProcessor& box : board.Boxes) {
    for (pbPin& pin : box.InPins) pin.StreamID = numberOf(pin);
    for (pbPin& pin : box.OutPins) pin.StreamID = numberOf(pin);
  }
  script_->WorkspaceName = zkFile().GetFile(board.FileName);
  return true;
}

bool brdScriptCode::FindLoops(Board& board) {
  ScriptError.clear();
  StreamGraph graph(board);
  graph.LinkSuccessors();
  graph.SortStreams();
  if (!graph.HasCycle()) return false;
  ScriptError = GetResString(kTxtCycle);
  return true;
}

}  // namespace engine
