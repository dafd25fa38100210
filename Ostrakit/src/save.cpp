// zkSave: values and window layouts in the program settings store.
#include <stdexcept>

#include "Ostrakit/zkSave.h"
#include "convert.h"
#include "fileio.h"
#include "platform/settings.h"
#include "text.h"

using namespace ostrakit;

zkSaveRect::~zkSaveRect() = default;
zkSaveListView::~zkSaveListView() = default;
zkSaveBarParent::~zkSaveBarParent() = default;
zkSaveBar::~zkSaveBar() = default;

namespace {

enum BarState : int32_t { kNormal = 0, kMinimized = 1, kMaximized = 2, kClosed = 3, kUndocked = 4 };

// Runs one layout step; a step whose object cannot answer is skipped.
template <class F>
void step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
    // The object lacks the member or refused the value: this step is left out.
  }
}

template <class T>
T& must(T* p) {
  if (p == nullptr) throw std::runtime_error("missing object");
  return *p;
}

bool isSizable(const zkSaveForm& form) {
  int32_t border = 2;
  step([&] { border = form.BorderStyle().value_or(2); });
  return border == 2 || border == 5;
}

bool hasMinAndMax(const zkSaveForm& form) {
  return form.MinButton().value_or(false) && form.MaxButton().value_or(false);
}

bool isSideBar(int32_t align) { return align == 3 || align == 4; }

}  // namespace

void zkSave::WriteS(const std::string& sKey, const std::string& sValue) const {
  storeSetting(Application, Section, sKey, sValue);
}

std::string zkSave::ReadS(const std::string& sKey, const std::string& sDefault) const {
  std::string value = plat::GetSetting(Application, Section, sKey, sDefault);
  return value.empty() ? sDefault : value;
}

bool zkSave::ReadF(const std::string& sKey, const std::string& fDefault) const {
  std::string def = fDefault.empty() ? "False" : fDefault;
  if (auto truth = truthByContainment(plat::GetSetting(Application, Section, sKey, def))) return *truth;
  if (auto truth = truthByContainment(def)) return *truth;
  double d = 0;
  if (!parseUserNumber(def, d)) raiseRuntimeError(errTypeMismatch, def);
  return d != 0;
}

namespace {

// Numbers of the layout keys. They are written with a point, whatever language the library
// speaks, so that a position reads back the same after the user's language changed (a German
// "1234,5" read in English would be 12345). A value stored in the user's number format before
// (a decimal comma in German) still reads in it.
struct Store {
  const zkSave& save;
  void write(const std::string& key, double v) const { save.WriteS(key, numberText(v, 15, '.')); }
  double read(const std::string& key, double def) const {
    const std::string stored = plat::GetSetting(save.Application, save.Section, key, numberText(def, 15, '.'));
    double d = 0;
    if (!parseNumber(stored, '.', '\0', d) && !parseUserNumber(stored, d)) raiseRuntimeError(errTypeMismatch, stored);
    return d;
  }
  int32_t readInt(const std::string& key, int32_t def) const {
    return roundToInteger<int32_t>(read(key, def));
  }
};

}  // namespace

bool zkSave::WritePosition() const {
  if (Form == nullptr) return true;
  zkSaveForm& f = *Form;
  Store s{*this};
  int32_t state = -1;
  step([&] { state = f.WindowState(); });
  if (state == kNormal) {
    step([&] { s.write("Left", f.Left()); });
    step([&] { s.write("Top", f.Top()); });
  }
  if (isSizable(f)) {
    if (state == kNormal) {
      step([&] { s.write("Width", f.Width()); });
      step([&] { s.write("Height", f.Height()); });
    }
    step([&] {
      if (hasMinAndMax(f) && state >= 0) s.write("WindowState", state);
    });
  }
  return true;
}

bool zkSave::ReadPosition() const {
  if (Form == nullptr) return false;
  zkSaveForm& f = *Form;
  Store s{*this};
  step([&] { f.Left(s.read("Left", (f.ScreenWidth() - f.Width()) / 2)); });
  step([&] { f.Top(s.read("Top", (f.ScreenHeight() - f.Height()) / 2)); });
  if (isSizable(f)) {
    step([&] { f.Width(s.read("Width", f.Width())); });
    step([&] { f.Height(s.read("Height", f.Height())); });
    step([&] {
      if (!hasMinAndMax(f)) return;
      int32_t state = s.readInt("WindowState", kNormal);
      f.WindowState(state == kMinimized ? kNormal : state);
    });
  }
  return false;
}

void zkSave::WriteListView(zkSaveListView& lv) const {
  Store s{*this};
  std::string name;
  int32_t columns = 0;
  step([&] { name = lv.Name(); });
  step([&] { columns = lv.ColumnCount(); });
  for (int32_t i = 1; i <= columns; ++i)
    step([&] { s.write(name + std::to_string(i), lv.ColumnWidth(i)); });
  step([&] { s.write(name + "SortKey", lv.SortKey()); });
}

void zkSave::ReadListView(zkSaveListView& lv) const {
  Store s{*this};
  std::string name;
  int32_t columns = 0;
  step([&] { name = lv.Name(); });
  step([&] { columns = lv.ColumnCount(); });
  for (int32_t i = 1; i <= columns; ++i)
    step([&] { lv.ColumnWidth(i, s.read(name + std::to_string(i), lv.ColumnWidth(i))); });
  step([&] { lv.SortKey(s.readInt(name + "SortKey", lv.SortKey())); });
}

void zkSave::WriteZkBar(zkSaveBar& Bar) const {
  Store s{*this};
  std::string b;
  int32_t align = 0;
  int32_t state = -1;
  step([&] { b = Bar.Name(); });
  step([&] { align = Bar.Align(); });
  step([&] { state = Bar.WindowState(); });
  if (isSideBar(align)) step([&] { s.write(b + "_Width", Bar.Width()); });
  if (align == 1 || align == 2) step([&] { s.write(b + "_Height", Bar.Height()); });
  step([&] {
    if (state >= 0) s.write(b + "_WS", state);
  });
  step([&] { s.write(b + "_NS", Bar.NormalSize()); });
  // The floating window itself while undocked, else the place the record keeps for it.
  auto floating = [&]() -> const zkSaveRect& {
    zkSaveUndockedBar& u = must(Bar.UndockedBar());
    return state == kUndocked ? must(u.Form()) : u;
  };
  step([&] { s.write(b + "_UDTop", floating().Top()); });
  step([&] { s.write(b + "_UDLeft", floating().Left()); });
  step([&] { s.write(b + "_UDWidth", floating().Width()); });
  step([&] { s.write(b + "_UDHeight", floating().Height()); });
  step([&] { s.write(b + "_DWS", must(Bar.UndockedBar()).DockedWindowState()); });
}

void zkSave::ReadZkBar(zkSaveBar& Bar, int32_t lDefaultNSize, int32_t lDefaultWState,
                       bool fCheckCorrectSize) const {
  Store s{*this};
  std::string b;
  int32_t align = 0;
  double height = 0;
  double width = 0;
  step([&] { b = Bar.Name(); });
  step([&] { align = Bar.Align(); });
  step([&] { height = Bar.Height(); });
  step([&] { width = Bar.Width(); });

  step([&] { must(Bar.UndockedBar()).Top(s.read(b + "_UDTop", 0)); });
  step([&] { must(Bar.UndockedBar()).Left(s.read(b + "_UDLeft", 0)); });
  step([&] { must(Bar.UndockedBar()).Width(s.read(b + "_UDWidth", 0)); });
  step([&] { must(Bar.UndockedBar()).Height(s.read(b + "_UDHeight", 0)); });
  // Setting the state changes the docked state and the normal size, so both are set again.
  step([&] { must(Bar.UndockedBar()).DockedWindowState(s.readInt(b + "_DWS", 0)); });
  step([&] { Bar.NormalSize(s.read(b + "_NS", lDefaultNSize)); });
  step([&] { Bar.WindowState(s.readInt(b + "_WS", lDefaultWState)); });
  step([&] { must(Bar.UndockedBar()).DockedWindowState(s.readInt(b + "_DWS", 0)); });
  step([&] { Bar.NormalSize(s.read(b + "_NS", lDefaultNSize)); });

  if (fCheckCorrectSize) {
    bool side = isSideBar(align);
    bool topOrBottom = align == 1 || align == 2;
    auto size = [&] { return side ? Bar.Width() : Bar.Height(); };
    auto setSize = [&](double v) { side ? Bar.Width(v) : Bar.Height(v); };
    step([&] {
      if (Bar.WindowState() != kNormal || !(side || topOrBottom)) return;
      double limit = Bar.LimitLeft();
      double room = (side ? must(Bar.Parent()).Width() : must(Bar.Parent()).Height()) - limit;
      if (size() < limit || size() > room) setSize(side ? width : height);
    });
    step([&] {
      if (Bar.WindowState() != kMaximized || !(side || topOrBottom)) return;
      double scale = side ? must(Bar.Parent()).ScaleWidth() : must(Bar.Parent()).ScaleHeight();
      if (size() > scale) setSize(scale);
    });
    step([&] {
      if (Bar.WindowState() == kUndocked && (side || topOrBottom)) setSize(0);
    });
    // A bar smaller than its minimum is minimised; not an undocked one, whose docked size is 0
    // while it floats.
    step([&] {
      int32_t state = Bar.WindowState();
      if (state != kClosed && state != kUndocked && (side || topOrBottom) && size() < Bar.MinSize())
        Bar.WindowState(kMinimized);
    });
  }
  step([&] { Bar.Refresh(); });
}
