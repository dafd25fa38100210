// zkSave: values and window layouts in the settings store, with fake windows.
#include <gtest/gtest.h>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkSave.h"
#include "platform/settings.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

template <class Base>
struct FakeRect : Base {
  double left = 100, top = 200, width = 3000, height = 2000;
  double Left() const override { return left; }
  void Left(double v) override { left = v; }
  double Top() const override { return top; }
  void Top(double v) override { top = v; }
  double Width() const override { return width; }
  void Width(double v) override { width = v; }
  double Height() const override { return height; }
  void Height(double v) override { height = v; }
};

struct FakeForm : FakeRect<zkSaveForm> {
  int32_t state = 0;
  std::optional<int32_t> border = 2;
  bool buttons = true;
  int32_t WindowState() const override { return state; }
  void WindowState(int32_t v) override { state = v; }
  std::optional<int32_t> BorderStyle() const override { return border; }
  std::optional<bool> MinButton() const override { return buttons; }
  std::optional<bool> MaxButton() const override { return buttons; }
  double ScreenWidth() const override { return 15000; }
  double ScreenHeight() const override { return 12000; }
};

// A store section of its own per test, empty at the start.
zkSave store(const std::string& app) {
  plat::DeleteSetting(app, "Layout");
  zkSave s;
  s.Application = app;
  s.Section = "Layout";
  return s;
}

TEST(SaveValues, ReadSAndReadF) {
  zkSave s = store("OstrakitTestSaveValues");
  s.WriteS("Empty", "");
  EXPECT_EQ(s.ReadS("Empty", "def"), "def");
  EXPECT_EQ(s.ReadS("Missing"), "");
  struct Case {
    const char* stored;
    bool expected;
  } cases[] = {{"Wahr", true}, {"falsch", false}, {"-1", true}, {"0", false}, {"x", false}};
  for (const Case& k : cases) {
    s.WriteS("Flag", k.stored);
    EXPECT_EQ(s.ReadF("Flag"), k.expected) << k.stored;
  }
  EXPECT_TRUE(s.ReadF("Flag", "1"));
  EXPECT_FALSE(s.ReadF("None"));
  EXPECT_TRUE(s.ReadF("None", "True"));
  EXPECT_EQ(errorOf([&] { s.ReadF("Flag", "vielleicht"); }).number(), 13);
}

TEST(SavePosition, MaximisedFormKeepsItsNormalPosition) {
  zkSave s = store("OstrakitTestSaveMax");
  FakeForm form;
  s.Form = &form;
  form.left = 1234.5;
  EXPECT_TRUE(s.WritePosition());
  EXPECT_EQ(plat::GetSetting(s.Application, s.Section, "Left"), "1234.5") << "whatever the language";
  form.state = 2;
  form.left = 0;
  form.width = 99999;
  s.WritePosition();
  EXPECT_EQ(s.ReadS("Width"), "3000");
  EXPECT_EQ(s.ReadS("WindowState"), "2");

  FakeForm restored;
  s.Form = &restored;
  EXPECT_FALSE(s.ReadPosition());
  EXPECT_EQ(restored.left, 1234.5);
  EXPECT_EQ(restored.top, 200);
  EXPECT_EQ(restored.width, 3000);
  EXPECT_EQ(restored.state, 2);
}

// A position written in one language reads back the same in the other; one stored before in the
// German number format still reads as it was meant.
TEST(SavePosition, APositionReadsTheSameAfterTheLanguageChanged) {
  zkSave s = store("OstrakitTestSaveLanguages");
  FakeForm form;
  s.Form = &form;
  form.left = 1234.5;
  {
    LanguageScope german(0);
    s.WritePosition();
  }
  FakeForm english;
  s.Form = &english;
  {
    LanguageScope inEnglish(1);
    s.ReadPosition();
  }
  EXPECT_EQ(english.left, 1234.5);

  s.WriteS("Left", "2345,5");
  FakeForm german;
  s.Form = &german;
  {
    LanguageScope inGerman(0);
    s.ReadPosition();
  }
  EXPECT_EQ(german.left, 2345.5);
}

TEST(SavePosition, FixedFormsAndStoredStates) {
  zkSave s = store("OstrakitTestSaveFixed");
  FakeForm fixed;
  fixed.border = 1;
  s.Form = &fixed;
  s.WritePosition();
  EXPECT_EQ(s.ReadS("Left"), "100");
  EXPECT_EQ(s.ReadS("Width"), "");
  EXPECT_EQ(s.ReadS("WindowState"), "");

  zkSave empty = store("OstrakitTestSaveEmpty");
  FakeForm centred;
  empty.Form = &centred;
  empty.ReadPosition();
  EXPECT_EQ(centred.left, 6000);
  EXPECT_EQ(centred.top, 5000);

  empty.WriteS("WindowState", "1");
  empty.WriteS("Top", "kaputt");  // a value the form cannot take: that step is skipped
  FakeForm minimised;
  minimised.state = 2;
  empty.Form = &minimised;
  empty.ReadPosition();
  EXPECT_EQ(minimised.state, 0);
  EXPECT_EQ(minimised.top, 200);
  EXPECT_EQ(minimised.left, 6000);
}

TEST(SaveListView, ColumnsAndSortKey) {
  struct FakeList : zkSaveListView {
    std::vector<double> widths{100, 200, 300};
    int32_t sort = 2;
    std::string Name() const override { return "lvw"; }
    int32_t ColumnCount() const override { return 3; }
    double ColumnWidth(int32_t c) const override { return widths.at(static_cast<size_t>(c - 1)); }
    void ColumnWidth(int32_t c, double w) override { widths.at(static_cast<size_t>(c - 1)) = w; }
    int32_t SortKey() const override { return sort; }
    void SortKey(int32_t k) override { sort = k; }
  } list;
  zkSave s = store("OstrakitTestSaveList");
  s.WriteListView(list);
  std::vector<std::string> keys;
  for (const auto& [key, value] : plat::GetAllSettings(s.Application, s.Section)) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"lvw1", "lvw2", "lvw3", "lvwSortKey"}));
  FakeList other;
  other.widths = {1, 2, 3};
  other.sort = 0;
  s.ReadListView(other);
  EXPECT_EQ(other.widths, list.widths);
  EXPECT_EQ(other.sort, 2);
}

struct FakeUndocked : FakeRect<zkSaveUndockedBar> {
  int32_t docked = 0;
  FakeRect<zkSaveRect> floating;
  bool isFloating = false;
  FakeUndocked() {
    left = 1;
    top = 2;
    floating.left = 11;
    floating.height = 14;
  }
  int32_t DockedWindowState() const override { return docked; }
  void DockedWindowState(int32_t v) override { docked = v; }
  zkSaveRect* Form() override { return isFloating ? &floating : nullptr; }
};

struct FakeParent : zkSaveBarParent {
  double Width() const override { return 10000; }
  double Height() const override { return 8000; }
  double ScaleWidth() const override { return 9800; }
  double ScaleHeight() const override { return 7800; }
};

struct FakeBar : zkSaveBar {
  int32_t align = 3, state = 0;
  double width = 2000, height = 5000, normal = 2000;
  FakeUndocked undocked;
  FakeParent parent;
  bool hasUndocked = true;
  int refreshed = 0;
  std::string Name() const override { return "Proj"; }
  int32_t Align() const override { return align; }
  double Width() const override { return width; }
  void Width(double v) override { width = v; }
  double Height() const override { return height; }
  void Height(double v) override { height = v; }
  int32_t WindowState() const override { return state; }
  void WindowState(int32_t v) override { state = v; }
  double NormalSize() const override { return normal; }
  void NormalSize(double v) override { normal = v; }
  int32_t LimitLeft() const override { return 500; }
  int32_t MinSize() const override { return 300; }
  zkSaveUndockedBar* UndockedBar() override { return hasUndocked ? &undocked : nullptr; }
  zkSaveBarParent* Parent() override { return &parent; }
  void Refresh() override { ++refreshed; }
};

TEST(SaveBar, WritesItsKeysFromTheFloatingWindowWhenUndocked) {
  zkSave s = store("OstrakitTestSaveBar");
  FakeBar bar;
  bar.state = 4;
  bar.undocked.isFloating = true;
  bar.undocked.docked = 2;
  s.WriteZkBar(bar);
  EXPECT_EQ(s.ReadS("Proj_Width"), "2000");
  EXPECT_EQ(s.ReadS("Proj_Height"), "");
  EXPECT_EQ(s.ReadS("Proj_WS"), "4");
  EXPECT_EQ(s.ReadS("Proj_UDLeft"), "11");
  EXPECT_EQ(s.ReadS("Proj_UDHeight"), "14");
  EXPECT_EQ(s.ReadS("Proj_DWS"), "2");

  FakeBar lacking;  // no floating record: those steps are skipped, the rest is written
  lacking.hasUndocked = false;
  zkSave t = store("OstrakitTestSaveBarLacking");
  t.WriteZkBar(lacking);
  EXPECT_EQ(t.ReadS("Proj_NS"), "2000");
  EXPECT_EQ(t.ReadS("Proj_DWS"), "");
}

TEST(SaveBar, ReadCorrectsSizesThatDoNotFit) {
  zkSave s = store("OstrakitTestSaveBarRead");
  s.WriteS("Proj_WS", "0");
  s.WriteS("Proj_NS", "9900");
  s.WriteS("Proj_UDTop", "77");
  struct Bar : FakeBar {
    void NormalSize(double v) override {  // the size follows the normal size
      normal = v;
      width = v;
    }
  } bar;
  s.ReadZkBar(bar, 1500, 0, true);
  EXPECT_EQ(bar.normal, 9900);
  EXPECT_EQ(bar.width, 2000);  // larger than the form minus LimitLeft: back to the old width
  EXPECT_EQ(bar.undocked.top, 77);
  EXPECT_EQ(bar.undocked.left, 0);
  EXPECT_EQ(bar.refreshed, 1);

  s.WriteS("Proj_WS", "2");
  Bar maximised;
  s.ReadZkBar(maximised, 1500, 0, true);
  EXPECT_EQ(maximised.state, 2);
  EXPECT_EQ(maximised.width, 9800);  // cut to the form's inner width

  Bar small;
  small.width = 100;
  s.WriteS("Proj_WS", "0");
  s.WriteS("Proj_NS", "100");
  s.ReadZkBar(small, 1500, 0, true);
  EXPECT_EQ(small.state, 1);  // below MinSize: minimised

  s.WriteS("Proj_WS", "4");
  s.WriteS("Proj_UDWidth", "4000");
  Bar floating;
  s.ReadZkBar(floating, 1500, 0, true);
  EXPECT_EQ(floating.state, 4);  // restored undocked, not minimised for its docked size 0
  EXPECT_EQ(floating.width, 0);
  EXPECT_EQ(floating.undocked.width, 4000);
}

// A value the store cannot hold as given (a NUL would cut it, a line break would end its line) is
// refused with error 5 naming it, by both writers of the store, and the stored value stays.
TEST(SaveValues, AValueWithANulOrLineBreakIsRefusedNamingIt) {
  zkSave s = store("OstrakitTestSaveRefused");
  zkCommon common;
  const std::string app = "OstrakitTestWriteKeyRefused";
  plat::DeleteSetting(app, "Settings");
  s.WriteS("k", "alt");
  common.WriteKey(app, "k", "alt");
  const struct {
    std::string value;
    const char* named;
  } cases[] = {
      {std::string("a\0b", 3), "Das Zeichen \"\\x00\" in \"a\\x00b\""},
      {"a\r\nb", "Das Zeichen \"\\x0D\" in \"a\\x0D\\x0Ab\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    for (const plat::AutomationError& e : {errorOf([&] { s.WriteS("k", c.value); }),
                                            errorOf([&] { common.WriteKey(app, "k", c.value); })}) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(e.description().find(c.named), std::string::npos) << e.description();
    }
    EXPECT_EQ(s.ReadS("k"), "alt");
    EXPECT_EQ(common.ReadKey(app, "k", "-"), "alt");
  }
  plat::DeleteSetting(app, "Settings");
  plat::DeleteSetting("OstrakitTestSaveRefused", "Layout");
}

// A store an editor saved with a UTF-8 mark before bytes that are not UTF-8 is never written
// over: a write raises error 75 naming the file and its line, and the file stays byte for byte.
TEST(SaveValues, AStoreNotOfTheFormItsMarkSaysIsNamedAndKept) {
  zkSave s = store("OstrakitTestSaveFlawed");
  s.WriteS("k", "alt");
  const std::string file = plat::configFolder() + "/OstrakitTestSaveFlawed.ini";
  const std::string bytes = "\xEF\xBB\xBF[Layout]\r\nk=Gr\xF6\xDF" "e\r\n";
  writeBytes(file, bytes);
  EXPECT_EQ(s.ReadS("k"), "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e");
  const plat::AutomationError e = errorOf([&] { s.WriteS("k", "neu"); });
  EXPECT_EQ(e.number(), 75);
  EXPECT_NE(e.description().find("\"" + file + "\": Zeile 2 ist kein gültiges UTF-8"), std::string::npos)
      << e.description();
  EXPECT_EQ(readBytes(file), bytes);
  plat::DeleteAllSettings("OstrakitTestSaveFlawed");
}

}  // namespace
