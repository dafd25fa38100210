// The host-editor contract shared by the program's own parameter editors.
#include "docs/host_editor_form.h"

#include <QCheckBox>
#include <cmath>
#include <stdexcept>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkValue.h"
#include "platform/numeric.h"

namespace docs {

namespace {
struct CannotShowError : std::runtime_error {
  CannotShowError() : std::runtime_error("parameters cannot be shown") {}
};
}  // namespace

std::optional<double> UserNumber(const std::string& text) {
  if (!zkCommon().zkIsNumeric(text)) return std::nullopt;
  try {
    return zkValue(text).toDouble();
  } catch (...) {
    return std::nullopt;
  }
}

HostEditorForm::HostEditorForm(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

bool HostEditorForm::Start() {
  handed_ = m_Par;
  return FillForm();
}

void HostEditorForm::done(int result) {
  if (result != QDialog::Accepted) m_Par = handed_;
  QDialog::done(result);
}

void HostEditorForm::CannotShow() { throw CannotShowError(); }

std::optional<double> HostEditorForm::Number(size_t k) const {
  if (k >= m_Par.size()) return std::nullopt;
  const procdb::Variant& v = m_Par[k];
  switch (v.vt()) {
    case VT_UI1: return v.byteVal();
    case VT_I2: return v.shortVal();
    case VT_I4: return v.longVal();
    case VT_R4: return v.floatVal();
    case VT_R8: return v.doubleVal();
    case VT_BOOL: return v.boolVal() != 0 ? -1.0 : 0.0;
    case VT_BSTR: return UserNumber(v.text());
    default: return std::nullopt;
  }
}

int32_t HostEditorForm::Whole(size_t k) const {
  const std::optional<double> n = Number(k);
  if (!n) CannotShow();
  const double r = plat::roundHalfEven(*n);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) CannotShow();
  return static_cast<int32_t>(r);
}

std::string HostEditorForm::TextOf(size_t k) const {
  if (k >= m_Par.size()) CannotShow();
  const procdb::Variant& v = m_Par[k];
  switch (v.vt()) {
    case VT_EMPTY: return {};
    case VT_BSTR: return v.text();
    case VT_R4: return zkValue(v.floatVal()).toText();
    case VT_R8: return zkValue(v.doubleVal()).toText();
    default: return std::to_string(Whole(k));
  }
}

void HostEditorForm::SetCheck(QCheckBox& box, size_t k) const {
  const int32_t v = Whole(k);
  if (v < 0 || v > 2) CannotShow();
  box.setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

int16_t HostEditorForm::CheckValue(const QCheckBox& box) {
  return box.checkState() == Qt::Unchecked ? 0 : box.checkState() == Qt::Checked ? 1 : 2;
}

std::optional<int32_t> HostEditorForm::WholeOf(const QString& text) {
  const std::optional<double> n = UserNumber(text.toStdString());
  if (!n) return std::nullopt;
  const double r = plat::roundHalfEven(*n);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(r);
}

bool HostEditorForm::CheckNumeric(const QString& text) { return zkCommon().zkIsNumeric(text.toStdString(), true, ""); }

}  // namespace docs
