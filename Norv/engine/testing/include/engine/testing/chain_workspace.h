#pragma once
// The chain a user runs, as a workspace built in code for the chain benchmark and the chain's
// allocation test, run through the real engine, kernel and processor libraries:
//
//   picture -> "Filter" 5 x 5 (Kerbel, weights from "Filterkernel") -> "Binarisation" (Pixmora)
//           -> "Opening" 3 x 3 (Tarnel, element from "Morphkernel") -> "Kontur Erkennung" (Zodir)
//           -> an output box that draws nothing
//
// The picture source and the output box come from the chain library (plugins/chain_library.cpp,
// target zkChainLib), which the caller keeps loaded and hands the picture to (ChainPicture).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/boxes.h"
#include "engine/compile.h"
#include "engine/run.h"
#include "procdb/catalogue.h"

namespace engine::testing {

// The 5 x 5 weights of the chain's filter, 1 to 9, row by row.
std::vector<double> chainFilterWeights();

// Bright discs on a dark ground with noise, side x side: regions of many sizes after the chain's
// threshold.
std::vector<uint8_t> chainPicture(int32_t side);

// The chain library loaded for the object's life, holding `picture` (side x side) as the source's
// picture, so that it stays set while runs load and free the library. ok() is false when the
// library could not be loaded.
class ChainPicture {
 public:
  ChainPicture(const std::string& chainLibrary, const uint8_t* picture, int32_t side);
  ~ChainPicture();
  ChainPicture(const ChainPicture&) = delete;
  ChainPicture& operator=(const ChainPicture&) = delete;
  bool ok() const { return ok_; }

 private:
  void* library_ = nullptr;
  bool ok_ = false;
};

// The workspace: the descriptions of the four processor libraries of programFolder read through
// the kernel, the source and the output box of chainLibrary described here, the boxes, their
// parameters and wires, compiled. `compiled` is false (with compiler.ScriptError) on failure.
struct ChainWorkspace {
  ChainWorkspace(const std::string& programFolder, const std::string& chainLibrary);

  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  board::Board board;
  brdScriptCode compiler;
  bool compiled = false;
};

// Ends a continuous run after `passes` passes and counts the heap allocations (heap_count.h) of
// the passes after the first; passEnded is told of the end of each pass. Allocates nothing itself
// while the run goes on.
class ChainPasses : public KernelListener {
 public:
  explicit ChainPasses(int passes) : passes_(passes) {}
  // Before each run.
  void start(zkNKernel& kernel);
  void RunProgress(int32_t value, const std::string& proc, const std::string& info) override;

  // The passes the last run finished.
  int passes() const { return done_; }
  // The heap allocations from the end of the first pass to the end of the last.
  uint64_t allocationsAfterFirst() const { return atEnd_ - afterFirst_; }

 protected:
  // The end of pass `pass` (0 the first), before the run is stopped after the last one.
  virtual void passEnded(int pass) { (void)pass; }

 private:
  const int passes_;
  zkNKernel* kernel_ = nullptr;
  int done_ = 0;
  uint64_t afterFirst_ = 0, atEnd_ = 0;
};

}  // namespace engine::testing
