// The answers a describer process hands back: what its frame holds reads back unchanged, and
// anything else (a frame cut short, one with bytes of its own after it, a field of the wrong
// kind) does not parse.
#include <rapidcheck/gtest.h>

#include <limits>

#include "procdb/korvund_port.h"
#include "procdb/library_answers.h"
#include "test_support.h"

namespace procdb {
namespace {

// The payload of a frame: what follows its length line.
std::string payloadOf(const std::string& frame) {
  const size_t line = frame.find('\n');
  EXPECT_EQ(frame.substr(0, line), std::to_string(frame.size() - line - 1));
  return frame.substr(line + 1);
}

// Texts of any bytes, the field marks among them, and numbers at their extremes.
std::string anyText() {
  return *rc::gen::oneOf(rc::gen::arbitrary<std::string>(),
                         rc::gen::container<std::string>(rc::gen::element(':', ';', '\n', '\0', '-', '9', '\xff')));
}
int32_t anyNumber() {
  return *rc::gen::oneOf(rc::gen::arbitrary<int32_t>(),
                         rc::gen::element(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 0));
}
std::vector<InfoPairHost> anyInfos() {
  std::vector<InfoPairHost> infos(*rc::gen::inRange<size_t>(0, 3));
  for (InfoPairHost& i : infos) i = {anyText(), anyText()};
  return infos;
}
std::vector<PinRecordHost> anyPins() {
  std::vector<PinRecordHost> pins(*rc::gen::inRange<size_t>(0, 3));
  for (PinRecordHost& p : pins) p = {anyText(), anyNumber(), anyNumber(), anyNumber(), anyNumber()};
  return pins;
}

LibraryAnswers anyAnswers() {
  LibraryAnswers a;
  a.Path = anyText();
  a.IsProcessorLibrary = *rc::gen::arbitrary<bool>();
  a.LoadFailure = anyText();
  if (*rc::gen::arbitrary<bool>()) a.Library = LibraryRecordHost{anyNumber(), anyText(), anyNumber(), anyInfos()};
  if (*rc::gen::arbitrary<bool>()) {
    a.Processors.emplace(*rc::gen::inRange<size_t>(0, 3));
    for (ProcessorRecordHost& p : *a.Processors) {
      p = {anyText(), anyText(), anyText(), anyText(), anyNumber(), anyText(), anyText(), anyText(), anyText()};
      p.Params.resize(*rc::gen::inRange<size_t>(0, 3));
      for (ParamRecordHost& par : p.Params) par = {anyText(), anyNumber(), anyText()};
      p.PinsIn = anyPins();
      p.PinsOut = anyPins();
      p.Infos = anyInfos();
    }
  }
  a.Exports.resize(*rc::gen::inRange<size_t>(0, 3));
  for (auto& e : a.Exports) e = {anyText(), *rc::gen::arbitrary<bool>()};
  return a;
}

RC_GTEST_PROP(LibraryAnswers, WhatAFrameHoldsReadsBackUnchanged, ()) {
  const LibraryAnswers answers = anyAnswers();
  const std::optional<LibraryAnswers> read = ParseAnswers(payloadOf(FrameAnswers(answers)));
  RC_ASSERT(read.has_value());
  RC_ASSERT(*read == answers);
}

// A child that ends while it writes leaves a frame cut short; a library that writes into the
// pipe itself leaves bytes of its own. Neither is taken for answers.
RC_GTEST_PROP(LibraryAnswers, APayloadCutShortOrWithMoreAfterItDoesNotParse, ()) {
  const std::string payload = payloadOf(FrameAnswers(anyAnswers()));
  const size_t cut = *rc::gen::inRange<size_t>(0, payload.size());
  RC_ASSERT(!ParseAnswers(payload.substr(0, cut)).has_value());
  RC_ASSERT(!ParseAnswers(payload + *rc::gen::nonEmpty(rc::gen::arbitrary<std::string>())).has_value());
}

// A describer's stream, its hello and the frames of its answers, taken off as it arrives in
// pieces of any size: each frame comes back whole and in order, and none before it is whole.
RC_GTEST_PROP(LibraryAnswers, FramesArrivingInPiecesAreTakenWholeAndInOrder, ()) {
  const DescriberHello hello{anyText(), anyNumber()};
  std::vector<std::string> frames{FrameHello(hello)};
  for (size_t i = *rc::gen::inRange<size_t>(0, 4); i > 0; --i) frames.push_back(FrameAnswers(anyAnswers()));
  std::string stream;
  for (const std::string& f : frames) stream += f;
  std::string arrived, payload;
  std::vector<std::string> taken;
  for (size_t at = 0; at < stream.size();) {
    const size_t piece = *rc::gen::inRange<size_t>(1, stream.size() - at + 1);
    arrived += stream.substr(at, piece);
    at += piece;
    for (FrameTake take; (take = TakeFrame(arrived, payload)) != FrameTake::Incomplete;) {
      RC_ASSERT(take == FrameTake::Frame);
      taken.push_back(payload);
    }
  }
  RC_ASSERT(arrived.empty());
  RC_ASSERT(taken.size() == frames.size());
  RC_ASSERT(ParseHello(taken[0]) == std::optional<DescriberHello>(hello));
  for (size_t i = 1; i < frames.size(); ++i) RC_ASSERT(payloadOf(frames[i]) == taken[i]);
}

// Bytes that begin no frame are told at once, whatever follows: a length line that is no
// number, one longer than any, or a length beyond the largest answers (2^31 among them).
TEST(LibraryAnswers, BytesThatBeginNoFrameAreUnreadable) {
  std::string payload;
  for (std::string bytes : {std::string("x\n"), std::string("\n"), std::string("+1\nx"), std::string("-1\n"),
                            std::string(21, '1'), std::string("2147483648\n"),
                            std::to_string(kLargestAnswers + 1) + "\n"}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(TakeFrame(bytes, payload), FrameTake::Unreadable);
  }
  std::string waiting = "12\nnot";
  EXPECT_EQ(TakeFrame(waiting, payload), FrameTake::Incomplete);
}

// Answers of real libraries asked in this process, as the describer asks them: a processor
// library, one without processors, one whose records the database refuses, and a file that does
// not load.
TEST(LibraryAnswers, AnswersOfRealLibrariesReadBackUnchanged) {
  test::TempDir dir;
  test::writeFile(dir.file("Leer.so"), "");
  KorvundPort port;
  for (const std::string& path : {std::string(PROCDB_TEST_BIN_LIB), std::string(PROCDB_TEST_BARE_LIB),
                                  std::string(PROCDB_TEST_TEXT_DEFAULT_LIB), dir.file("Leer.so")}) {
    SCOPED_TRACE(path);
    const LibraryAnswers answers = AskLibrary(port, path);
    EXPECT_EQ(answers.Path, path);
    const std::optional<LibraryAnswers> read = ParseAnswers(payloadOf(FrameAnswers(answers)));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, answers);
  }
  const LibraryAnswers bin = AskLibrary(port, PROCDB_TEST_BIN_LIB);
  EXPECT_TRUE(bin.IsProcessorLibrary);
  ASSERT_TRUE(bin.Processors);
  EXPECT_EQ(bin.Processors->size(), 2u);
  EXPECT_FALSE(bin.Exports.empty());
  const LibraryAnswers none = AskLibrary(port, dir.file("Leer.so"));
  EXPECT_FALSE(none.IsProcessorLibrary);
  EXPECT_FALSE(none.LoadFailure.empty());
  EXPECT_FALSE(none.Library);
}

// Fields that are of the wrong kind or out of range, each in a payload that is otherwise whole.
TEST(LibraryAnswers, FieldsOfTheWrongKindDoNotParse) {
  // Path "p", not a processor library, no load failure, no records, no exports.
  ASSERT_TRUE(ParseAnswers("1:p0;0:0;0;0;"));
  const char* const payloads[] = {
      "1:p2;0:0;0;0;",           // a flag that is neither 0 nor 1
      "1:p+0;0:0;0;0;",          // a sign before a number
      "1:p;0:0;0;0;",            // a number without digits
      "1:p0;0:0;0;5;",           // a count beyond what follows
      "2:p0;0:0;0;0;",           // a length that takes the next field's bytes
      "-1:p0;0:0;0;0;",          // a negative length
      "99999999999999999999:p",  // a length beyond every number
      "1:p0;0:1;2147483648;",    // a library record whose level is beyond 32 bits
      "1:p0;0:0;0;0",            // the last field without its end
      "1:p0;0:0;0;0;0;",         // a field too many
  };
  for (const char* payload : payloads) EXPECT_FALSE(ParseAnswers(payload)) << payload;
}

}  // namespace
}  // namespace procdb
