#include "rule_class_params.hpp"

#include <array>

#include "zkEx.h"
#include "zkParameter.h"

namespace classifier {

namespace {

constexpr std::array<const char*, 7> kCompareTexts = {"", "!=", "<", "<=", "==", ">", ">="};
constexpr std::array<const char*, 4> kLinkTexts = {"", "AND", "XOR", "OR"};

template <size_t N>
int32_t codeOf(const std::array<const char*, N>& texts, const std::string& text, const char* refusal) {
  for (size_t i = 0; i < N; ++i)
    if (text == texts[i]) return static_cast<int32_t>(i);
  throw new zkProcEx("%s", refusal);
}

template <size_t N>
std::string textOf(const std::array<const char*, N>& texts, int32_t code, const char* refusal) {
  if (code < 0 || static_cast<size_t>(code) >= N) throw new zkProcEx("%s", refusal);
  return texts[static_cast<size_t>(code)];
}

}  // namespace

void Rule_ClassParams::zkGetParams() {
  Parameter::zkGetParameter(0, &if11);
  Parameter::zkGetParameter(1, &vkfvgl1);
  Parameter::zkGetParameter(2, &if12);
  Parameter::zkGetParameter(3, &vkflogik1);
  Parameter::zkGetParameter(4, &if21);
  Parameter::zkGetParameter(5, &vkfvgl2);
  Parameter::zkGetParameter(6, &if22);
  Parameter::zkGetParameter(7, &vkflogik2);
  Parameter::zkGetParameter(8, &if31);
  Parameter::zkGetParameter(9, &vkfvgl3);
  Parameter::zkGetParameter(10, &if32);
  Parameter::zkGetParameter(11, &vkflogik3);
  Parameter::zkGetParameter(12, &if41);
  Parameter::zkGetParameter(13, &vkfvgl4);
  Parameter::zkGetParameter(14, &if42);
  Parameter::zkGetParameter(15, &vkflogik4);
  Parameter::zkGetParameter(16, &if51);
  Parameter::zkGetParameter(17, &vkfvgl5);
  Parameter::zkGetParameter(18, &if52);
  Parameter::zkGetParameter(19, &then);
  Parameter::zkGetParameter(20, &else_);
}

void Rule_ClassParams::zkGetDlgParams() {
  zkGetParams();
  txtvgl1 = zkCompareOpText(vkfvgl1);
  txtlogik1 = zkLinkOpText(vkflogik1);
  txtvgl2 = zkCompareOpText(vkfvgl2);
  txtlogik2 = zkLinkOpText(vkflogik2);
  txtvgl3 = zkCompareOpText(vkfvgl3);
  txtlogik3 = zkLinkOpText(vkflogik3);
  txtvgl4 = zkCompareOpText(vkfvgl4);
  txtlogik4 = zkLinkOpText(vkflogik4);
  txtvgl5 = zkCompareOpText(vkfvgl5);
}

void Rule_ClassParams::zkSetParams() const {
  const int32_t vgl1 = zkCompareOpCode(txtvgl1), logik1 = zkLinkOpCode(txtlogik1);
  const int32_t vgl2 = zkCompareOpCode(txtvgl2), logik2 = zkLinkOpCode(txtlogik2);
  const int32_t vgl3 = zkCompareOpCode(txtvgl3), logik3 = zkLinkOpCode(txtlogik3);
  const int32_t vgl4 = zkCompareOpCode(txtvgl4), logik4 = zkLinkOpCode(txtlogik4);
  const int32_t vgl5 = zkCompareOpCode(txtvgl5);
  Parameter::zkSetParameter(0, if11);
  Parameter::zkSetParameter(1, vgl1);
  Parameter::zkSetParameter(2, if12);
  Parameter::zkSetParameter(3, logik1);
  Parameter::zkSetParameter(4, if21);
  Parameter::zkSetParameter(5, vgl2);
  Parameter::zkSetParameter(6, if22);
  Parameter::zkSetParameter(7, logik2);
  Parameter::zkSetParameter(8, if31);
  Parameter::zkSetParameter(9, vgl3);
  Parameter::zkSetParameter(10, if32);
  Parameter::zkSetParameter(11, logik3);
  Parameter::zkSetParameter(12, if41);
  Parameter::zkSetParameter(13, vgl4);
  Parameter::zkSetParameter(14, if42);
  Parameter::zkSetParameter(15, logik4);
  Parameter::zkSetParameter(16, if51);
  Parameter::zkSetParameter(17, vgl5);
  Parameter::zkSetParameter(18, if52);
  Parameter::zkSetParameter(19, then);
  Parameter::zkSetParameter(20, else_);
}

int32_t Rule_ClassParams::zkCompareOpCode(const std::string& text) {
  return codeOf(kCompareTexts, text, kInvalidCompareOp);
}

int32_t Rule_ClassParams::zkLinkOpCode(const std::string& text) { return codeOf(kLinkTexts, text, kInvalidLinkOp); }

std::string Rule_ClassParams::zkCompareOpText(int32_t code) { return textOf(kCompareTexts, code, kInvalidCompareOp); }

std::string Rule_ClassParams::zkLinkOpText(int32_t code) { return textOf(kLinkTexts, code, kInvalidLinkOp); }

RuleTerm Rule_ClassParams::term(int k) const {
  switch (k) {
    case 1: return {if11, vkfvgl1, if12};
    case 2: return {if21, vkfvgl2, if22};
    case 3: return {if31, vkfvgl3, if32};
    case 4: return {if41, vkfvgl4, if42};
    default: return {if51, vkfvgl5, if52};
  }
}

int32_t Rule_ClassParams::link(int k) const {
  switch (k) {
    case 1: return vkflogik1;
    case 2: return vkflogik2;
    case 3: return vkflogik3;
    default: return vkflogik4;
  }
}

}  // namespace classifier
