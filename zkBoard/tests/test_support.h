#pragma once
// Boards for the script module's tests: a catalogue read from the built processor libraries
// through the kernel library, small made-up processors for the cases those libraries lack, and
// the lines of a written script.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Brettwerk/brdScriptOld.h"
#include "board/boxes.h"
#include "board/wiring.h"
#include "norvalis/testing/files.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"

namespace brettwerk::test {

using Lines = std::vector<std::string>;
using norvalis::testing::readFile;
using norvalis::testing::TempDir;

// Function IDs of the real processors the tests place.
inline const std::string kFileInput = "A891DDA0-DAF7-11d2-996F-56D8A1000000";   // Fundor
inline const std::string kFileOutput = "C4B22920-DAF7-11d2-996F-56D8A1000000";  // Fundor
inline const std::string kPicShow = "1F713D56-5FFB-11d1-B1C0-0020182C2F2F";     // Fundor
inline const std::string kNegate = "B4D0B009-B46F-11d1-B2D1-F8B99FED8635";      // Pixmora
inline const std::string kBlend = "B4D0B008-B46F-11d1-B2D1-F8B99FED8635";       // Pixmora

// The descriptions of Fundor and Pixmora, read once per test program.
inline std::shared_ptr<procdb::zkProcessors> RealCatalogue() {
  static procdb::KorvundPort port;
  static const std::shared_ptr<procdb::zkProcessors> catalogue = [] {
    auto c = std::make_shared<procdb::zkProcessors>();
    c->SetKernelPort(&port);
    for (const char* library : {"Fundor.so", "Pixmora.so"})
      c->AddFromDLL(std::string(BRETTWERK_BIN_DIR) + "/" + library);
    return c;
  }();
  return catalogue;
}

// A board on the real catalogue plus made-up processors, with its program folder in a fresh
// temporary folder.
class BoardFixture : public ::testing::Test {
 protected:
  BoardFixture() {
    for (const auto& p : *RealCatalogue()) catalogue->AddAsObj(p);
    board.ProcessorDatabase = catalogue;
    board.AppPath = app.path();
    script.TimeStamp = [] { return std::string("17.12.2026, 09:00:00"); };
  }

  // A made-up processor "caption" with the given pins (true = required), output kind and
  // parameter values; returns its function ID.
  std::string Define(const std::string& caption, std::vector<bool> ins, std::vector<bool> outs,
                     int32_t outputType = 0, procdb::VariantArray params = {{}}) {
    std::string id = "00000000-0000-0000-0000-" + std::to_string(100000000000 + catalogue->Count());
    const auto p = catalogue->Add(id);
    p->Caption = caption;
    p->FunctionInDLL = 1;
    p->OutPutType = outputType;
    for (bool required : ins) p->PinIn()->Add()->Required = required ? -1 : 0;
    for (bool required : outs) p->PinOut()->Add()->Required = required ? -1 : 0;
    for (const auto& pin : *p->PinIn()) pin->DataType = 0x1f;
    for (const auto& pin : *p->PinOut()) pin->DataType = 0x1f;
    p->Funktion()->DllType = "L";
    p->Funktion()->DLLName = "Test.so";
    p->Funktion()->FKTname = "_" + caption;
    p->Param = std::move(params);
    return id;
  }

  // Places a box of the processor and returns its number.
  int32_t Place(const std::string& funId) {
    EXPECT_TRUE(board::brdProz::AddBox(board, funId)) << funId;
    return board.BoxCount();
  }

  // Connects output pin `outPin` of box `from` to input pin `inPin` of box `to` carrying `type`.
  void Connect(int32_t from, int32_t outPin, int32_t to, int32_t inPin, int32_t type = 0) {
    board::pbConnector c;
    c.ProzOut = from;
    c.PinOut = outPin;
    c.ProzIn = to;
    c.PinIn = inPin;
    c.DataType = type;
    board.Connections.push_back(c);
  }

  // The boxes of RunOrder, without its element 0.
  std::vector<int32_t> Order() const {
    return std::vector<int32_t>(script.RunOrder.begin() + 1, script.RunOrder.end());
  }

  // The lines of the written script, without their CR LF.
  static Lines LinesOf(const std::string& path) {
    Lines lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  // The lines of one section of the written script, without the section line.
  static Lines Section(const Lines& lines, const std::string& name) {
    Lines out;
    bool inside = false;
    for (const std::string& line : lines) {
      if (!line.empty() && line.front() == '[') {
        if (inside) break;
        inside = line == "[" + name + "]";
        continue;
      }
      if (inside) out.push_back(line);
    }
    return out;
  }

  TempDir app;
  TempDir out;
  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  board::Board board;
  brdScriptOld script{board};
};

}  // namespace brettwerk::test
