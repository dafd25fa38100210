// The board control's script writer and the kernel's reader agree: every parameter the control
// writes into a script reaches the processor as it stood on the board, or the write is refused
// and the script that stood there before is left as it was, byte for byte.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>

#include "Brettwerk/zkBoard.h"
#include "Ostrakit/zkIniFile.h"
#include "Zentrov/knlScriptOld.h"
#include "kernel_client/file_prefix.h"
#include "norvalis/testing/old_files.h"
#include "norvalis/testing/user_values.h"
#include "platform/automation_error.h"
#include "platform/c_numbers.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

using testing::kSampleSetInput;

// One parameter of a box: its script type code (0 byte ... 4 double, 5 text) and its value.
struct Parameter {
  int code = 0;
  int64_t integer = 0;
  double real = 0;
  std::string text;
};

void showValue(const Parameter& p, std::ostream& os) {
  os << "code " << p.code << ": ";
  if (p.code <= 2)
    os << p.integer;
  else if (p.code <= 4)
    os << p.real;
  else
    os << '"' << p.text << '"';
}

procdb::Variant variantOf(const Parameter& p) {
  switch (p.code) {
    case 0: return procdb::Variant(static_cast<uint8_t>(p.integer));
    case 1: return procdb::Variant(static_cast<int16_t>(p.integer));
    case 2: return procdb::Variant(static_cast<int32_t>(p.integer));
    case 3: return procdb::Variant(static_cast<float>(p.real));
    case 4: return procdb::Variant(p.real);
    default: return procdb::Variant(p.text);
  }
}

std::string utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

// Characters inside and outside Windows-1252, those the file's lines are made of, those a reader
// trims, and the shared generators' hard characters (every control character, combining marks,
// bytes that are no UTF-8).
rc::Gen<std::string> shortText() {
  const rc::Gen<char32_t> character = rc::gen::oneOf(
      rc::gen::inRange<char32_t>(0x20, 0x7F), rc::gen::inRange<char32_t>(0xA0, 0x100),
      rc::gen::element<char32_t>(U' ', U'\t', U'"', U'\'', U'\r', U'\n', U'\0', U'{', U'}', U'=', U';', U'[', U']',
                                 U'\\', U'/', U'\x01', U'\x7F'),
      rc::gen::element<char32_t>(0x20AC, 0x0152, 0x2122, 0x0178),            // in Windows-1252
      rc::gen::element<char32_t>(0x0141, 0x1F600, 0x0080, 0x0081, 0x4E2D));  // outside it
  const rc::Gen<std::string> piece = rc::gen::weightedOneOf<std::string>(
      {{5, rc::gen::map(character, utf8)}, {1, rc::gen::elementOf(norvalis::testing::hardCharacters())}});
  return rc::gen::map(rc::gen::container<std::vector<std::string>>(piece), norvalis::testing::joined);
}

// A file prefix in any letter case, then a relative path (one backslash), a network path (two),
// a drive or none of these, and a text that may hold another prefix further on; or a text that
// does not begin with a prefix but holds one, with a backslash where a relative path's stands.
rc::Gen<std::string> pathText() {
  // A name of the characters file names are mostly made of, folders included.
  const rc::Gen<std::string> name = rc::gen::container<std::string>(
      rc::gen::oneOf(rc::gen::inRange('a', '{'), rc::gen::inRange('A', '['), rc::gen::inRange('0', ':'),
                     rc::gen::element(' ', '.', '_', '-', '\\')));
  const rc::Gen<std::string> prefix = rc::gen::map(
      rc::gen::pair(rc::gen::element<std::string>("rfile://", "wfile://", "rpath://", "wpath://"),
                    rc::gen::container<std::vector<bool>>(8, rc::gen::arbitrary<bool>())),
      [](const std::pair<std::string, std::vector<bool>>& p) {
        std::string s = p.first;
        for (size_t i = 0; i < s.size(); ++i)
          if (p.second[i]) s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        return s;
      });
  const rc::Gen<std::string> path = rc::gen::apply(
      [](const std::string& p, const std::string& start, const std::string& rest, const std::string& inner) {
        return p + start + rest + inner;
      },
      prefix, rc::gen::element<std::string>("\\", "\\\\", "C:\\", ""), rc::gen::oneOf(shortText(), name),
      rc::gen::oneOf(rc::gen::just(std::string()), prefix));
  const rc::Gen<std::string> inside = rc::gen::apply(
      [](const std::string& head, const std::string& p, const std::string& rest) {
        return (head + "________").substr(0, 8) + "\\" + p + rest;
      },
      name, prefix, name);
  return rc::gen::weightedOneOf<std::string>({{4, path}, {1, inside}});
}

rc::Gen<std::string> text() {
  const rc::Gen<std::string> plain = shortText();
  // Now and then a long text, past any line buffer of a fixed size.
  return rc::gen::weightedOneOf<std::string>(
      {{9, plain}, {1, rc::gen::map(plain, [](const std::string& s) {
                     std::string l;
                     while (l.size() < 5000 && !s.empty()) l += s;
                     return l;
                   })},
       {4, pathText()}});
}

template <class T>
rc::Gen<double> real() {
  using L = std::numeric_limits<T>;
  return rc::gen::oneOf(rc::gen::map(rc::gen::arbitrary<T>(), [](T v) { return static_cast<double>(v); }),
                        rc::gen::element<double>(L::max(), -L::max(), L::min(), L::denorm_min(), -0.0, L::infinity(),
                                                 -L::infinity(), L::quiet_NaN(), -L::quiet_NaN()));
}

template <class T>
rc::Gen<int64_t> integer() {
  return rc::gen::map(norvalis::testing::genExtremeInt<T>(), [](T v) { return static_cast<int64_t>(v); });
}

rc::Gen<Parameter> parameter() {
  const auto of = [](int code, auto gen) {
    return rc::gen::map(gen, [code](auto v) {
      Parameter p;
      p.code = code;
      if constexpr (std::is_same_v<decltype(v), std::string>)
        p.text = v;
      else if constexpr (std::is_same_v<decltype(v), double>)
        p.real = v;
      else
        p.integer = v;
      return p;
    });
  };
  return rc::gen::oneOf(of(0, integer<uint8_t>()), of(1, integer<int16_t>()), of(2, integer<int32_t>()),
                        of(3, real<float>()), of(4, real<double>()), of(5, text()));
}

// Whether a script line can hold the text as its value: Windows-1252 holds every character, and
// the reader gives the value back whole (no line break or NUL inside, no blank or tab at its ends,
// which the reader trims).
bool scriptHolds(const std::string& text) {
  if (!plat::encodeCp1252(text).ok()) return false;
  if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return false;
  const auto trimmed = [](char c) { return c == ' ' || c == '\t'; };
  return text.empty() || (!trimmed(text.front()) && !trimmed(text.back()));
}

// What the reader gives the processor for a text written on the board: a text that begins with a
// file prefix (any letter case) and then one backslash, not two, is a relative path under the
// working folder `folder`, behind the prefix in lower case; every other text stays as written.
std::string readerText(const std::string& text, const std::string& folder) {
  std::string lower = text.substr(0, 8);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* prefix : {"rfile://", "wfile://", "rpath://", "wpath://"})
    if (lower == prefix && text.size() > 8 && text[8] == '\\' && !(text.size() > 9 && text[9] == '\\'))
      return lower + folder + text.substr(8);
  return text;
}

// The board, the control and a kernel to load what it writes. Each case works in a folder of its
// own (Use): a file one case leaves, such as a path a text named, is never in another's way.
struct Bench {
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  std::string app;
  testing::TestView protocol{"txtProtocol"};  // makes the application object first
  procdb::KorvundPort port;
  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  brettwerk::zkBoard control;

  Bench() {
    catalogue->SetKernelPort(&port);
    catalogue->AddFromDLL(bin + "/Fundor.so");
    control.setProcessorDatabase(catalogue);
    control.Proz_Add(QString::fromStdString(kSampleSetInput));
  }

  // Makes `folder` the working folder of the control and the kernel.
  void Use(const norvalis::testing::TempDir& folder) {
    app = folder.path();
    control.setAppPath(QString::fromStdString(app));
  }

  // Writes the box with these parameters as the script at `path`; false when the write was refused.
  bool write(const std::vector<Parameter>& parameters, const std::string& path) {
    std::vector<procdb::Variant>& param = control.State().box(1).Param;
    param.resize(1);
    for (const Parameter& p : parameters) param.push_back(variantOf(p));
    QString script = QString::fromStdString(path);
    QString flag;
    try {
      return control.CreateScript(script, flag);
    } catch (const plat::AutomationError&) {
      return false;
    }
  }

  // The load's outcome as Initialized reports it.
  std::pair<int32_t, std::string> load(const std::string& path) {
    Kernel kernel;
    testing::EventLog events;
    events.connect(kernel);
    ViewArray views{nullptr, &protocol};
    kernel.PopUpOutputWindow(false);
    Kernel::g_sDir() = app;
    kernel.AppPath(app);
    kernel.ProcPath(bin);
    kernel.SetoView(views);
    kernel.Script(path);
    Kernel::g_sDir().clear();
    return events.initialized.empty() ? std::pair<int32_t, std::string>{-1, ""} : events.initialized.back();
  }
};

Bench& bench() {
  static Bench b;
  return b;
}

// What the reader gives the processor for parameter k equals what stood on the board.
void expectReadBack(const WorkItem& item, const std::vector<Parameter>& parameters, const std::string& folder) {
  const auto* types = static_cast<const int32_t*>(item.Par.Record().Types->pvData);
  for (size_t k = 0; k < parameters.size(); ++k) {
    const Parameter& p = parameters[k];
    RC_ASSERT(types[k] == p.code);
    if (p.code == 5) {
      RC_ASSERT(item.Par.ParString(static_cast<uint32_t>(k)) == readerText(p.text, folder));
      continue;
    }
    const VARIANT v = static_cast<const VARIANT*>(item.Par.Record().Values->pvData)[k];
    switch (p.code) {
      case 0: RC_ASSERT(static_cast<int64_t>(v.bVal) == p.integer); break;
      case 1: RC_ASSERT(static_cast<int64_t>(v.iVal) == p.integer); break;
      case 2: RC_ASSERT(static_cast<int64_t>(v.lVal) == p.integer); break;
      case 3: {
        const float want = static_cast<float>(p.real);
        RC_ASSERT((std::isnan(want) ? std::isnan(v.fltVal) : std::memcmp(&v.fltVal, &want, sizeof want) == 0));
        break;
      }
      default:
        RC_ASSERT((std::isnan(p.real) ? std::isnan(v.dblVal) : std::memcmp(&v.dblVal, &p.real, sizeof p.real) == 0));
    }
  }
}

// One write and its check: read back equal through the kernel's load and reader, or refused with
// the old script kept; refused only for a text a script line cannot hold. True when written.
bool roundTripIn(const norvalis::testing::TempDir& folder, const std::vector<Parameter>& parameters) {
  Bench& b = bench();
  b.Use(folder);
  const std::string path = folder / "Board.zkr";
  const std::string old = "[Common]\r\nProtocol = 1\r\n; the script that stood here before\r\n";
  norvalis::testing::writeFile(path, old);
  const bool holdable = std::all_of(parameters.begin(), parameters.end(),
                                    [](const Parameter& p) { return p.code != 5 || scriptHolds(p.text); });
  // The control refuses a file to read or a folder that is not there, and a file it cannot write:
  // what a relative path names under the working folder is made where it can be, so that such
  // writes go through to the reader too.
  for (const Parameter& p : parameters) {
    const char* prefix = p.code == 5 ? kernel_client::FilePrefix(p.text) : nullptr;
    if (prefix == nullptr || p.text.size() < 10 || p.text[8] != '\\' || p.text[9] == '\\' ||
        p.text.find('\0') != std::string::npos)
      continue;
    const std::filesystem::path named = plat::nativePath(b.app + p.text.substr(8));
    std::error_code ignored;  // a name the file system cannot hold is refused by the control
    if (prefix[1] == 'p') {
      std::filesystem::create_directories(named, ignored);
    } else {
      std::filesystem::create_directories(named.parent_path(), ignored);
      if (prefix[0] == 'r' && !std::filesystem::exists(named, ignored)) std::ofstream(named).flush();
    }
  }
  const bool checked = std::any_of(parameters.begin(), parameters.end(), [](const Parameter& p) {
    return p.code == 5 && kernel_client::FilePrefix(p.text) != nullptr;
  });
  if (!b.write(parameters, path)) {
    RC_ASSERT(norvalis::testing::readFile(path) == old);
    RC_ASSERT(!holdable || checked);
    return false;
  }
  RC_ASSERT(holdable);
  const std::pair<int32_t, std::string> outcome = b.load(path);
  RC_ASSERT(outcome == (std::pair<int32_t, std::string>{0, ""}));
  zkIniFile ini;
  ini.Load(path);
  std::vector<WorkItem> work(1);
  CommonInfo common;
  knlScriptOld::Refusal refusal;
  Kernel::g_sDir() = b.app;
  const bool read = knlScriptOld::ReadScript(work, common, ini, &refusal);
  Kernel::g_sDir().clear();
  RC_ASSERT(read);
  expectReadBack(work[0], parameters, b.app);
  return true;
}

// The same in a fresh folder.
bool roundTrip(const std::vector<Parameter>& parameters) { return roundTripIn(norvalis::testing::TempDir(), parameters); }

RC_GTEST_PROP(ScriptRoundTrip, WhatTheBoardControlWritesTheKernelReadsBackOrTheWriteIsRefused, ()) {
  const auto count = static_cast<size_t>(*rc::gen::inRange(1, 8));
  const std::vector<Parameter> parameters = *rc::gen::container<std::vector<Parameter>>(count, parameter());
  const bool written = roundTrip(parameters);
  RC_CLASSIFY(written, "written");
  RC_CLASSIFY(!written, "refused");
  RC_CLASSIFY(std::any_of(parameters.begin(), parameters.end(),
                          [](const Parameter& p) { return p.code == 5 && kernel_client::FilePrefix(p.text) != nullptr; }),
              "with a file prefix");
}

// Texts with file prefixes alone, so that many of them pass the control's check of their files and
// reach the reader.
RC_GTEST_PROP(ScriptRoundTrip, ATextWithAFilePrefixReachesTheProcessorByTheReadersRuleForPaths, ()) {
  const auto count = static_cast<size_t>(*rc::gen::inRange(1, 4));
  const std::vector<std::string> texts = *rc::gen::container<std::vector<std::string>>(count, pathText());
  std::vector<Parameter> parameters;
  for (const std::string& t : texts) {
    Parameter p;
    p.code = 5;
    p.text = t;
    parameters.push_back(p);
  }
  const bool written = roundTrip(parameters);
  RC_CLASSIFY(written, "written");
  RC_CLASSIFY(!written, "refused");
}

// The cases the property found, kept as rows.
TEST(ScriptRoundTrip, TheCasesFoundStayAsRows) {
  const auto real = [](int code, double v) {
    Parameter p;
    p.code = code;
    p.real = v;
    return p;
  };
  const auto text = [](std::string v) {
    Parameter p;
    p.code = 5;
    p.text = std::move(v);
    return p;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::vector<Parameter> parameters;
  } rows[] = {
      // Written as "inf" and "nan", which the reader took as 0.
      {"infinities and NaN", {real(4, inf), real(4, -inf), real(3, inf), real(4, std::nan("")), real(3, -inf)}},
      // A NUL was written into the line, which the kernel refuses to load.
      {"a text holding a NUL", {text(std::string("a\0b", 3))}},
      {"a text of a NUL", {text(std::string(1, '\0'))}},
      // Made a path under the working folder, as if it began with the prefix it holds.
      {"a text holding a file prefix further on", {text("Bildname\\rfile://a.bmp")}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    try {
      roundTrip(row.parameters);
    } catch (const rc::detail::CaseResult& failure) {
      ADD_FAILURE() << failure.description;
    }
  }
}

// The parameters of a script's first work item as the kernel's reader gives them, named as the
// table of the old files names them: the text, then type code and value of each number.
std::map<std::string, std::string> scriptValues(const std::string& path, std::vector<Parameter>& parameters) {
  zkIniFile ini;
  ini.Load(path);
  std::vector<WorkItem> work(1);
  CommonInfo common;
  knlScriptOld::Refusal refusal;
  Kernel::g_sDir() = std::filesystem::path(path).parent_path().string();
  const bool read = knlScriptOld::ReadScript(work, common, ini, &refusal);
  Kernel::g_sDir().clear();
  if (!read) return {};
  const auto* types = static_cast<const int32_t*>(work[0].Par.Record().Types->pvData);
  const VARIANT* v = static_cast<const VARIANT*>(work[0].Par.Record().Values->pvData);
  parameters.assign(5, Parameter{});
  parameters[0].code = 5;
  parameters[0].text = work[0].Par.ParString(0);
  parameters[1] = {types[1], v[1].lVal, 0, {}};
  parameters[2] = {types[2], v[2].iVal, 0, {}};
  parameters[3] = {types[3], v[3].bVal, 0, {}};
  parameters[4] = {types[4], 0, v[4].dblVal, {}};
  const std::string real = plat::formatC("%d %.17g", types[4], v[4].dblVal);
  return {{"Par0", parameters[0].text},
          {"Par1", std::to_string(types[1]) + " " + std::to_string(v[1].lVal)},
          {"Par2", std::to_string(types[2]) + " " + std::to_string(v[2].iVal)},
          {"Par3", std::to_string(types[3]) + " " + std::to_string(v[3].bVal)},
          {"Par4", real}};
}

// Scripts the board control of the build before wrote are read by the kernel's reader as that
// build read them, and the parameters read, written by the control again, reach the processor
// as they were.
TEST(ScriptRoundTrip, ScriptsWrittenBeforeReadAsTheyDidAndWhatWasReadIsWrittenBackEqual) {
  const auto table = norvalis::testing::oldFileValues("scripts");
  ASSERT_FALSE(table.empty());
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    std::vector<Parameter> parameters;
    norvalis::testing::expectOldValues(file, rows,
                                       scriptValues(norvalis::testing::oldFilesFolder("scripts") + "/" + file, parameters));
    if (parameters.empty()) continue;
    try {
      EXPECT_TRUE(roundTrip(parameters)) << "the control refused the write";
    } catch (const rc::detail::CaseResult& failure) {
      ADD_FAILURE() << failure.description;
    }
  }
}

// Paths behind each prefix, in mixed letter case, that the control's check lets through: relative
// ones reach the processor under the working folder behind the prefix in lower case, the others as
// written.
void expectPathsBehindEachPrefixResolved() {
  const norvalis::testing::TempDir folder;
  norvalis::testing::writeFile(folder / "a.bmp", "");
  std::filesystem::create_directories(folder / "d");
  std::vector<Parameter> parameters;
  for (const char* value : {"RFile://\\a.bmp", "wFILE://\\b.bmp", "Rpath://\\d", "WPATH://C:\\x",
                            "wfile://\\c\\rfile://d", "wpath://\\\\server\\e"}) {
    Parameter p;
    p.code = 5;
    p.text = value;
    parameters.push_back(p);
  }
  try {
    EXPECT_TRUE(roundTripIn(folder, parameters)) << "the control refused the write";
  } catch (const rc::detail::CaseResult& failure) {
    ADD_FAILURE() << failure.description;
  }
}

TEST(ScriptRoundTrip, APathBehindEachPrefixReachesTheProcessorResolved) { expectPathsBehindEachPrefixResolved(); }

// Each case works in a folder of its own: a case whose text named the file "d" (as seed 31337
// finds) left it in a folder the cases shared, and the folder "d" the next case makes could not be.
TEST(ScriptRoundTrip, EachCaseWorksInAFolderOfItsOwn) {
  Parameter p;
  p.code = 5;
  p.text = "rfile://\\d";
  try {
    EXPECT_TRUE(roundTrip({p})) << "the control refused the write";
  } catch (const rc::detail::CaseResult& failure) {
    ADD_FAILURE() << failure.description;
  }
  expectPathsBehindEachPrefixResolved();
}

}  // namespace
}  // namespace zentrov
