// The cut's script writer and the kernel's reader agree: the six values one region writes into the
// cut's script reach the processors as the cut meant them, or the region is refused, named, with
// the script left as it was byte for byte.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QTextEdit>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "Ostrakit/zkIniFile.h"
#include "Zentrov/Kernel.h"
#include "Zentrov/knlScriptOld.h"
#include "norvalis/testing/files.h"
#include "norvalis/testing/user_values.h"
#include "platform/codepage.h"
#include "platform/qt/testing/dialog_driver.h"
#include "sampleeditor/cutting/frmSave.h"
#include "sampleeditor/cutting/region_values.h"

namespace {

namespace fs = std::filesystem;
using norvalis::testing::readFile;

constexpr const char* kRegion = "Kante";

// The shipped script and the protocol view a kernel loads it with.
struct Bench {
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  const std::string shipped = readFile(SAMPLEEDITOR_EXTRACT_SCRIPT);
  QTextEdit protocolText;
  ProtocolTextView protocol{&protocolText};

  // The load of the script in `app` as Initialized reports it: 0 and no text when it loaded.
  std::pair<int32_t, std::string> load(const std::string& app, const std::string& script) {
    zentrov::Kernel kernel;
    std::pair<int32_t, std::string> outcome{-1, "no Initialized"};
    zentrov::KernelEvents events;
    events.Initialized = [&](int32_t& error, std::string& text) { outcome = {error, text}; };
    kernel.SetEvents(std::move(events));
    zentrov::ViewArray views{nullptr, &protocol};
    kernel.PopUpOutputWindow(false);
    zentrov::Kernel::g_sDir() = app;
    kernel.AppPath(app);
    kernel.ProcPath(bin);
    kernel.SetoView(views);
    kernel.Script(script);
    zentrov::Kernel::g_sDir().clear();
    return outcome;
  }
};

// A program folder of one case, with the shipped script's processors: each case writes into a
// folder of its own.
struct Program {
  norvalis::testing::TempDir app;
  explicit Program(const std::string& bin) {
    for (const char* lib : {"Fundor.so", "Feldrun.so"}) fs::create_symlink(fs::path(bin) / lib, app / lib);
  }
  std::string script() const { return app / "Extract.zkr"; }
};

Bench& bench() {
  plat::qt::testing::application();
  static Bench b;
  return b;
}

// Whether the kernel's reader gives a script value back whole: Windows-1252 holds every
// character, no line break or NUL stands inside, and no blank or tab at its ends, which the reader
// trims, nor other white space, for which the profile writer puts the value in quotes.
bool scriptHolds(const std::string& value) {
  if (!plat::encodeCp1252(value).ok() || value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
    return false;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  return value.empty() || (!blank(value.front()) && !blank(value.back()));
}

// What the reader gives a processor for a file value written with its prefix: a relative path (the
// prefix, then one backslash, not two) lies under the working folder, behind the prefix in lower
// case; any other path stays as written.
std::string resolved(const std::string& prefix, const std::string& path, const std::string& folder) {
  if (path.starts_with('\\') && !path.starts_with("\\\\")) {
    std::string lower = prefix;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower + folder + path;
  }
  return prefix + path;
}

struct Case {
  std::string picture;
  int64_t rect[4];
  std::string target;
};

// One region's write and its check. True when written.
bool roundTrip(const Case& c) {
  Bench& b = bench();
  const Program program(b.bin);
  const std::string script = program.script();
  const std::string& folder = program.app.path();
  norvalis::testing::writeFile(script, b.shipped);
  const RegionScriptValues values{c.picture,
                                  {std::to_string(c.rect[0]), std::to_string(c.rect[1]), std::to_string(c.rect[2]),
                                   std::to_string(c.rect[3])},
                                  c.target};
  const bool holdable = scriptHolds("Rfile://" + c.picture) && scriptHolds("Wfile://" + c.target);
  const RegionValuesRefusal refusal = WriteRegionValues(script, kRegion, values);
  if (!refusal.Text.empty()) {
    RC_ASSERT(readFile(script) == b.shipped);
    RC_ASSERT(refusal.ValueCannotStand);
    RC_ASSERT(refusal.Text.find(std::string("Bereich \"") + kRegion + "\"") != std::string::npos);
    RC_ASSERT(!holdable);
    return false;
  }
  RC_ASSERT(holdable);
  RC_ASSERT(b.load(folder, script) == (std::pair<int32_t, std::string>{0, ""}));

  zkIniFile ini;
  ini.Load(script);
  std::vector<zentrov::WorkItem> work(3);
  zentrov::CommonInfo common;
  zentrov::knlScriptOld::Refusal refused;
  zentrov::Kernel::g_sDir() = folder;
  const bool read = zentrov::knlScriptOld::ReadScript(work, common, ini, &refused);
  zentrov::Kernel::g_sDir().clear();
  RC_ASSERT(read);
  RC_ASSERT(work[0].Par.ParString(0) == resolved("Rfile://", c.picture, folder));
  RC_ASSERT(work[2].Par.ParString(0) == resolved("Wfile://", c.target, folder));
  const auto* cut = static_cast<const VARIANT*>(work[1].Par.Record().Values->pvData);
  const int keys[] = {0, 1, 4, 5};
  for (size_t k = 0; k < 4; ++k) RC_ASSERT(static_cast<int64_t>(cut[keys[k]].lVal) == c.rect[k]);
  return true;
}

rc::Gen<int64_t> regionNumber() {
  return rc::gen::map(norvalis::testing::genExtremeInt<int32_t>(), [](int32_t v) { return int64_t{v}; });
}

// A path: any user text, or, more often, one of characters a script line can hold, so that the
// writes that go through are as many as those refused; now and then a relative one that holds a
// file prefix further on.
rc::Gen<std::string> path() {
  const auto held = rc::gen::suchThat(norvalis::testing::genCharacter(), [](const std::string& c) {
    return plat::encodeCp1252(c).ok() && c.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
  });
  const auto heldText = rc::gen::map(rc::gen::container<std::vector<std::string>>(held), norvalis::testing::joined);
  // A relative path whose text holds a file prefix, in any letter case.
  const auto prefixInside = rc::gen::apply(
      [](const std::string& a, const std::string& prefix, const std::string& b) { return "\\" + a + prefix + b; },
      heldText, rc::gen::element<std::string>("rfile://", "RFILE://", "wfile://", "rpath://", "Wpath://"), heldText);
  return rc::gen::weightedOneOf<std::string>(
      {{2, norvalis::testing::genUserText()}, {3, heldText}, {1, prefixInside}});
}

RC_GTEST_PROP(RegionValues, WhatTheCutWritesTheKernelReadsBackOrTheRegionIsRefused, ()) {
  Case c;
  c.picture = *path();
  for (int64_t& n : c.rect) n = *regionNumber();
  c.target = *path();
  const bool written = roundTrip(c);
  RC_CLASSIFY(written, "written");
  RC_CLASSIFY(!written, "refused");
}

// The cases the property found, kept as rows.
TEST(RegionValues, TheCasesFoundStayAsRows) {
  const struct {
    const char* what;
    Case c;
  } rows[] = {
      // Quoted by the profile writer, which the kernel's reader keeps: the trimmed read-back took
      // the quotes for a failed write and ended the cut, with the script changed.
      {"a picture whose name ends in a blank", {"/bilder/hinten.bmp ", {1, 2, 3, 4}, "/roi/hinten_Kante.bmp"}},
      {"a target that ends in a tab", {"/bilder/a.bmp", {0, 0, 1, 1}, "/roi/a_Kante.bmp\t"}},
      {"a picture whose name ends in a form feed", {"/bilder/a.bmp\f", {0, 0, 1, 1}, "/roi/a_Kante.bmp"}},
      // Cut at the NUL by the profile writer.
      {"a picture with a NUL", {std::string("/bilder/a\0b.bmp", 15), {0, 0, 1, 1}, "/roi/a_Kante.bmp"}},
      // A relative target holding the read prefix further on: the reader took that prefix for the
      // value's, cut it out and put it in front.
      {"a relative target holding \"rfile://\"", {"/bilder/a.bmp", {-1, 2147483647, 0, -2147483648LL},
                                                 "\\roi\\rfile://x\\a_Kante.bmp"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    try {
      roundTrip(row.c);
    } catch (const rc::detail::CaseResult& failure) {
      ADD_FAILURE() << failure.description;
    }
  }
}

}  // namespace
