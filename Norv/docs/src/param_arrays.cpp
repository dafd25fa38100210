#include "docs/param_arrays.h"

#include <cstring>
#include <utility>

#include "GrundelEntry.h"
#include "SafeArray.h"
#include "platform/automation_error.h"

namespace docs {

namespace {

constexpr int32_t kText = 5;

void destroyTexts(SAFEARRAY* texts) {
  if (texts == nullptr) return;
  auto* slots = static_cast<SAFEARRAY**>(texts->pvData);
  for (uint32_t i = 0; i < SafeArrayElementCount(texts); ++i) SafeArrayDestroy(slots[i]);
  SafeArrayDestroy(texts);
}

SAFEARRAY* checked(SAFEARRAY* a) {
  if (a == nullptr) throw plat::AutomationError(7, "Norvalis", "Nicht genügend Speicher");
  return a;
}

bool negative(const procdb::Variant& v) {
  switch (v.vt()) {
    case VT_I2: return v.shortVal() < 0;
    case VT_I4: return v.longVal() < 0;
    case VT_R4: return v.floatVal() < 0;
    case VT_R8: return v.doubleVal() < 0;
    default: return false;
  }
}

}  // namespace

OwnedParameterArrays::~OwnedParameterArrays() {
  destroyTexts(arrays_.Texts);
  SafeArrayDestroy(arrays_.Types);
  SafeArrayDestroy(arrays_.Values);
}

void OwnedParameterArrays::Adopt(const ParameterArrays& now) {
  if (arrays_.Texts != now.Texts) destroyTexts(std::exchange(arrays_.Texts, now.Texts));
  if (arrays_.Types != now.Types) SafeArrayDestroy(std::exchange(arrays_.Types, now.Types));
  if (arrays_.Values != now.Values) SafeArrayDestroy(std::exchange(arrays_.Values, now.Values));
}

void ToParameterArrays(const procdb::VariantArray& V, OwnedParameterArrays& out) {
  if (V.size() < 2 || negative(V[0])) return;
  const auto n = static_cast<uint32_t>(V.size() - 1);
  uint32_t lastText = 0;
  for (uint32_t i = 1; i <= n; ++i)
    if (V[i].vt() == VT_BSTR) lastText = i;
  ParameterArrays& a = out.arrays();
  a.Types = checked(SafeArrayCreateVector(VT_I4, 0, n));
  a.Values = checked(SafeArrayCreateVector(VT_VARIANT, 0, n));
  if (lastText > 0) SafeArray::CreateS(&a.Texts, lastText, sizeof(SAFEARRAY*));  // null slots
  auto* types = static_cast<int32_t*>(a.Types->pvData);
  auto* values = static_cast<VARIANT*>(a.Values->pvData);
  for (uint32_t i = 1; i <= n; ++i) {
    const procdb::Variant& v = V[i];
    VARIANT& value = values[i - 1];
    int32_t& type = types[i - 1];
    switch (v.vt()) {
      case VT_UI1: type = 0, value.vt = VT_UI1, value.bVal = v.byteVal(); break;
      case VT_I2: type = 1, value.vt = VT_I2, value.iVal = v.shortVal(); break;
      case VT_I4: type = 2, value.vt = VT_I4, value.lVal = v.longVal(); break;
      case VT_R4: type = 3, value.vt = VT_R4, value.fltVal = v.floatVal(); break;
      case VT_R8: type = 4, value.vt = VT_R8, value.dblVal = v.doubleVal(); break;
      case VT_BSTR: {
        type = kText;
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringByteLen("", 0);
        BSTR text = SysAllocStringByteLen(v.text().data(), static_cast<uint32_t>(v.text().size()));
        auto** slot = &static_cast<SAFEARRAY**>(a.Texts->pvData)[i - 1];
        const int made = CBstrToByte(slot, &text);
        SysFreeString(text);
        if (made == 0) checked(nullptr);
        break;
      }
      default: type = 0; break;
    }
  }
}

void FromParameterArrays(const ParameterArrays& arrays, procdb::VariantArray& V) {
  const uint32_t count = arrays.Types != nullptr ? SafeArrayElementCount(arrays.Types) : 0;
  if (count == 0 && !V.empty() && negative(V[0])) return;
  const uint32_t n = arrays.Values != nullptr ? SafeArrayElementCount(arrays.Values) : 0;
  procdb::VariantArray rebuilt;
  rebuilt.reserve(n + 1);
  rebuilt.emplace_back(int16_t{0});
  const auto* values = n > 0 ? static_cast<const VARIANT*>(arrays.Values->pvData) : nullptr;
  for (uint32_t i = 0; i < n; ++i) {
    const VARIANT& v = values[i];
    switch (v.vt) {
      case VT_UI1: rebuilt.emplace_back(v.bVal); break;
      case VT_I2: rebuilt.emplace_back(v.iVal); break;
      case VT_I4: rebuilt.emplace_back(v.lVal); break;
      case VT_R4: rebuilt.emplace_back(v.fltVal); break;
      case VT_R8: rebuilt.emplace_back(v.dblVal); break;
      default: {
        std::string text;
        if (arrays.Texts != nullptr && i < SafeArrayElementCount(arrays.Texts)) {
          SAFEARRAY* slot = static_cast<SAFEARRAY* const*>(arrays.Texts->pvData)[i];
          BSTR b = nullptr;
          const int length = CByteToBstr(&slot, &b);
          if (length > 0 && b != nullptr) text.assign(b, static_cast<size_t>(length));
          SysFreeString(b);
        }
        rebuilt.emplace_back(std::move(text));
        break;
      }
    }
  }
  V = std::move(rebuilt);
}

}  // namespace docs
