// The parameter dialog of "Rule - Class".
#include <string>
#include <vector>

#include "../rule_class_params.hpp"
#include "dialog_frame.hpp"
#include "zkProcExports.h"

namespace {

// The dialog reads the codes and shows them as operator texts.
struct RuleDialogParams : classifier::Rule_ClassParams {
  void zkGetParams() { zkGetDlgParams(); }
};

// The lists of the operator fields, sorted.
const std::vector<std::string> kCompareItems = {"!=", "<", "<=", "==", ">", ">="};
const std::vector<std::string> kLinkItems = {"", "AND", "OR", "XOR"};

}  // namespace

namespace classifier {

// The parameter dialog "RuleClass": its controls exchange the fields of the parameter object, which
// must outlive the dialog.
class DRule_Class : public ClassifierDialog {
 public:
  explicit DRule_Class(::RuleDialogParams& p);
};

DRule_Class::DRule_Class(::RuleDialogParams& p) : ClassifierDialog("RuleClass", 214, 198) {
  struct Row {
    int feature, compare, threshold, link;
    double* index;
    std::string* compareText;
    double* thresholdValue;
    std::string* linkText;
  };
  const Row rows[5] = {{1016, 1015, 1014, 1013, &p.if11, &p.txtvgl1, &p.if12, &p.txtlogik1},
                       {1021, 1020, 1019, 1018, &p.if21, &p.txtvgl2, &p.if22, &p.txtlogik2},
                       {1026, 1025, 1024, 1023, &p.if31, &p.txtvgl3, &p.if32, &p.txtlogik3},
                       {1031, 1030, 1029, 1028, &p.if41, &p.txtvgl4, &p.if42, &p.txtlogik4},
                       {1036, 1035, 1034, 0, &p.if51, &p.txtvgl5, &p.if52, nullptr}};
  addLabel({7, 8, 20, 8}, "If");
  for (int k = 0; k < 5; ++k) {
    const int y = 22 + 22 * k;
    const Row& row = rows[k];
    addLabel({7, y + 2, 16, 8}, "( M");
    addEdit(row.feature, {24, y, 30, 12});
    addComboBox(row.compare, {57, y, 34, 14}, kCompareItems);
    addEdit(row.threshold, {94, y, 50, 12});
    addLabel({147, y + 2, 6, 8}, ")");
    if (row.link != 0) addComboBox(row.link, {156, y, 44, 14}, kLinkItems);
  }
  addLabel({7, 136, 25, 8}, "then");
  addEdit(1037, {35, 134, 60, 12});
  addLabel({7, 154, 25, 8}, "else");
  addEdit(1038, {35, 152, 60, 12});
  addOkCancel({97, 177, 50, 14}, {157, 177, 50, 14});

  for (const Row& row : rows) {
    exchangeDouble(row.feature, *row.index);
    exchangeText(row.compare, *row.compareText);
    exchangeDouble(row.threshold, *row.thresholdValue);
    if (row.linkText != nullptr) exchangeText(row.link, *row.linkText);
  }
  exchangeDouble(1037, p.then);
  exchangeDouble(1038, p.else_);
  addCheck([&p = p]() -> std::string {
    for (double index : {p.if11, p.if21, p.if31, p.if41, p.if51})
      if (index < 0) return "Bitte geben Sie als Merkmal (M) einen Wert größer 0 ein!";
    return "";
  });
}

}  // namespace classifier

// The rule as five rows "( M" feature index, comparison, threshold ")" and (rows 1 to 4) the link
// to the next row, then the class values "then" and "else". The operator fields are editable
// lists: whatever stands in them is taken on OK, exactly. A feature index below 0 is refused with
// "Bitte geben Sie als Merkmal (M) einen Wert größer 0 ein!" and the dialog stays open. A stored
// code outside its table fails the call before the dialog opens ("Ungültiger Vergleichsoperator",
// "Ungültiger Boolscheroperator"); an operator text outside its table fails it on OK with the
// same texts, before any parameter is written. Returns 1.
ZK_EXPORT(DlgRule_Class) {
  return classifier::runDialog<classifier::DRule_Class, RuleDialogParams>();
}
