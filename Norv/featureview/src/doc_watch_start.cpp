// Filling the feature-space window from the output processor's three input pins.
#include <algorithm>
#include <cmath>
#include <vector>

#include "KorvundEntry.h"
#include "featureview/doc_watch.h"
#include "featureview/nwatch.h"
#include "platform/messages.h"
#include "texts/texts.h"

namespace featureview {

namespace {

constexpr int32_t kFeaturePin = 0;
constexpr int32_t kPointPin = 1;
constexpr int32_t kClassPin = 2;

std::string text(BSTR b) { return b != nullptr ? std::string(b, SysStringByteLen(b)) : std::string(); }

// A BSTR that the kernel library fills and replaces, freed at the end of the scope.
struct OwnedBstr {
  BSTR b = nullptr;
  ~OwnedBstr() { SysFreeString(b); }
};

bool pinOccupied(int32_t pin) {
  vbSetPin(pin);
  return vbGetIPinOccupied() == 1;
}

// Every matrix of the pin as one column, as many rows as matrix 0 has elements; false when the
// pin has no matrix, matrix 0 no element, or a matrix cannot be read or is shorter than matrix 0.
bool ReadPinVectors(int32_t pin, NumberTable& table) {
  vbSetPin(pin);
  vbSetMatrix(0);
  const int32_t count = vbGetMCount();
  const int32_t width = vbGetVecLength();
  if (count < 1 || width < 1) return false;
  table = NumberTable(width, count);
  plat::pumpOneMessage();
  SAFEARRAY* values = nullptr;
  bool ok = true;
  for (int32_t i = 0; i < count && ok; ++i) {
    vbSetMatrix(i);
    ok = vbGetIVector_d(&values) != 0 && values != nullptr &&
         values->rgsabound[0].cElements >= static_cast<uint32_t>(width);
    if (!ok) break;
    const auto* v = static_cast<const double*>(values->pvData);
    for (int32_t j = 0; j < width; ++j) table.at(j, i) = v[j];
  }
  if (values != nullptr) SafeArrayDestroy(values);
  return ok;
}

// One row of names, one column per matrix of the pin; a matrix without a name is
// "<i + 1>. Objekt". False when the pin has no matrix.
bool ReadPinNames(int32_t pin, TextTable& names) {
  vbSetPin(pin);
  vbSetMatrix(0);
  const int32_t count = vbGetMCount();
  if (count < 1) return false;
  names = TextTable(1, count);
  const std::string object = texts::GetResString(101);
  OwnedBstr name;
  for (int32_t i = 0; i < count; ++i) {
    vbSetMatrix(i);
    const bool named = vbGetMName(&name.b) != 0;
    std::string s = named ? text(name.b) : std::string();
    names.at(0, i) = s.empty() ? std::to_string(i + 1) + ". " + object : std::move(s);
  }
  return true;
}

// Adds classes 1 .. the largest label to the view, captioned with the number and, when an object
// carries it, the name of the first such object in brackets. Label 0 adds no class.
bool BuildClassList(nWatch& view, const TextTable& names, const NumberTable& labels) {
  if (!labels.IsArray()) return false;
  double largest = labels.at(0, 0);
  for (int32_t j = 1; j < labels.Columns; ++j) largest = std::fmax(largest, labels.at(0, j));  // NaN is no label
  if (!(largest < WatchModel::kMostClasses + 0.5)) return false;
  // The first object of each whole label, found in one pass over the objects rather than one pass
  // for every class.
  const int32_t classes = largest >= 1 ? static_cast<int32_t>(largest) : 0;
  std::vector<int32_t> first(static_cast<size_t>(classes) + 1, -1);
  for (int32_t j = 0; j < labels.Columns; ++j) {
    const double v = labels.at(0, j);
    if (v >= 1 && v <= classes && v == std::floor(v) && first[static_cast<size_t>(v)] < 0)
      first[static_cast<size_t>(v)] = j;
  }
  for (int32_t n = 1; n <= classes; ++n) {
    std::string caption = std::to_string(n);
    if (const int32_t j = first[static_cast<size_t>(n)]; j >= 0) {
      if (j >= names.Columns) return false;
      caption += " (" + names.at(0, j) + ")";
    }
    view.Class_Add(caption);
  }
  return true;
}

void warn(const std::string& text) { vbSetWarning(text.c_str()); }

}  // namespace

std::string frmDocWatch::Start() {
  NumberTable points;
  if (!ReadPinVectors(kPointPin, points)) {
    vbDeleteErrorTxt();
    return texts::GetResString(3081);
  }
  std::string error = view_->Points_Set_XY(points);
  if (!error.empty()) return error;

  int32_t namePin = kPointPin;
  if (pinOccupied(kFeaturePin)) {
    const std::string loaded = view_->Points_Load_Values();
    if (!loaded.empty()) warn(loaded);
    namePin = kFeaturePin;
  }
  TextTable names;
  if (!ReadPinNames(namePin, names)) warn(texts::GetResString(3082));
  error = view_->Points_Set_Caption(names);
  readPointFiles();

  if (pinOccupied(kClassPin)) {
    NumberTable labels;
    TextTable classNames;
    const bool labelsRead = ReadPinVectors(kClassPin, labels);
    const bool namesRead = ReadPinNames(kClassPin, classNames);
    if (!(labelsRead && namesRead && BuildClassList(*view_, classNames, labels)))
      warn(texts::GetResString(3083));
    if (labelsRead) {
      error = view_->Points_Set_Classes(labels);
      if (!error.empty()) warn(error);
    } else {
      warn(texts::GetResString(3084));
    }
  }
  vbDeleteErrorTxt();
  main_.TB2NW(this, false);
  if (!error.empty()) return error;
  view_->Refresh();
  return {};
}

void frmDocWatch::readPointFiles() {
  const auto readFrom = [this](int32_t pin) {
    vbSetPin(pin);
    const int32_t count = std::max(vbGetMCount(), 0);
    pointFiles_.assign(static_cast<size_t>(count) + 1, std::string());
    bool any = false;
    for (int32_t i = 0; i < count; ++i) {
      vbSetMatrix(i);
      zkMInfoVB info{};
      if (vbGetMInfo(&info) != 0) pointFiles_[static_cast<size_t>(i) + 1] = text(info.path);
      SysFreeString(info.name);
      SysFreeString(info.path);
      any = any || !pointFiles_[static_cast<size_t>(i) + 1].empty();
    }
    return any;
  };
  if (!pinOccupied(kClassPin) || !readFrom(kClassPin)) readFrom(kPointPin);
}

}  // namespace featureview
