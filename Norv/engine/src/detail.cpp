#include "detail.h"

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkValue.h"
#include "engine/texts.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "procdb/texts.h"
#include "procdb/convert.h"
#include "procdb/errors.h"

namespace engine {

std::string StandardText(const procdb::Variant& v) {
  switch (v.vt()) {
    case VT_UI1: return zkValue(v.byteVal()).toText();
    case VT_I2: return zkValue(v.shortVal()).toText();
    case VT_I4: return zkValue(v.longVal()).toText();
    case VT_R4: return zkValue(v.floatVal()).toText();
    case VT_R8: return zkValue(v.doubleVal()).toText();
    case VT_BOOL: return zkValue(v.boolVal() != 0).toText();
    default: return procdb::variantToText(v);
  }
}

VARIANT ToVariant(const procdb::Variant& v) {
  VARIANT out;
  VariantInit(&out);
  out.ullVal = 0;
  out.vt = v.vt();
  switch (v.vt()) {
    case VT_UI1: out.bVal = v.byteVal(); break;
    case VT_I2: out.iVal = v.shortVal(); break;
    case VT_I4: out.lVal = v.longVal(); break;
    case VT_R4: out.fltVal = v.floatVal(); break;
    case VT_R8: out.dblVal = v.doubleVal(); break;
    case VT_DATE: out.dblVal = v.dateVal(); break;
    case VT_CY: out.llVal = v.currencyVal(); break;
    case VT_BOOL: out.boolVal = v.boolVal(); break;
    case VT_ERROR: out.lVal = v.errorVal(); break;
    case VT_BSTR: out.bstrVal = SysAllocString(v.text().c_str()); break;
    case VT_NULL: break;
    default: out.vt = VT_EMPTY; break;
  }
  return out;
}

void raiseObjectNotSet(const char* source) {
  procdb::raiseError(91, source, "Objektvariable oder With-Blockvariable nicht festgelegt");
}

bool FoundByName(const std::string& path, int32_t mask) {
  return !path.empty() && !zkFile().zkDir2(plat::nativePath(path), "", mask).empty();
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

ErrorInfo CurrentError() {
  try {
    throw;
  } catch (const plat::AutomationError& e) {
    return {e.description(), e.number()};
  } catch (const std::exception& e) {
    return {e.what(), 0};
  } catch (...) {
    return {};
  }
}

void ShowUnexpectedError(const std::string& description, int32_t number, const std::string& where) {
  const std::string error = procdb::Insert("|1, (|2)", {description, std::to_string(number)});
  plat::messageBox(Text(kTxtUnexpectedError, {error, where}), GetResString(kTxtProgramCaption),
                   plat::MB_OK | plat::MB_ICONERROR);
}

bool ReadFlag(const std::string& key) { return zkCommon().ReadKeyF("Norvalis2", key, false); }

}  // namespace engine
