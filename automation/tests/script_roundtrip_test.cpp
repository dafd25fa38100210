// The board control's script writer and the kernel's reader agree: every parameter the control
// writes into a script reaches the processor as it stood on the board, or the write is refused
// and the script that stood there before is left as it was, byte for byte.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>

#include "Brettwerk/zkBoard.h"
#include "Ostrakit/zkIniFile.h"
#include "Zentrov/knlScriptOld.h"
#include "platform/automation_error.h"
#include "platform/codepage.h"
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

// Characters inside and outside Windows-1252, those the file's lines are made of, and those a
// reader trims.
rc::Gen<std::string> text() {
  const rc::Gen<char32_t> character = rc::gen::oneOf(
      rc::gen::inRange<char32_t>(0x20, 0x7F), rc::gen::inRange<char32_t>(0xA0, 0x100),
      rc::gen::element<char32_t>(U' ', U'\t', U'"', U'\'', U'\r', U'\n', U'\0', U'{', U'}', U'=', U';', U'[', U']',
                                 U'\\', U'/', U'\x01', U'\x7F'),
      rc::gen::element<char32_t>(0x20AC, 0x0152, 0x2122, 0x0178),            // in Windows-1252
      rc::gen::element<char32_t>(0x0141, 0x1F600, 0x0080, 0x0081, 0x4E2D));  // outside it
  const rc::Gen<std::string> shortText = rc::gen::map(rc::gen::container<std::vector<char32_t>>(character),
                                                      [](const std::vector<char32_t>& cs) {
                                                        std::string s;
                                                        for (char32_t c : cs) s += utf8(c);
                                                        return s;
                                                      });
  // Now and then a long text, past any line buffer of a fixed size.
  return rc::gen::weightedOneOf<std::string>(
      {{9, shortText}, {1, rc::gen::map(shortText, [](const std::string& s) {
                         std::string l;
                         while (l.size() < 5000 && !s.empty()) l += s;
                         return l;
                       })}});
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
  using L = std::numeric_limits<T>;
  return rc::gen::oneOf(rc::gen::map(rc::gen::arbitrary<T>(), [](T v) { return static_cast<int64_t>(v); }),
                        rc::gen::element<int64_t>(L::min(), L::max(), L::min() + 1, L::max() - 1));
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

// A text the reader takes for a file or folder (a prefix somewhere in it) is made absolute under
// the working folder, by design: such texts are paths, not the values this property is about.
bool isPath(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* prefix : {"rfile://", "wfile://", "rpath://", "wpath://"})
    if (text.find(prefix) != std::string::npos) return true;
  return false;
}

// The board, the control and a kernel to load what it writes.
struct Bench {
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  norvalis::testing::TempDir app;
  testing::TestView protocol{"txtProtocol"};  // makes the application object first
  procdb::KorvundPort port;
  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  brettwerk::zkBoard control;

  Bench() {
    catalogue->SetKernelPort(&port);
    catalogue->AddFromDLL(bin + "/Fundor.so");
    control.setProcessorDatabase(catalogue);
    control.setAppPath(QString::fromStdString(app.path()));
    control.Proz_Add(QString::fromStdString(kSampleSetInput));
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
    Kernel::g_sDir() = app.path();
    kernel.AppPath(app.path());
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
void expectReadBack(const WorkItem& item, const std::vector<Parameter>& parameters) {
  const auto* types = static_cast<const int32_t*>(item.Par.Record().Types->pvData);
  for (size_t k = 0; k < parameters.size(); ++k) {
    const Parameter& p = parameters[k];
    RC_ASSERT(types[k] == p.code);
    if (p.code == 5) {
      RC_ASSERT(item.Par.ParString(static_cast<uint32_t>(k)) == p.text);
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
bool roundTrip(const std::vector<Parameter>& parameters) {
  Bench& b = bench();
  const std::string path = b.app / "Board.zkr";
  const std::string old = "[Common]\r\nProtocol = 1\r\n; the script that stood here before\r\n";
  norvalis::testing::writeFile(path, old);
  const bool holdable = std::all_of(parameters.begin(), parameters.end(),
                                    [](const Parameter& p) { return p.code != 5 || scriptHolds(p.text); });
  if (!b.write(parameters, path)) {
    RC_ASSERT(norvalis::testing::readFile(path) == old);
    RC_ASSERT(!holdable);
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
  RC_ASSERT(knlScriptOld::ReadScript(work, common, ini, &refusal));
  expectReadBack(work[0], parameters);
  return true;
}

RC_GTEST_PROP(ScriptRoundTrip, WhatTheBoardControlWritesTheKernelReadsBackOrTheWriteIsRefused, ()) {
  const auto count = static_cast<size_t>(*rc::gen::inRange(1, 8));
  const std::vector<Parameter> parameters = *rc::gen::suchThat(
      rc::gen::container<std::vector<Parameter>>(count, parameter()), [](const std::vector<Parameter>& ps) {
        return std::none_of(ps.begin(), ps.end(), [](const Parameter& p) { return p.code == 5 && isPath(p.text); });
      });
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

}  // namespace
}  // namespace zentrov
