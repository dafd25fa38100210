#pragma once
// The rule of "Rule - Class": up to five comparison terms on one feature vector, joined by link
// codes, giving the class value "then" for a true rule and "else" for a false one.
//
// Term 1 always takes part; term k + 1 takes part while the link codes 1 to k are all not 0 (the
// first 0 ends the rule, whatever follows it). A term compares the feature at its index with its
// threshold, the feature standing left, both as doubles (a BYTE as 0 to 255, a LONG as its signed
// value, a float widened), by the ordinary floating-point rules (a feature or threshold that is
// not a number satisfies "!=" only). The terms' truth values are joined with AND before XOR
// before OR: ((t1 AND t2) XOR t3) OR t4 for the links AND, XOR, OR.
//
// Errors, examined per sample: every term that takes part, in term order, before any link code;
// comparison code 0 throws new zkProcEx "Im <k>. Regelterm wurde kein Vergleichsoperator
// angegeben.", a code outside 0 to 6 "Ungültiger Vergleichsoperator"; then a link code outside
// 0 to 3 among those examined "Ungültiger Boolscheroperator". A feature position beyond the
// sample throws "Die Größen der Stichprobenelemente passen nicht zueinander." before that
// position is read.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "input_vectors.hpp"
#include "rule_class_params.hpp"
#include "zkPinDispatch.h"
#include "zkEx.h"

namespace classifier {

// The pins of "Rule - Class": features on input 1 and class values on output 1, each BYTE, LONG,
// float or double.
using RulePins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

class Rule {
 public:
  // The warnings of the index check, by term.
  static constexpr const char* kIndexWarnings[5] = {
      "Indexüberschreitung in Regelterm 1; Index wird auf 0 gesetzt",
      "Indexüberschreitung in Regelterm 2; Index wird auf 0 gesetzt",
      "Indexüberschreitung in Regelterm 3; Index wird auf 0 gesetzt",
      "Indexüberschreitung in Regelterm 4; Index wird auf 0 gesetzt",
      "Indexüberschreitung in Regelterm 5; Index wird auf 0 gesetzt"};

  // The rule of the parameters, with every feature index checked against `length`, the element
  // count of the first sample: an index below 0, not a number, or not below the length is taken
  // as 0 and warn(text) is called with that term's warning, for all five terms in order whether
  // they take part or not.
  template <class Warn>
  Rule(const Rule_ClassParams& params, LONG length, Warn&& warn) : then_(params.then), else_(params.else_) {
    for (int k = 1; k <= 5; ++k) {
      terms_[k - 1] = params.term(k);
      double& index = terms_[k - 1].index;
      if (!(index >= 0) || index >= static_cast<double>(length)) {
        index = 0;
        warn(kIndexWarnings[k - 1]);
      }
    }
    for (int k = 1; k <= 4; ++k) links_[k - 1] = params.link(k);
    while (taking_ < 5 && links_[taking_ - 1] != RuleLinkNone) ++taking_;
  }

  // The class value of one sample of `length` elements.
  template <class T>
  double classify(const T* x, LONG length) const {
    // A link code outside the table is refused by its value before any term is judged: taken as
    // a link it brings in the next term, whose missing comparison would be refused in its place.
    for (int k = 1; k < taking_; ++k)
      if (links_[k - 1] < RuleAnd || links_[k - 1] > RuleOr) refuseLink(k);
    bool truth[5] = {};
    for (int k = 0; k < taking_; ++k) truth[k] = holds(k, x, length);
    bool anyOr = false, xorRun = false, andRun = truth[0];
    for (int k = 1; k < taking_; ++k) {
      switch (links_[k - 1]) {
        case RuleAnd: andRun = andRun && truth[k]; break;
        case RuleXor:
          xorRun = xorRun != andRun;
          andRun = truth[k];
          break;
        case RuleOr:
          anyOr = anyOr || (xorRun != andRun);
          xorRun = false;
          andRun = truth[k];
          break;
        default:
          refuseLink(k);
      }
    }
    return anyOr || (xorRun != andRun) ? then_ : else_;
  }

  // The number of terms that take part (1 to 5).
  int taking() const { return taking_; }

 private:
  [[noreturn]] void refuseLink(int k) const {
    throw new zkProcEx("%s (Parameter \"vkflogik%d\" = %d).", kInvalidLinkOp, k, static_cast<int>(links_[k - 1]));
  }

  template <class T>
  bool holds(int k, const T* x, LONG length) const {
    const RuleTerm& term = terms_[k];
    if (term.compare == RuleCompareNone)
      throw new zkProcEx("Im %d. Regelterm wurde kein Vergleichsoperator angegeben.", k + 1);
    if (term.compare < RuleCompareNone || term.compare > RuleGreaterEqual)
      throw new zkProcEx("%s (Parameter \"vkfvgl%d\" = %d).", kInvalidCompareOp, k + 1, static_cast<int>(term.compare));
    const auto position = static_cast<LONG>(term.index);
    if (position >= length) throw new zkProcEx("%s", kSizesDiffer);
    const double v = static_cast<double>(x[position]), t = term.threshold;
    switch (term.compare) {
      case RuleNotEqual: return v != t;
      case RuleLess: return v < t;
      case RuleLessEqual: return v <= t;
      case RuleEqual: return v == t;
      case RuleGreater: return v > t;
      default: return v >= t;
    }
  }

  RuleTerm terms_[5];
  int32_t links_[4];
  int taking_ = 1;
  double then_, else_;
};

}  // namespace classifier
