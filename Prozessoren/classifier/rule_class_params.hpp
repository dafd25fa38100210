#pragma once
// The parameters of "Rule - Class", read by its compute export and by its dialog DlgRule_Class.
// Term k (1 to 5) compares the feature at index `ifk1` (a double, counted from 0) with the
// threshold `ifk2` by its comparison code `vkfvglk`; the link code `vkflogikk` joins term k to
// term k + 1 (0 ends the rule). By index:
//    0 if11   1 vkfvgl1   2 if12   3 vkflogik1
//    4 if21   5 vkfvgl2   6 if22   7 vkflogik2
//    8 if31   9 vkfvgl3  10 if32  11 vkflogik3
//   12 if41  13 vkfvgl4  14 if42  15 vkflogik4
//   16 if51  17 vkfvgl5  18 if52
//   19 then (the class value of a true rule)   20 else (of a false rule)
// Feature indices, thresholds and class values are doubles (type code 4), the codes longs (2).
#include <cstdint>
#include <string>

namespace classifier {

// The comparison code of a rule term, with its text in the dialog.
enum RuleCompareOp : int32_t {
  RuleCompareNone = 0,     // ""
  RuleNotEqual = 1,        // "!="
  RuleLess = 2,            // "<"
  RuleLessEqual = 3,       // "<="
  RuleEqual = 4,           // "=="
  RuleGreater = 5,         // ">"
  RuleGreaterEqual = 6,    // ">="
};

// The link code after a rule term, with its text in the dialog.
enum RuleLinkOp : int32_t {
  RuleLinkNone = 0,  // "": the rule ends with this term
  RuleAnd = 1,       // "AND"
  RuleXor = 2,       // "XOR"
  RuleOr = 3,        // "OR"
};

// The texts of invalid codes and operator texts.
inline constexpr const char* kInvalidCompareOp = "Ungültiger Vergleichsoperator";
inline constexpr const char* kInvalidLinkOp = "Ungültiger Boolscheroperator";

// One rule term as the classifier evaluates it.
struct RuleTerm {
  double index;
  int32_t compare;  // RuleCompareOp, or any value stored
  double threshold;
};

class Rule_ClassParams {
 public:
  // The operator texts are the dialog's; the compute export leaves them empty.
  double if11 = 0;
  std::string txtvgl1;
  double if12 = 0;
  std::string txtlogik1;
  double if21 = 0;
  std::string txtvgl2;
  double if22 = 0;
  std::string txtlogik2;
  double if31 = 0;
  std::string txtvgl3;
  double if32 = 0;
  std::string txtlogik3;
  double if41 = 0;
  std::string txtvgl4;
  double if42 = 0;
  std::string txtlogik4;
  double if51 = 0;
  std::string txtvgl5;
  double if52 = 0;
  double else_ = 0;  // parameter 20 "else" (a keyword here)
  double then = 0;   // parameter 19
  int32_t vkfvgl1 = RuleEqual;
  int32_t vkflogik1 = RuleLinkNone;
  int32_t vkfvgl2 = RuleCompareNone;
  int32_t vkflogik2 = RuleLinkNone;
  int32_t vkfvgl3 = RuleCompareNone;
  int32_t vkflogik3 = RuleLinkNone;
  int32_t vkfvgl4 = RuleCompareNone;
  int32_t vkflogik4 = RuleLinkNone;
  int32_t vkfvgl5 = RuleCompareNone;

  // The 21 parameters in index order, the doubles with the typed double read and the codes with
  // the typed long read; nothing is checked or converted and the texts are not touched. A missing
  // parameter or another type code passes the kernel's exception on
  // ("Parameter konnten nicht gelesen werden (Falscher Datentyp)."); the fields read before it
  // keep their new values.
  void zkGetParams();
  // The dialog's read: zkGetParams, then the nine texts from their codes (term 1's comparison,
  // link 1, term 2's comparison, ...). A stored code outside its table throws new zkProcEx
  // "Ungültiger Vergleichsoperator" or "Ungültiger Boolscheroperator".
  void zkGetDlgParams();
  // The dialog's write, from the texts (the code fields are not used): every text is turned into
  // its code first, so a text outside its table throws new zkProcEx with the text of
  // zkCompareOpCode or zkLinkOpCode before any parameter is written; then all 21 in index order
  // with the typed writes ("then" to 19, "else" to 20).
  void zkSetParams() const;

  // Text to code: the whole text compared exactly, with case and without trimming, with "",
  // "!=", "<", "<=", "==", ">", ">=" (codes 0 to 6); any other text throws new zkProcEx
  // "Ungültiger Vergleichsoperator".
  static int32_t zkCompareOpCode(const std::string& text);
  // The same with "", "AND", "XOR", "OR" (codes 0 to 3); else "Ungültiger Boolscheroperator".
  static int32_t zkLinkOpCode(const std::string& text);
  // Code to text by the same tables; a code outside them throws the same texts.
  static std::string zkCompareOpText(int32_t code);
  static std::string zkLinkOpText(int32_t code);

  // Term k (1 to 5) and the link code after term k (1 to 4).
  RuleTerm term(int k) const;
  int32_t link(int k) const;
};

}  // namespace classifier
