#pragma once
// The program's own parameter editors for a box (text output, post-classification, chart): host
// editors (docs/param_editing.h) that are themselves the modal form, driven in the order SetPar,
// Start, the modal show, GetPar.
//
// The editor keeps its own copy of the box's parameter array (element k = parameter k - 1,
// element 0 unused). OK stores the edited values into the copy and closes; Cancel (Escape, the
// close box) closes and puts the copy back as Start found it, so GetPar then hands the caller's
// values back unchanged, also when Start had to begin on empty values.
#include <QDialog>
#include <optional>
#include <string>

#include "docs/param_editing.h"
#include "procdb/variant.h"

class QCheckBox;

namespace docs {

// The number a text box's text stands for in the user's number format; none when it is no number.
std::optional<double> UserNumber(const std::string& text);

class HostEditorForm : public QDialog, public HostEditor {
  Q_OBJECT
 public:
  explicit HostEditorForm(QWidget* owner = nullptr);

  // Fills the form's controls from the copy (the editor's FillForm); false when there is nothing
  // to show.
  bool Start() final;
  // The modal form (the editor itself).
  QDialog& Form() override { return *this; }
  // The editor's copy.
  const procdb::VariantArray& Par() const { return m_Par; }

  void done(int result) override;

 protected:
  // Element k of the copy as a number: numbers and numeric texts (the user's format); none when
  // the element is missing or holds no number.
  std::optional<double> Number(size_t k) const;
  // Element k as a whole number (halves to even); raises when it holds none of 32 bits.
  int32_t Whole(size_t k) const;
  // Element k as the text a text box shows (numbers in the user's format, "" for an empty one);
  // raises when the element is missing.
  std::string TextOf(size_t k) const;
  // Sets a check box to element k (0 unticked, 1 ticked, 2 greyed); raises for another value.
  void SetCheck(QCheckBox& box, size_t k) const;
  // The check box's value as stored: 0 unticked, 1 ticked, 2 greyed.
  static int16_t CheckValue(const QCheckBox& box);
  // The text box's text as a whole number (halves to even); none when it is no number of 32
  // bits (after the numeric check has let it pass).
  static std::optional<int32_t> WholeOf(const QString& text);
  // The numeric check of a text box: the message "Bitte geben Sie einen numerischen Wert ein!"
  // when the text is empty or no number.
  static bool CheckNumeric(const QString& text);
  // Raised by the fill steps when the copy cannot be shown.
  [[noreturn]] static void CannotShow();

  // The editor's own filling of its controls.
  virtual bool FillForm() = 0;

 private:
  procdb::VariantArray handed_;
};

}  // namespace docs
