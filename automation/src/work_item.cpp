#include <cstring>
#include <utility>

#include "Zentrov/WorkItem.h"
#include "kernel_client/parameter_arrays.h"

namespace zentrov {

namespace {

constexpr const char* kSource = "Zentrov";

SAFEARRAY* checked(SAFEARRAY* a) { return engine::CheckedArray(a, kSource); }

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
  engine::DestroyTextSlots(std::exchange(arrays_.Texts, nullptr));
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
    arrays_.Texts = engine::CreateTextSlots(static_cast<uint32_t>(texts.size()), kSource);
    auto* slots = static_cast<SAFEARRAY**>(arrays_.Texts->pvData);
    for (size_t k = 0; k < texts.size(); ++k) {
      if (!texts[k].first) continue;
      slots[k] = engine::TextArray(texts[k].second, kSource);
    }
  }
}

void ParArrays::Adopt(const ParameterArrays& now) {
  if (arrays_.Texts != now.Texts) engine::DestroyTextSlots(std::exchange(arrays_.Texts, now.Texts));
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
