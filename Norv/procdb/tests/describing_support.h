#pragma once
// Starts of the database over libraries described in child processes, as the tests of the
// describer take them: what a start did, in one text.
#include <chrono>
#include <string>

#include "procdb/describe_failure.h"
#include "procdb/korvund_port.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace procdb::test {

// A misbehaving library of the tests (tests/plugins/misbehaving_library.cpp) by its name.
inline std::string plugin(const std::string& name) { return std::string(PROCDB_TEST_PLUGINS) + "/zkTest" + name + "Lib.so"; }

struct StartOver {
  std::string folder;     // where ProcMain.npd, ProcMain.npi and the record lie
  std::string libraries;  // the processor folder
  std::string describer = PROCDB_DESCRIBER;
  std::chrono::milliseconds limit{2000};
  int children = 0;
};

// One start: whether it rebuilt, its processors' captions and, each after a null byte, what it
// passed over ("<error number> <text>").
inline std::string start(const StartOver& s) {
  KorvundPort port;
  zkProcDataBase db(port);
  db.UpdateFie = s.folder + "/ProcMain.npd";
  db.DataBaseFile = s.folder + "/ProcMain.npi";
  db.DLLPath = s.libraries;
  db.Describer = s.describer;
  db.DescribeLimit = s.limit;
  db.DescribeChildren = s.children;
  db.LoadProcessors();
  std::string said = std::string(db.Rebuilt() ? "rebuilt" : "read") + ":";
  for (const auto& p : *db.Processors) said += " " + p->Caption;
  for (const std::string& text : passedOverTexts(db)) said += '\0' + text;
  return said;
}

// What a start says of the library at `path` that failed with `failure` while it described it
// (`earlier`: while a start before described it).
inline std::string named(const std::string& path, const DescribeFailure& failure, bool earlier = false) {
  return '\0' + ("75 " + Text(earlier ? kTxtLibraryEndedEarlier : kTxtLibraryEndedDescribing, {path, FailureCause(failure)}));
}

}  // namespace procdb::test
