#include "selection.hpp"

#include <algorithm>
#include <climits>

#include "strings.hpp"
#include "zkCheck.h"
#include "zkEx.h"

namespace feldrun {

// --- SafeLongArray --------------------------------------------------------------------------

SafeLongArray::~SafeLongArray() {
  if (array == nullptr) return;
  // A destructor may not throw; a release that fails can only leak the array.
  try {
    SafeArray::Destroy(array);
  } catch (zkEx* e) {
    delete e;
  }
}

void SafeLongArray::Resize(uint32_t n) {
  if (array == nullptr) {
    SafeArray::SaCreate(&array, &data, n);
  } else {
    SafeArray::UnAccess(array);
    data = nullptr;
    SafeArray::ReDim(&array, n);
    SafeArray::Access(&array, &data);
  }
  count = n;
}

void SafeLongArray::Append(LONG v) {
  Resize(count + 1);
  data[count - 1] = v;
}

// --- parameters -----------------------------------------------------------------------------

void DExtractSelect::GetParams() {
  try {
    char* text = nullptr;
    Parameter::zkGetParameter(0, &text);
    m_strSelect = text != nullptr ? text : "";
    m_bInvert = Parameter::zkGetParameter(1).lVal;
  } catch (zkEx* e) {
    delete e;
    m_strSelect.clear();
    m_bInvert = 0;
  }
}

void DExtractSelect::SetParams() const {
  try {
    if (!Parameter::zkExistPar()) {
      Parameter::zkSetPCount(2);
      Parameter::zkSetPType(0, zkSTRING);
      Parameter::zkSetPType(1, zkLONG);
    }
    Parameter::zkSetParameter(0, m_strSelect.c_str());
    Parameter::zkSetParameter(1, static_cast<int>(m_bInvert));
  } catch (zkEx* e) {
    delete e;
    throw new zkProcEx("%s", localText(kTextSetParamsFailed));
  }
}

// --- parsing --------------------------------------------------------------------------------

namespace {

// The whole number at the start of a token that passed zkCheck::IsFixPoint: leading blanks,
// carriage returns and a sign skipped, digits up to the first other character. Saturates at the
// 32-bit range.
int64_t leadingNumber(const std::string& token) {
  size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || token[i] == '\r')) ++i;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int64_t v = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) v = std::min<int64_t>(v * 10 + (token[i] - '0'), INT64_C(1) << 32);
  return std::clamp<int64_t>(negative ? -v : v, INT32_MIN, INT32_MAX);
}

// A number as the text names it (from 1), as an index from 0; false when it is no whole number.
bool indexOf(const std::string& token, LONG* index) {
  if (token.empty() || zkCheck::IsFixPoint(token.c_str()) == 0) return false;
  *index = static_cast<LONG>(std::max<int64_t>(leadingNumber(token) - 1, INT32_MIN));
  return true;
}

}  // namespace

int32_t DExtractSelect::ParseSelection() {
  const std::string& t = m_strSelect;
  if (t.empty()) return 0;
  uint32_t item = 0;
  size_t start = 0;
  for (size_t p = 0; p < t.size(); ++p) {
    const char c = t[p];
    const bool separator = c == ';' || c == ',';
    const bool last = p + 1 == t.size();
    if (separator || last) {
      const size_t end = last && !separator ? p + 1 : p;
      LONG v = 0;
      if (!indexOf(t.substr(start, end - start), &v)) return 0;
      if (m_RangeFrom.count == item) m_RangeFrom.Append(v);
      m_RangeTo.Append(v);
      ++item;
      start = p + 1;
    } else if (c == '-') {
      LONG v = 0;
      if (!indexOf(t.substr(start, p - start), &v)) return 0;
      if (m_RangeFrom.count == item)
        m_RangeFrom.Append(v);
      else
        m_RangeFrom[item] = v;  // 1-3-5 is the range 3 to 5
      start = p + 1;
    }
  }
  return 1;
}

// --- the check ------------------------------------------------------------------------------

int32_t DExtractSelect::CheckSelection(LONG count, SafeLongArray& directions, int32_t parsed) {
  if (m_RangeFrom.count != m_RangeTo.count) throw new zkProcEx("%s", localText(kTextParamsUnreadable));
  const LONG last = count - 1;
  if (parsed == 0) {
    // Text that does not parse (a slip a workspace keeps) selects every element, as the empty
    // text does; the run goes on and names the text it passed over.
    if (!m_strSelect.empty())
      zkNMessages::zkSetWarning("Die Auswahl \"%s\" kann nicht gelesen werden und wählt alles aus.", m_strSelect.c_str());
    m_RangeFrom.Resize(1);
    m_RangeTo.Resize(1);
    directions.Resize(1);
    m_RangeFrom[0] = 0;
    m_RangeTo[0] = last;
    directions[0] = 1;
    return 1;
  }
  const uint32_t n = m_RangeFrom.count;
  directions.Resize(n);
  bool warn = false;
  bool droppedAll = n > 0;
  for (uint32_t i = 0; i < n; ++i) {
    LONG& a = m_RangeFrom[i];
    LONG& b = m_RangeTo[i];
    directions[i] = b < a ? -1 : 1;
    if ((a > last && b > last) || (a < 0 && b < 0)) {
      a = -1;
      b = -2;
      directions[i] = 1;
      warn = true;
      continue;
    }
    droppedAll = false;
    for (LONG* end : {&a, &b}) {
      if (*end < 0) {
        *end = 0;
        warn = true;
      } else if (*end > last) {
        *end = last;
        warn = true;
      }
    }
  }
  // A selection wholly outside the data, one range or several, selects everything. In a list
  // that also names elements there are, a dropped range selects nothing and the others keep their
  // own ranges.
  if (droppedAll) {
    m_RangeFrom.Resize(1);
    m_RangeTo.Resize(1);
    directions.Resize(1);
    m_RangeFrom[0] = 0;
    m_RangeTo[0] = last;
    directions[0] = 1;
  }
  if (!warn) return 1;
  zkNMessages::zkSetWarning("%s", kRangeWarning);
  return 0;
}

// --- indices --------------------------------------------------------------------------------

std::vector<LONG> selectedIndices(const DExtractSelect& s, const SafeLongArray& directions) {
  int64_t total = 0;
  for (uint32_t i = 0; i < directions.count; ++i)
    total += std::max<int64_t>((int64_t{s.m_RangeTo[i]} - s.m_RangeFrom[i]) * directions[i] + 1, 0);
  if (total > INT32_MAX) throw new zkProcEx("Allokation fehlgeschlagen!");
  std::vector<LONG> picks;
  picks.reserve(static_cast<size_t>(total));
  for (uint32_t i = 0; i < directions.count; ++i) {
    const int64_t a = s.m_RangeFrom[i], b = s.m_RangeTo[i], d = directions[i];
    for (int64_t k = a; (b - k) * d >= 0; k += d) picks.push_back(static_cast<LONG>(k));
  }
  return picks;
}

std::vector<LONG> keptIndices(const DExtractSelect& s, LONG count, bool* all) {
  std::vector<char> marked(static_cast<size_t>(std::max<LONG>(count, 0)), 0);
  for (uint32_t i = 0; i < s.m_RangeFrom.count && i < s.m_RangeTo.count; ++i) {
    const LONG lo = std::max<LONG>(std::min(s.m_RangeFrom[i], s.m_RangeTo[i]), 0);
    const LONG hi = std::min(std::max(s.m_RangeFrom[i], s.m_RangeTo[i]), count - 1);
    for (LONG k = lo; k <= hi; ++k) marked[static_cast<size_t>(k)] = 1;
  }
  std::vector<LONG> kept;
  for (LONG k = 0; k < count; ++k)
    if (marked[static_cast<size_t>(k)] == 0) kept.push_back(k);
  *all = kept.empty();
  if (*all)
    for (LONG k = 0; k < count; ++k) kept.push_back(k);
  return kept;
}

std::vector<LONG> selectionFor(LONG count) {
  DExtractSelect s;
  s.GetParams();
  const int32_t parsed = s.ParseSelection();
  SafeLongArray directions;
  const int32_t clean = s.CheckSelection(count, directions, parsed);
  if (s.m_bInvert == 0) return selectedIndices(s, directions);
  bool all = false;
  std::vector<LONG> kept = keptIndices(s, count, &all);
  if (all && clean == 1) zkNMessages::zkSetWarning("%s", kRangeWarning);
  return kept;
}

}  // namespace feldrun
