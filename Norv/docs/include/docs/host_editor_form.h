#pragma once
// The program's own parameter editors for a box (text output, post-classification, chart): each
// is a modal form created anew for one edit and driven in the order SetPar, Start, the modal
// show, GetPar.
//
// The editor keeps its own copy of the box's parameter array (element k = parameter k - 1,
// element 0 unused). OK stores the edited values into the copy and closes; Cancel (Escape, the
// close box) closes and puts the copy back as SetPar gave it, so GetPar then hands the caller's
// values back unchanged, also when Start had to begin on empty values.
#include <QDialog>
#include <optional>
#include <string>

#include "procdb/variant.h"

class QCheckBox;

namespace docs {

// The number a text box's text stands for in the user's number format; none when it is no number.
std::optional<double> UserNumber(const std::string& text);

class HostEditorForm : public QDialog {
  Q_OBJECT
 public:
  explicit HostEditorForm(QWidget* owner = nullptr);

  // The copy becomes elements 1 .. of Par (element 0 left empty).
  void SetPar(const procdb::VariantArray& Par);
  // Fills the form's controls from the copy; false when there is nothing to show.
  virtual bool Start() = 0;
  // Copies elements 1 .. of the copy into Par; when the copy is longer, Par is first made a new
  // array of the copy's length (its old contents, element 0 included, dropped).
  void GetPar(procdb::VariantArray& Par) const;
  // The modal form (the editor itself).
  QDialog& Form() { return *this; }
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

  procdb::VariantArray m_Par;

 private:
  procdb::VariantArray handed_;
};

}  // namespace docs
