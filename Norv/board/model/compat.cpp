#include "board/compat.h"

#include <algorithm>
#include <optional>

#include "detail.h"
#include "platform/automation_error.h"
#include "platform/paths.h"
#include "procdb/catalogue.h"
#include "procdb/convert.h"
#include "zkp_common.h"

namespace board::brdSave {

namespace {

constexpr const char* kFileInputId = "A891DDA0-DAF7-11d2-996F-56D8A1000000";
constexpr const char* kFileOutputId = "C4B22920-DAF7-11d2-996F-56D8A1000000";
constexpr const char* kChartOutputId = "8FBAF440-797E-11d2-B878-0020182C2F2F";

struct Successor {
  const char* old;
  const char* successor;
};

constexpr Successor kSuccessors[] = {
    {"094B4120-797F-11d2-B878-0020182C2F2F", kChartOutputId},
    {"D04BB902-74D3-11d1-BAFB-FC516B75B118", kFileInputId},
    {"CFD05C80-B513-11d1-B2D1-E2894AF27E0F", kFileInputId},
    {"7D5F9D00-EB27-11d1-A9E1-0020182C2F2F", kFileInputId},
    {"1F713D57-5FFB-11d1-B1C0-0020182C2F2F", kFileOutputId},
    {"85BF4F90-40FA-11d2-98F9-0000B45DA5F2", kFileOutputId},
    {"4EEBF460-B817-11d1-B2D1-BFB9E6B85F56", kFileOutputId},
    {"5689CE30-B37C-11d1-8C19-0040335460AC", "1BFA6C80-AA83-11d2-A4CB-0000B45DA5F2"},
};

// A stored value in the type of the catalogue's default, or none when it does not convert.
std::optional<procdb::Variant> convertTo(const procdb::Variant& v, VARTYPE target) {
  if (v.vt() == VT_NULL || v.vt() == VT_ERROR) return std::nullopt;
  if (target == VT_BSTR) return procdb::Variant(procdb::variantToText(v));
  double number = 0;
  if (detail::isNumber(v)) {
    number = detail::numberOf(v);
  } else if (v.vt() == VT_BSTR) {
    const std::optional<double> parsed = procdb::parseNumber(v.text());
    if (!parsed) return std::nullopt;
    number = *parsed;
  } else if (!v.isEmpty()) {
    return std::nullopt;
  }
  try {
    switch (target) {
      case VT_UI1: return procdb::Variant(procdb::toByte(number));
      case VT_I2: return procdb::Variant(procdb::toShort(number));
      case VT_I4: return procdb::Variant(procdb::toLong(number));
      case VT_R4: return procdb::Variant(procdb::toSingle(number));
      case VT_R8: return procdb::Variant(number);
      default: return std::nullopt;
    }
  } catch (const plat::AutomationError&) {
    return std::nullopt;  // overflow: the value does not fit the parameter's type
  }
}

const procdb::VariantArray* catalogueParams(const Board& board, const std::string& funId) {
  if (!board.ProcessorDatabase) return nullptr;
  const auto p = board.ProcessorDatabase->Item(std::string_view(funId));
  return p ? &p->Param : nullptr;
}

}  // namespace

std::string MapOldFunID(std::string_view funId) {
  for (const Successor& s : kSuccessors)
    if (plat::iequals(funId, s.old)) return s.successor;
  return std::string(funId);
}

procdb::VariantArray MergeParams(const Board& board, const pbProcessor& box,
                                 procdb::VariantArray stored) {
  const procdb::VariantArray* defaults = box.Known ? catalogueParams(board, box.FunID) : nullptr;
  if (!defaults) return stored;
  const procdb::VariantArray& d = *defaults;
  const std::string head = detail::boxFinding(box);
  const auto item = [&](size_t i) { return detail::parameterFinding(box, i); };
  const auto report = [&](int32_t code, const std::string& text) {
    board.RaiseLoadError(code, text);
  };

  if (stored.size() > 1 && detail::markerNegative(stored)) stored[0] = int16_t{0};
  if (stored.size() < d.size()) {
    for (size_t i = 1; i < stored.size(); ++i) {
      if (stored[i].vt() != d[i].vt()) {
        report(LE_WARNING, item(i));
        report(LE_PARAM_TYPE_DIFFRENT, head);
        report(LE_PARAM_DEFAULT_USED, head);
        return d;
      }
    }
    const size_t had = stored.size();
    stored.resize(d.size());
    for (size_t i = std::max<size_t>(had, 1); i < d.size(); ++i) stored[i] = d[i];
    stored[0] = int16_t{0};
    return stored;
  }
  if (stored.size() > d.size()) {
    report(LE_WARNING, head);
    report(LE_PARAM_COUNT_DIFFRENT, head);
    report(LE_PARAM_DEFAULT_USED, head);
    return d;
  }
  for (size_t i = 1; i < stored.size(); ++i) {
    if (stored[i].vt() == d[i].vt()) continue;
    const std::optional<procdb::Variant> converted = convertTo(stored[i], d[i].vt());
    report(LE_WARNING, item(i));
    if (!converted) {
      report(LE_PARAM_TYPE_DIFFRENT, head);
      report(LE_PARAM_DEFAULT_USED, head);
      return d;
    }
    report(LE_PARAM_TYPE_DIFFRENT, item(i));
    report(LE_PARAM_TYPE_CONVERTED, item(i));
    stored[i] = *converted;
  }
  return stored;
}

void MigrateOldParams(const Board& board, pbProcessor& box) {
  procdb::VariantArray& p = box.Param;
  if (plat::iequals(box.FunID, kFileInputId) || plat::iequals(box.FunID, kFileOutputId)) {
    const procdb::VariantArray* d = catalogueParams(board, box.FunID);
    if (d && d->size() > 2 && p.size() > 2) p[2] = (*d)[2];
    return;
  }
  if (!plat::iequals(box.FunID, kChartOutputId) || p.size() < 2) return;
  const std::string old = procdb::variantToText(p[1]);
  if (p.size() > 2 && !old.empty()) {
    int32_t kind = 1;
    if (plat::iequals(old, "Rfile://\\Chart 2d.vtc"))
      kind = 3;
    else if (plat::iequals(old, "Rfile://\\Chart 3D_B.vtc"))
      kind = 2;
    else if (plat::iequals(old, "Rfile://\\Chart 3D_F.vtc") ||
             plat::iequals(old, "Rfile://\\Chart 3D_SF.vtc"))
      kind = 0;
    p[2] = kind;
  }
  p[1] = std::string();
}

}  // namespace board::brdSave
