// The chain workspace built in code (chain_workspace.h).
#include "engine/testing/chain_workspace.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "board/wiring.h"
#include "engine/testing/heap_count.h"
#include "procdb/korvund_port.h"

namespace engine::testing {

namespace {

const std::string kSource = "77777777-0000-0000-0000-000000000001";
const std::string kSink = "77777777-0000-0000-0000-000000000002";
const std::string kFilterKernel = "DD62A1C0-36A8-11d2-9D6A-648906C10000";  // Kerbel
const std::string kFilter = "FE6A77A0-36B0-11d2-9D6A-648906C10000";        // Kerbel
const std::string kBinarise = "A9414C61-B44F-11d1-B2D1-F8B99FED8635";      // Pixmora
const std::string kMorphKernel = "4B220DA0-2550-11d2-B2D1-F8EDCC42041A";   // Tarnel
const std::string kOpening = "575C24A0-0A9F-11d2-B2D1-B7E766052029";       // Tarnel
const std::string kContour = "F0B88640-5BEC-11d2-9D6A-ACAA06C10000";       // Zodir

// A processor of the chain library with its pins, its export named "_" + caption.
void describe(procdb::zkProcessors& catalogue, const std::string& programFolder, const std::string& chainLibrary,
              const std::string& id, const std::string& caption, int ins, int outs) {
  const auto p = catalogue.Add(id);
  p->Caption = caption;
  p->FunctionInDLL = 1;
  for (int i = 0; i < ins; ++i) p->PinIn()->Add()->DataType = 1;
  for (int i = 0; i < outs; ++i) p->PinOut()->Add()->DataType = 1;
  p->Funktion()->DLLName = std::filesystem::relative(chainLibrary, programFolder).string();
  p->Funktion()->FKTname = "_" + caption;
  p->Param = {{}};
}

}  // namespace

std::vector<double> chainFilterWeights() {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> weight(1, 9);
  std::vector<double> w(25);
  for (double& v : w) v = weight(rng);
  return w;
}

std::vector<uint8_t> chainPicture(int32_t side) {
  std::vector<uint8_t> g(static_cast<size_t>(side) * static_cast<size_t>(side), 60);
  std::mt19937 rng(37);
  std::uniform_int_distribution<int> pos(0, side - 1), radius(3, 40);
  for (int k = 0; k < side * side / 1500; ++k) {
    const int cx = pos(rng), cy = pos(rng), r = radius(rng);
    for (int y = std::max(0, cy - r); y < std::min(side, cy + r); ++y)
      for (int x = std::max(0, cx - r); x < std::min(side, cx + r); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) g[static_cast<size_t>(y) * side + x] = 200;
  }
  std::uniform_int_distribution<int> noise(-70, 70);
  for (uint8_t& v : g) v = static_cast<uint8_t>(std::clamp(v + noise(rng), 0, 255));
  return g;
}

ChainPicture::ChainPicture(const std::string& chainLibrary, const uint8_t* picture, int32_t side)
    : library_(::dlopen(chainLibrary.c_str(), RTLD_NOW)) {
  using SetPicture = void (*)(const uint8_t*, int32_t);
  const auto setPicture = library_ ? reinterpret_cast<SetPicture>(::dlsym(library_, "chainSetPicture")) : nullptr;
  if (setPicture == nullptr) return;
  setPicture(picture, side);
  ok_ = true;
}

ChainPicture::~ChainPicture() {
  if (library_ != nullptr) ::dlclose(library_);
}

ChainWorkspace::ChainWorkspace(const std::string& programFolder, const std::string& chainLibrary) {
  procdb::KorvundPort port;
  catalogue->SetKernelPort(&port);
  for (const char* library : {"Kerbel.so", "Pixmora.so", "Tarnel.so", "Zodir.so"})
    catalogue->AddFromDLL(programFolder + "/" + library);
  catalogue->SetKernelPort(nullptr);
  describe(*catalogue, programFolder, chainLibrary, kSource, "Bild", 0, 1);
  describe(*catalogue, programFolder, chainLibrary, kSink, "Ablage", 1, 0);

  board.ProcessorDatabase = catalogue;
  for (const std::string& id : {kSource, kFilterKernel, kFilter, kBinarise, kMorphKernel, kOpening, kContour, kSink})
    if (!board::brdProz::AddBox(board, id)) return;
  // A box's parameters are numbered from 1, as the compiled calls take them.
  // "Filterkernel": the 5 x 5 middle of its 11 x 11 grid, nothing outside.
  const std::vector<double> weights = chainFilterWeights();
  for (int cell = 0; cell < 121; ++cell) {
    const int r = cell / 11 - 5, c = cell % 11 - 5;
    const bool inside = std::abs(r) <= 2 && std::abs(c) <= 2;
    board.Boxes[1].Param[cell + 1] = procdb::Variant(inside ? weights[(r + 2) * 5 + c + 2] : 0.0);
  }
  // "Binarisation": 255 from 128 up, 0 below.
  board.Boxes[3].Param[1] = procdb::Variant(255.0);
  board.Boxes[3].Param[2] = procdb::Variant(0.0);
  board.Boxes[3].Param[3] = procdb::Variant(128.0);
  // "Morphkernel": the 3 x 3 middle of its 7 x 7 grid.
  for (int cell = 0; cell < 49; ++cell) {
    const int r = cell / 7 - 3, c = cell % 7 - 3;
    board.Boxes[4].Param[cell + 1] = procdb::Variant(int32_t{std::abs(r) <= 1 && std::abs(c) <= 1 ? 1 : 0});
  }
  // "Kontur Erkennung": the coloured regions, no smoothing of its own.
  board.Boxes[6].Param[2] = procdb::Variant(int32_t{0});   // ausgabe: spot pictures
  board.Boxes[6].Param[4] = procdb::Variant(int32_t{0});   // morph: off
  board.Boxes[6].Param[12] = procdb::Variant(int32_t{0});  // picout: one picture per image

  // Picture streams in uint8_t, the two weight grids in the automatic type.
  struct Wire {
    int from, to, pin, type;
  };
  for (const Wire w : {Wire{1, 3, 1, 0}, Wire{2, 3, 2, -1}, Wire{3, 4, 1, 0}, Wire{4, 6, 1, 0}, Wire{5, 6, 2, -1},
                       Wire{6, 7, 1, 0}, Wire{7, 8, 1, 0}}) {
    board::pbConnector c;
    c.ProzOut = w.from;
    c.PinOut = 1;
    c.ProzIn = w.to;
    c.PinIn = w.pin;
    board.Connections.push_back(c);
    board::brdCommFun::ChooseConnectionType(board, board.ConnCount(), w.type);
  }
  compiled = compiler.Compile(board);
}

void ChainPasses::start(zkNKernel& kernel) {
  kernel_ = &kernel;
  done_ = 0;
  afterFirst_ = atEnd_ = 0;
}

void ChainPasses::RunProgress(int32_t value, const std::string& proc, const std::string&) {
  if (value != 100 || !proc.empty()) return;
  if (done_ == 0) afterFirst_ = heapAllocations();
  passEnded(done_);
  if (++done_ == passes_) {
    atEnd_ = heapAllocations();
    kernel_->StopKernel();
  }
}

}  // namespace engine::testing
