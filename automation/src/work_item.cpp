#include <cstring>
#include <utility>

#include "Zentrov/WorkItem.h"
#include "platform/automation_error.h"

namespace zentrov {

namespace {

SAFEARRAY* checked(SAFEARRAY* a) {
  if (a == nullptr) throw plat::AutomationError(7, "Zentrov", "Nicht genügend Speicher");
  return a;
}

// One pointer-sized slot per parameter, all null.
SAFEARRAY* createSlots(uint32_t n) {
  SAFEARRAY* a = nullptr;
  if (FAILED(SafeArrayAllocDescriptor(1, &a))) return checked(nullptr);
  a->cbElements = sizeof(SAFEARRAY*);
  a->rgsabound[0] = {n, 0};
  if (FAILED(SafeArrayAllocData(a))) {
    SafeArrayDestroyDescriptor(a);
    return checked(nullptr);
  }
  return a;
}

void destroySlots(SAFEARRAY* slots) {
  if (slots == nullptr) return;
  auto* texts = static_cast<SAFEARRAY**>(slots->pvData);
  for (uint32_t i = 0; i < SafeArrayElementCount(slots); ++i) SafeArrayDestroy(texts[i]);
  SafeArrayDestroy(slots);
}

}  // namespace

// --- ParArrays ---------------------------------------------------------------------------------

ParArrays::ParArrays(ParArrays&& o) noexcept
    : arrays_(std::exchange(o.arrays_, ParameterArrays{nullptr, nullptr, nullptr})) {}

ParArrays& ParArrays::operator=(ParArrays&& o) noexcept {
  if (this != &o) {
    Clear();
    arrays_ = std::exchange(o.arrays_, ParameterArrays{nullptr, nullptr, nullptr});
  }
  return *this;
}

ParArrays::~ParArrays() { Clear(); }

void ParArrays::Clear() {
  destroySlots(std::exchange(arrays_.Texts, nullptr));
  SafeArrayDestroy(std::exchange(arrays_.Types, nullptr));
  SafeArrayDestroy(std::exchange(arrays_.Values, nullptr));
}

void ParArrays::Assign(const std::vector<int32_t>& types, const std::vector<VARIANT>& values,
                       const std::vector<std::pair<bool, std::string>>& texts) {
  Clear();
  if (!types.empty()) {
    arrays_.Types = checked(SafeArrayCreateVector(VT_I4, 0, static_cast<uint32_t>(types.size())));
    std::memcpy(arrays_.Types->pvData, types.data(), types.size() * sizeof(int32_t));
  }
  if (!values.empty()) {
    arrays_.Values = checked(SafeArrayCreateVector(VT_VARIANT, 0, static_cast<uint32_t>(values.size())));
    // Numbers only: a plain copy of the 16 bytes is the whole value.
    std::memcpy(arrays_.Values->pvData, values.data(), values.size() * sizeof(VARIANT));
  }
  if (!texts.empty()) {
    arrays_.Texts = createSlots(static_cast<uint32_t>(texts.size()));
    auto* slots = static_cast<SAFEARRAY**>(arrays_.Texts->pvData);
    for (size_t k = 0; k < texts.size(); ++k) {
      if (!texts[k].first) continue;
      const std::string& t = texts[k].second;
      slots[k] = checked(SafeArrayCreateVector(VT_UI1, 0, static_cast<uint32_t>(t.size() + 1)));
      std::memcpy(slots[k]->pvData, t.c_str(), t.size() + 1);
    }
  }
}

void ParArrays::Adopt(const ParameterArrays& now) {
  if (arrays_.Texts != now.Texts) destroySlots(std::exchange(arrays_.Texts, now.Texts));
  if (arrays_.Types != now.Types) SafeArrayDestroy(std::exchange(arrays_.Types, now.Types));
  if (arrays_.Values != now.Values) SafeArrayDestroy(std::exchange(arrays_.Values, now.Values));
}

std::string ParArrays::ParString(uint32_t k) const {
  const SAFEARRAY* slots = arrays_.Texts;
  if (slots == nullptr || k >= SafeArrayElementCount(slots)) return {};
  const SAFEARRAY* text = static_cast<SAFEARRAY* const*>(slots->pvData)[k];
  if (text == nullptr || text->pvData == nullptr) return {};
  const auto* bytes = static_cast<const char*>(text->pvData);
  return std::string(bytes, strnlen(bytes, SafeArrayElementCount(text)));
}

// --- WorkItem ----------------------------------------------------------------------------------

WorkItem::WorkItem(WorkItem&& o) noexcept
    : lFkt(o.lFkt),
      Caption(std::move(o.Caption)),
      Par(std::move(o.Par)),
      Pins(std::exchange(o.Pins, nullptr)),
      PinIn(std::move(o.PinIn)),
      PinOut(std::move(o.PinOut)),
      Mem(std::move(o.Mem)),
      TextOut(o.TextOut),
      GraficOut(o.GraficOut),
      NWatch(o.NWatch),
      TxtOut(o.TxtOut),
      Chart(o.Chart) {}

WorkItem& WorkItem::operator=(WorkItem&& o) noexcept {
  if (this != &o) {
    SafeArrayDestroy(Pins);
    lFkt = o.lFkt;
    Caption = std::move(o.Caption);
    Par = std::move(o.Par);
    Pins = std::exchange(o.Pins, nullptr);
    PinIn = std::move(o.PinIn);
    PinOut = std::move(o.PinOut);
    Mem = std::move(o.Mem);
    TextOut = o.TextOut;
    GraficOut = o.GraficOut;
    NWatch = o.NWatch;
    TxtOut = o.TxtOut;
    Chart = o.Chart;
  }
  return *this;
}

WorkItem::~WorkItem() { SafeArrayDestroy(Pins); }

std::vector<int32_t> WorkItem::PinList() const {
  if (Pins == nullptr) return {};
  const auto* p = static_cast<const int32_t*>(Pins->pvData);
  return std::vector<int32_t>(p, p + SafeArrayElementCount(Pins));
}

void WorkItem::SetPins(const std::vector<int32_t>& elements) {
  SafeArrayDestroy(std::exchange(Pins, nullptr));
  Pins = checked(SafeArrayCreateVector(VT_I4, 0, static_cast<uint32_t>(elements.size())));
  std::memcpy(Pins->pvData, elements.data(), elements.size() * sizeof(int32_t));
}

}  // namespace zentrov
