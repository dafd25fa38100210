// The record of libraries that failed while described: what it holds reads back unchanged, an
// entry holds only while its file is the one it was, and two starts that write it at once each
// keep what the other recorded.
#include <rapidcheck/gtest.h>
#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "procdb/failure_record.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace procdb {
namespace {

namespace fs = std::filesystem;
using Kind = DescribeFailure::Kind;

RC_GTEST_PROP(FailureRecord, WhatItHoldsReadsBackUnchanged, ()) {
  std::vector<FailureRecord::Entry> entries(*rc::gen::inRange<size_t>(0, 4));
  for (FailureRecord::Entry& e : entries) {
    // Paths of any bytes, the record's own marks among them.
    e.Path = *rc::gen::nonEmpty(rc::gen::oneOf(
        rc::gen::arbitrary<std::string>(), rc::gen::container<std::string>(rc::gen::element('\\', '\t', '\r', '\n', 't', '\xff'))));
    e.Identity = {*rc::gen::arbitrary<uint64_t>(), *rc::gen::arbitrary<uint64_t>(), *rc::gen::arbitrary<int64_t>(),
                  *rc::gen::arbitrary<int64_t>(), *rc::gen::arbitrary<int64_t>()};
    e.Failure = {*rc::gen::element(Kind::Signal, Kind::Exit, Kind::TimedOut, Kind::Unreadable, Kind::ClosedChannel,
                                   Kind::NameNotHeld),
                 *rc::gen::arbitrary<int64_t>()};
  }
  std::string damage;
  const auto read = FailureRecord::Parse(FailureRecord::Text(entries), damage);
  RC_ASSERT(read.has_value());
  RC_ASSERT(*read == entries);
}

TEST(FailureRecord, ARecordThatDoesNotReadIsSaidAndReadAsEmpty) {
  test::TempDir dir;
  const struct {
    const char* bytes;
    const char* line;
  } damaged[] = {
      {"", "1"},
      {"Norvalis failing libraries 2\n", "1"},
      {"Norvalis failing libraries 1\nsignal\t11\t1\t2\t3\t4\t5\n", "2"},               // a field short
      {"Norvalis failing libraries 1\nbitten\t11\t1\t2\t3\t4\t5\t/a.so\n", "2"},        // no such failure
      {"Norvalis failing libraries 1\nsignal\televen\t1\t2\t3\t4\t5\t/a.so\n", "2"},    // no number
      {"Norvalis failing libraries 1\nsignal\t11\t1\t2\t3\t4\t5\t/a\\x.so\n", "2"},     // no such escape
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.bytes);
    test::writeFile(dir.file(kFailureRecordName), d.bytes);
    std::string damage;
    EXPECT_TRUE(FailureRecord::Read(dir.path(), damage).Entries().empty());
    EXPECT_EQ(damage, Text(kTxtDamagedFailureRecord, {dir.file(kFailureRecordName), d.line}));
  }
}

// An entry names its library only while the file at its path is the one that failed.
TEST(FailureRecord, AnEntryHoldsOnlyWhileItsFileIsTheOneThatFailed) {
  test::TempDir dir;
  const std::string library = dir.file("a.so");
  test::writeFile(library, "bytes");
  const DescribeFailure crashed{Kind::Signal, 11};
  ASSERT_EQ(FailureRecord::Update(dir.path(), {{library, *IdentityOf(library), crashed}}, [](const std::string&) { return true; }), 0);
  std::string damage;
  EXPECT_EQ(FailureRecord::Read(dir.path(), damage).Remembered(library), crashed);
  EXPECT_FALSE(FailureRecord::Read(dir.path(), damage).Remembered(dir.file("A.so"))) << "paths compare byte for byte";
  fs::last_write_time(library, fs::last_write_time(library) + std::chrono::nanoseconds(1));
  EXPECT_FALSE(FailureRecord::Read(dir.path(), damage).Remembered(library)) << "touched";
  // The next write leaves out what no longer holds.
  ASSERT_EQ(FailureRecord::Update(dir.path(), {}, [](const std::string&) { return true; }), 0);
  EXPECT_EQ(test::readFile(dir.file(kFailureRecordName)), "Norvalis failing libraries 1\n");
}

// A start writes the record only while it holds the lock on its folder, and reads it again under
// the lock: what another start recorded meanwhile is kept.
TEST(FailureRecord, AnUpdateWaitsForTheFoldersLockAndKeepsWhatAnotherRecordedMeanwhile) {
  test::TempDir dir;
  const std::string a = dir.file("a.so"), b = dir.file("b.so");
  test::writeFile(a, "a");
  test::writeFile(b, "b");
  const FailureRecord::Entry first{a, *IdentityOf(a), {Kind::Exit, 3}}, second{b, *IdentityOf(b), {Kind::Signal, 6}};
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(folder, LOCK_EX), 0);
  int written = -1;
  std::thread other([&] { written = FailureRecord::Update(dir.path(), {first}, [](const std::string&) { return true; }); });
  // While the lock is held here, the other start has not read the record yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  test::writeFile(dir.file(kFailureRecordName), FailureRecord::Text({second}));
  ::close(folder);
  other.join();
  EXPECT_EQ(written, 0);
  EXPECT_EQ(test::readFile(dir.file(kFailureRecordName)), FailureRecord::Text({second, first}));
}

}  // namespace
}  // namespace procdb
