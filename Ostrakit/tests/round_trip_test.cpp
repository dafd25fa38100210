// The binary feature file (.zkb) and the NIF text file written and read back: names,
// descriptions and values come back as they were, or the write is refused with error 5 naming
// the value and the old file stays byte for byte.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>

#include "Ostrakit/zkFile_Nif.h"
#include "Ostrakit/zkFile_zkb.h"
#include "norvalis/testing/user_values.h"
#include "test_support.h"

using namespace ostrakit::testing;
using norvalis::testing::genExtremeDouble;
using norvalis::testing::genUserText;
using norvalis::testing::sameDouble;

namespace {

const std::string kOld("alt\0\xFF", 5);

// The error a call raises; number 0 when it raises none.
plat::AutomationError raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const plat::AutomationError& e) {
    return e;
  }
  return plat::AutomationError(0, "", "");
}

// --- .zkb --------------------------------------------------------------------------------------

// What a zkb file cannot hold of a name: a character outside the code page, or a blank at an end
// (the reader trims them).
bool zkbHolds(const std::string& name) {
  return plat::holdsInCp1252(name) && (name.empty() || (name.front() != ' ' && name.back() != ' '));
}

struct ZkbTable {
  std::vector<double> values;  // object-major, objects x features
  std::vector<std::string> names;
  int32_t objects = 0;
  int32_t features = 0;
};

// Writes the table over a file holding kOld; the error and the table read back (when written).
std::pair<plat::AutomationError, ZkbTable> zkbRoundTrip(const std::string& file, const ZkbTable& t) {
  writeBytes(file, kOld);
  zkArray a = zkArray::of<double>({{0, t.objects}, {0, t.features}});
  for (int32_t o = 0; o < t.objects; ++o)
    for (int32_t f = 0; f < t.features; ++f) a.set({o, f}, t.values[static_cast<size_t>(o * t.features + f)]);
  zkFile_zkb writer;
  writer.File = file;
  writer.ObjNames(t.names);
  plat::AutomationError e = raised([&] { writer.WriteFile_Dbl(a); });
  ZkbTable back;
  if (e.number() != 0) return {e, back};
  zkFile_zkb reader;
  reader.File = file;
  zkArray d;
  reader.ReadFile_Dbl(d);
  back.objects = d.bound(1).count;
  back.features = d.bound(2).count;
  for (int32_t o = 0; o < back.objects; ++o)
    for (int32_t f = 0; f < back.features; ++f) back.values.push_back(d.get({d.lBound(1) + o, d.lBound(2) + f}).toDouble());
  back.names = reader.ObjNames();
  return {e, back};
}

TEST(ZkbRoundTrip, NamesItCannotHoldAreRefusedNamingThemAndTheOldFileStays) {
  TempDir dir;
  const std::string file = dir / "t.zkb";
  const struct {
    const char* name;
    const char* refusal;  // "" for a name that comes back
  } cases[] = {
      // "Łódź" was written "?ódź", a blank at an end was trimmed away by the reader.
      {"Łódź", "Das Zeichen \"Ł\" in \"Łódź\" kann in Windows-1252 nicht geschrieben werden."},
      {"a ", "Das Leerzeichen am Anfang oder Ende von \"a \" kann in der Datei nicht geschrieben werden."},
      {" b", "Das Leerzeichen am Anfang oder Ende von \" b\" kann in der Datei nicht geschrieben werden."},
      {"\tGröße €\t", ""},
      {"", ""},
      {"\\x \"y\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ZkbTable t{{1.5, -2, 0.1, NAN}, {"erstes", c.name}, 2, 2};
    const auto [e, back] = zkbRoundTrip(file, t);
    if (*c.refusal != '\0') {
      EXPECT_EQ(e.number(), 5);
      EXPECT_EQ(e.description(), c.refusal);
      EXPECT_EQ(readBytes(file), kOld);
      continue;
    }
    ASSERT_EQ(e.number(), 0) << e.description();
    EXPECT_EQ(back.names, t.names);
  }
}

RC_GTEST_PROP(ZkbRoundTrip, NamesAndValuesComeBackOrTheWriteIsRefusedAndTheOldFileStays, ()) {
  TempDir dir;
  const std::string file = dir / "t.zkb";
  ZkbTable t;
  t.objects = *rc::gen::inRange(1, 5);
  t.features = *rc::gen::inRange(1, 5);
  t.values = *rc::gen::container<std::vector<double>>(static_cast<size_t>(t.objects * t.features), genExtremeDouble());
  t.names = *rc::gen::container<std::vector<std::string>>(static_cast<size_t>(t.objects), genUserText());
  bool held = true;
  for (const std::string& n : t.names) held = held && zkbHolds(n);
  const auto [e, back] = zkbRoundTrip(file, t);
  if (!held) {
    RC_ASSERT(e.number() == 5);
    RC_ASSERT(readBytes(file) == kOld);
    return;
  }
  RC_ASSERT(e.number() == 0);
  RC_ASSERT(back.objects == t.objects);
  RC_ASSERT(back.features == t.features);
  for (size_t i = 0; i < t.values.size(); ++i) RC_ASSERT(sameDouble(back.values[i], t.values[i]));
  RC_ASSERT(back.names == t.names);
}

// --- .nif --------------------------------------------------------------------------------------

struct NifTable {
  std::string description;
  std::vector<std::string> names;
  std::vector<double> values;  // object-major
  int32_t features = 0;
};

std::pair<plat::AutomationError, NifTable> nifRoundTrip(const std::string& file, const NifTable& t) {
  writeBytes(file, kOld);
  const auto objects = static_cast<int32_t>(t.names.size());
  zkFile_Nif writer;
  writer.SetSize(objects, t.features);
  writer.Description = t.description;
  for (int32_t i = 1; i <= objects; ++i) {
    writer.Name(i, t.names[static_cast<size_t>(i - 1)]);
    for (int32_t j = 1; j <= t.features; ++j) writer.Value(i, j, t.values[static_cast<size_t>((i - 1) * t.features + j - 1)]);
  }
  std::string name = file;
  plat::AutomationError e = raised([&] { writer.Save(name); });
  NifTable back;
  if (e.number() != 0) return {e, back};
  zkFile_Nif reader;
  if (!reader.Load(name)) return {plat::AutomationError(-1, "", "not read"), back};
  back.description = reader.Description;
  back.features = reader.n();
  for (int32_t i = 1; i <= reader.m(); ++i) {
    back.names.push_back(reader.Name(i));
    for (int32_t j = 1; j <= reader.n(); ++j) back.values.push_back(reader.Value(i, j));
  }
  return {e, back};
}

// What a NIF line cannot hold: a line break, a character outside the code page.
bool nifHolds(const std::string& text) {
  return plat::holdsInCp1252(text) && text.find_first_of("\r\n") == std::string::npos;
}

TEST(NifRoundTrip, TextsAndNumbersItCannotHoldAreRefusedAndTheOldFileStays) {
  TempDir dir;
  const std::string file = dir / "t.nif";
  const struct {
    const char* description;
    const char* name;
    double value;
    const char* refusal;  // "" for a table that comes back
  } cases[] = {
      {"Łódź", "a", 1, "Das Zeichen \"Ł\" in \"Łódź\" kann in Windows-1252 nicht geschrieben werden."},
      {"d", "zwei\r\nZeilen", 1, "Der Zeilenumbruch in \"zwei\r\nZeilen\" kann im NIF-Format nicht geschrieben werden."},
      {"d", "a", NAN, "Der Wert NaN (Objekt 1, Merkmal 2) kann im NIF-Format nicht geschrieben werden."},
      {"d", "a", -INFINITY, "Der Wert -unendlich (Objekt 1, Merkmal 2) kann im NIF-Format nicht geschrieben werden."},
      // A third of one was written with 15 digits and read back as another number.
      {" Größe\t", " \"x\" ", 1.0 / 3, ""},
      {"", "", 1.7976931348623157e308, ""},
      {"d", "a", 4.9e-324, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const NifTable t{c.description, {c.name}, {0.1, c.value}, 2};
    const auto [e, back] = nifRoundTrip(file, t);
    if (*c.refusal != '\0') {
      EXPECT_EQ(e.number(), 5);
      EXPECT_EQ(e.description(), c.refusal);
      EXPECT_EQ(readBytes(file), kOld);
      continue;
    }
    ASSERT_EQ(e.number(), 0) << e.description();
    EXPECT_EQ(back.description, t.description);
    EXPECT_EQ(back.names, t.names);
    EXPECT_EQ(back.values, t.values);
  }
}

RC_GTEST_PROP(NifRoundTrip, TextsAndValuesComeBackOrTheWriteIsRefusedAndTheOldFileStays, ()) {
  TempDir dir;
  const std::string file = dir / "t.nif";
  NifTable t;
  t.description = *genUserText();
  const auto objects = *rc::gen::inRange(1, 4);
  t.features = *rc::gen::inRange(1, 4);
  t.names = *rc::gen::container<std::vector<std::string>>(static_cast<size_t>(objects), genUserText());
  t.values = *rc::gen::container<std::vector<double>>(static_cast<size_t>(objects * t.features), genExtremeDouble());
  bool held = nifHolds(t.description);
  for (const std::string& n : t.names) held = held && nifHolds(n);
  for (double v : t.values) held = held && std::isfinite(v);
  const auto [e, back] = nifRoundTrip(file, t);
  if (!held) {
    RC_ASSERT(e.number() == 5);
    RC_ASSERT(readBytes(file) == kOld);
    return;
  }
  RC_ASSERT(e.number() == 0);
  RC_ASSERT(back.description == t.description);
  RC_ASSERT(back.names == t.names);
  RC_ASSERT(back.features == t.features);
  RC_ASSERT(back.values.size() == t.values.size());
  for (size_t i = 0; i < t.values.size(); ++i) RC_ASSERT(sameDouble(back.values[i], t.values[i]));
}

}  // namespace
