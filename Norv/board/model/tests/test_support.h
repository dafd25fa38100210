#pragma once
// Fixtures of the board model tests: a board on the small testing catalogue with a recording
// listener, helpers that place boxes and connections, a temporary folder and a little-endian
// byte builder for hand-made files.
#include "norvalis/testing/files.h"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/boxes.h"
#include "board/connections.h"
#include "board/geometry.h"
#include "platform/automation_error.h"
#include "procdb/catalogue.h"
#include "procdb/testing/fake_catalogue.h"

namespace board::test {

using norvalis::testing::readFile;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;


using procdb::testing::kNegateId;
using procdb::testing::kSourceId;
using procdb::testing::kThresholdId;
using procdb::testing::kViewId;

// Extra processors for the type rules: pins that accept float and double, double only, or all.
inline constexpr const char* kFloatSourceId = "22222222-0000-0000-0000-000000000001";
inline constexpr const char* kFloatSinkId = "22222222-0000-0000-0000-000000000002";
inline constexpr const char* kDoubleSinkId = "22222222-0000-0000-0000-000000000003";
inline constexpr const char* kAnySinkId = "22222222-0000-0000-0000-000000000004";
inline constexpr int32_t kFloatOrDouble = (1 << 3) | (1 << 4);

struct PinSpec {
  int32_t mask;
  int32_t defaultType;
};

inline void addProcessor(procdb::zkProcessors& catalogue, const std::string& id,
                         const std::string& caption, std::vector<PinSpec> ins,
                         std::vector<PinSpec> outs, procdb::VariantArray params = {{}}) {
  const auto p = catalogue.Add(id);
  p->Caption = caption;
  for (const PinSpec& s : ins) {
    const auto pin = p->PinIn()->Add();
    pin->DataType = s.mask;
    pin->DefaultType = s.defaultType;
  }
  for (const PinSpec& s : outs) {
    const auto pin = p->PinOut()->Add();
    pin->DataType = s.mask;
    pin->DefaultType = s.defaultType;
  }
  p->Param = std::move(params);
  p->DefaultParam = p->Param;
}

class RecordingListener : public BoardListener {
 public:
  void LoadProgress(int32_t percent) override { progress.push_back(percent); }
  void LoadError(int32_t code, const std::string& text) override {
    errors.emplace_back(code, text);
  }
  void Changed() override { ++changed; }

  std::vector<int32_t> progress;
  std::vector<std::pair<int32_t, std::string>> errors;
  int changed = 0;
};

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() : catalogue(procdb::testing::smallTestingCatalogue()) {
    addProcessor(*catalogue, kFloatSourceId, "Float-Quelle", {}, {{kFloatOrDouble, 3}});
    addProcessor(*catalogue, kFloatSinkId, "Float-Senke", {{kFloatOrDouble, 3}}, {});
    addProcessor(*catalogue, kDoubleSinkId, "Double-Senke", {{1 << 4, 4}}, {});
    addProcessor(*catalogue, kAnySinkId, "Alles-Senke", {{0x1f, 0}, {0x1f, 0}}, {});
    board.ProcessorDatabase = catalogue;
    board.Listener = &events;
  }

  // A laid-out box of the function with its top-left corner at (x, y); returns its index.
  int32_t place(const char* funId, int32_t x, int32_t y) {
    EXPECT_TRUE(brdProz::AddBox(board, funId)) << funId;
    pbProcessor& box = board.Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = y;
    brdProz::LayoutBox(board, box);
    return board.BoxCount();
  }

  // A routed connection; returns its index.
  int32_t connect(int32_t outBox, int32_t outPin, int32_t inBox, int32_t inPin,
                  int32_t dataType = 0) {
    pbConnector c;
    c.ProzOut = outBox;
    c.PinOut = outPin;
    c.ProzIn = inBox;
    c.PinIn = inPin;
    c.DataType = dataType;
    board.Connections.push_back(c);
    brdConn::Route(board, board.ConnCount(), false);
    return board.ConnCount();
  }

  // A second board on the same catalogue and listener, to read files into.
  Board freshBoard() {
    Board b;
    b.ProcessorDatabase = catalogue;
    b.Listener = &events;
    return b;
  }

  std::shared_ptr<procdb::zkProcessors> catalogue;
  RecordingListener events;
  Board board;
};

// Little-endian values appended one after the other, as the binary files hold them.
class Bytes {
 public:
  Bytes& lng(int32_t v) { return raw(&v, 4); }
  Bytes& sng(float v) { return raw(&v, 4); }
  Bytes& boolean(bool v) {
    const int16_t w = v ? -1 : 0;
    return raw(&w, 2);
  }
  Bytes& str(const std::string& s) {
    lng(static_cast<int32_t>(s.size()));
    bytes_ += s;
    return *this;
  }
  Bytes& text(const std::string& s) {
    bytes_ += s;
    return *this;
  }
  // The 1-based position of the next byte.
  int32_t position() const { return static_cast<int32_t>(bytes_.size()) + 1; }
  void patchLng(int32_t position, int32_t v) {
    std::memcpy(&bytes_[static_cast<size_t>(position - 1)], &v, 4);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  Bytes& raw(const void* p, size_t n) {
    bytes_.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string bytes_;
};

inline int32_t lngAt(const std::string& bytes, size_t offset) {
  int32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

inline void patchLngAt(std::string& bytes, size_t offset, int32_t v) {
  std::memcpy(bytes.data() + offset, &v, 4);
}

}  // namespace board::test
