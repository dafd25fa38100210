// zkMath and zkTavo: moving averages, matrix products and table helpers.
#include <charconv>
#include <cmath>
#include <limits>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkMath.h"
#include "Ostrakit/zkTavo.h"
#include "platform/numeric.h"
#include "text.h"

using namespace ostrakit;

namespace {

const zkArray& matrixOf(const zkValue& v) {
  const zkArray* a = v.array();
  if (a == nullptr) raiseRuntimeError(errTypeMismatch);
  if (a->dimCount() != 2) raiseRuntimeError(errSubscript);
  return *a;
}

// A matrix read once as doubles, first index fastest.
struct Doubles {
  explicit Doubles(const zkArray& a)
      : rows(a.bound(1)), cols(a.bound(2)), v(a.toDoubles()) {}
  double at(int32_t r, int32_t c) const {
    return v[static_cast<size_t>(r - rows.lBound) + static_cast<size_t>(c - cols.lBound) * static_cast<size_t>(rows.count)];
  }
  zkBound rows;
  zkBound cols;
  std::vector<double> v;
};

int32_t nearest(double v) { return static_cast<int32_t>(plat::roundHalfEven(v)); }

[[noreturn]] void avgDynError(bool endRun) {
  throw plat::AutomationError(errInvalidCall, kErrorSource,
                              endRun ? "funAvgDyn: Error2" : "funAvgDyn: Error1");
}

}  // namespace

zkValue zkMath::AvgDyn(const zkValue& r, uint8_t AVG, int16_t x) const {
  const zkArray& a = matrixOf(r);
  if (x == 0 || AVG == 0) return r;
  if (x < 0) raiseRuntimeError(errInvalidCall, "AvgDyn");
  const int32_t N = a.uBound(1);
  if (a.lBound(1) > 1) raiseRuntimeError(errSubscript);
  const zkBound cols = a.bound(2);
  zkArray out = zkArray::of<double>({{1, std::max(N, 0)}, cols});
  if (AVG > 3 || N < 1) return out;

  const Doubles in(a);
  std::vector<double>& o = out.data<double>();
  auto halfWidth = [&](int32_t i) -> int32_t {
    if (AVG == 1) return nearest(x * std::log(static_cast<double>(i)) / std::log(20.0));
    if (AVG == 2) return x;
    return nearest(static_cast<double>(i) / x);
  };
  const int32_t endRun = AVG == 1 ? halfWidth(N) + 1 : AVG == 3 ? nearest(static_cast<double>(N) / x) : 0;
  const int32_t firstCol = AVG == 1 ? cols.lBound : std::max(cols.lBound, 1);

  for (int32_t c = firstCol; c <= cols.uBound(); ++c) {
    // Samples mirrored at the first and the last one.
    auto sample = [&](int32_t p) {
      if (p < 1) p = 2 - p;
      if (p > N) p = 2 * N - p;
      if (p < 1 || p > N) raiseRuntimeError(errSubscript);
      return in.at(p, c);
    };
    double* col = o.data() + static_cast<size_t>(c - cols.lBound) * static_cast<size_t>(N);
    int32_t prev = 0;
    double value = in.at(1, c);
    if (AVG == 2) {
      prev = x;
      double sum = 0;
      for (int32_t k = 2; k <= x + 1; ++k) sum += sample(k);
      value = (in.at(1, c) + 2 * sum) / (2 * x + 1);
    }
    col[0] = value;
    for (int32_t i = 2; i <= N; ++i) {
      int32_t u = halfWidth(i);
      double v = 2 * u + 1;
      if (AVG == 3 && u == 0)
        value = in.at(i, c);
      else if (u == prev)
        value = value + (sample(i + u) - sample(i - u - 1)) / v;
      else if (u == prev + 1)
        value = ((2 * u - 1) * value + sample(i + u - 1) + sample(i + u)) / v;
      else
        avgDynError(i > N - endRun);
      prev = u;
      col[i - 1] = value;
    }
  }
  return out;
}

zkValue zkMath::MMult(const zkValue& M1, const zkValue& M2) const {
  if (!M1.isArray() && !M2.isArray()) return zkValue(M1.toDouble() * M2.toDouble());
  if (M1.isArray() != M2.isArray()) {
    const zkArray& m = M1.isArray() ? *M1.array() : *M2.array();
    double s = (M1.isArray() ? M2 : M1).toDouble();
    zkArray out(VT_R8, m.dims());
    std::vector<double> v = m.toDoubles();
    std::vector<double>& o = out.data<double>();
    for (size_t i = 0; i < v.size(); ++i) o[i] = v[i] * s;
    return out;
  }
  const zkArray& a = matrixOf(M1);
  const zkArray& b = matrixOf(M2);
  const zkBound inner = a.bound(2);
  if (inner.count != b.bound(1).count)
    throw plat::AutomationError(MErrors::ObjectErrorNumber(102), kErrorSource,
                                MCommon::GetLangStr(10002) + "zkO102" + MCommon::GetLangStr(10003));
  const std::vector<double> A = a.toDoubles();
  const std::vector<double> B = b.toDoubles();
  const size_t n1 = static_cast<size_t>(a.bound(1).count);
  const size_t k = static_cast<size_t>(inner.count);
  const size_t n2 = static_cast<size_t>(b.bound(2).count);
  zkArray out = zkArray::of<double>({a.bound(1), b.bound(2)});
  std::vector<double>& R = out.data<double>();
  // Column by column, the inner index outermost, so each sum runs over b in order.
  for (size_t j = 0; j < n2; ++j) {
    double* rj = R.data() + j * n1;
    for (size_t p = 0; p < k; ++p) {
      const double bpj = B[p + j * k];
      const double* ap = A.data() + p * n1;
      for (size_t i = 0; i < n1; ++i) rj[i] += ap[i] * bpj;
    }
  }
  return out;
}

int32_t zkMath::CheckData(zkValue& vSub, zkValue* vObj) const {
  const zkArray& sub = matrixOf(vSub);
  const zkArray* obj = vObj != nullptr ? &matrixOf(*vObj) : nullptr;
  auto isEmptyCell = [](const zkValue& v) { return v.isEmpty() || (v.isText() && v.toText().empty()); };
  auto rowIsFull = [&](const zkArray& m, int32_t r) {
    for (int32_t c = m.lBound(2); c <= m.uBound(2); ++c)
      if (isEmptyCell(m.get({r, c}))) return false;
    return true;
  };
  std::vector<int32_t> kept;
  for (int32_t r = sub.lBound(1); r <= sub.uBound(1); ++r)
    if (rowIsFull(sub, r) && (obj == nullptr || rowIsFull(*obj, r))) kept.push_back(r);

  const int32_t k = static_cast<int32_t>(kept.size());
  auto copyRows = [&](const zkArray& m, VARTYPE vt) {
    zkArray out(vt, {{0, k}, {0, m.bound(2).count}});
    for (int32_t i = 0; i < k; ++i)
      for (int32_t c = 0; c < m.bound(2).count; ++c)
        out.set({i, c}, m.get({kept[static_cast<size_t>(i)], m.lBound(2) + c}));
    return out;
  };
  zkArray newSub = copyRows(sub, VT_BSTR);
  if (obj != nullptr) *vObj = copyRows(*obj, VT_VARIANT);
  vSub = std::move(newSub);
  return k;
}

zkValue zkMath::Transpose(const zkValue& x) const {
  const zkArray* a = x.array();
  if (a == nullptr) throw plat::AutomationError(105, kErrorSource, MCommon::GetLangStr(10004));
  if (a->dimCount() != 2) raiseRuntimeError(errSubscript);
  const size_t n1 = static_cast<size_t>(a->bound(1).count);
  const size_t n2 = static_cast<size_t>(a->bound(2).count);
  zkArray out(a->vt(), {a->bound(2), a->bound(1)});
  a->visit([&](const auto& in) {
    using T = typename std::decay_t<decltype(in)>::value_type;
    std::vector<T>& o = out.data<T>();
    for (size_t j = 0; j < n2; ++j)
      for (size_t i = 0; i < n1; ++i) o[j + i * n2] = in[i + j * n1];
  });
  return out;
}

void zkMath::AddVektor(zkValue& Matrix, const zkValue& Vektor) const {
  zkArray* m = Matrix.array();
  const zkArray* v = Vektor.array();
  if (m == nullptr || v == nullptr || m->dimCount() != 2 || v->dimCount() < 1 || v->dimCount() > 2)
    return;
  const int32_t d = m->lBound(1) - v->lBound(1);
  const int32_t added = v->dimCount() == 2 ? v->bound(2).count : 1;
  const int32_t firstNew = m->uBound(2) + 1;
  m->redimPreserve(m->bound(2).count + added);
  for (int32_t r = m->lBound(1); r <= m->uBound(1); ++r) {
    for (int32_t s = 0; s < added; ++s) {
      try {
        zkValue cell = v->dimCount() == 2 ? v->get({r - d, v->lBound(2) + s}) : v->get({r - d});
        m->set({r, firstNew + s}, cell);
      } catch (const plat::AutomationError&) {
        // A row the vector lacks, or a value the matrix cannot hold: the cell stays empty.
      }
    }
  }
}

double zkMath::RoundDown(double x, int32_t k) const {
  if (k < 0) raiseRuntimeError(errInvalidCall, "RoundDown");
  std::string text = numberText(x, 15, '.');
  if (text.find('E') != std::string::npos) {
    // The digits of the exponent form written out, so the cut falls on decimals.
    double shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, shown, std::chars_format::fixed);
    text.assign(buf, res.ptr);
  }
  size_t sep = text.find('.');
  if (sep == std::string::npos) return x;
  text.resize(std::min(text.size(), sep + 1 + static_cast<size_t>(k)));
  if (text.back() == '.') text.pop_back();
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

zkValue zkMath::NumbersToBase(int32_t lBasis, int32_t lDigits, bool fDigitArray) const {
  // The text form writes one decimal character per digit: a base above 10 would give two rows
  // the same number (1,11 and 11,1 both "111"), so it is refused there.
  if (lBasis < 1 || lDigits < 1 || (!fDigitArray && lBasis > 10)) raiseRuntimeError(errInvalidCall, "NumbersToBase");
  double rows = std::pow(static_cast<double>(lBasis), lDigits);
  if (rows * lDigits > std::numeric_limits<int32_t>::max()) raiseRuntimeError(errOverflow);
  const int32_t count = static_cast<int32_t>(rows) - 1;
  zkArray table = zkArray::of<int32_t>({{0, count + 1}, {0, lDigits}});
  std::vector<int32_t>& t = table.data<int32_t>();
  const size_t n = static_cast<size_t>(count) + 1;
  for (int32_t i = 0; i <= count; ++i) {
    int32_t rest = i;
    for (int32_t d = lDigits - 1; d >= 0; --d) {
      t[static_cast<size_t>(i) + static_cast<size_t>(d) * n] = rest % lBasis;
      rest /= lBasis;
    }
  }
  if (fDigitArray) return table;
  zkArray numbers = zkArray::of<int32_t>({{0, count + 1}, {1, 1}});
  std::vector<int32_t>& out = numbers.data<int32_t>();
  for (size_t i = 0; i < n; ++i) {
    // Each digit as one decimal character.
    int64_t value = 0;
    for (int32_t d = 0; d < lDigits; ++d) {
      value = value * 10 + t[i + static_cast<size_t>(d) * n];
      if (value > std::numeric_limits<int32_t>::max()) raiseRuntimeError(errOverflow);
    }
    out[i] = static_cast<int32_t>(value);
  }
  return numbers;
}

// --- zkTavo -------------------------------------------------------------------------------------

zkValue zkTavo::CalcFocus(const zkValue& Basis, const zkValue& FFT, const zkValue& Factors,
                          const zkValue& Koeff, bool fBasis, uint8_t Smooth,
                          int16_t SmoothVal) const {
  const zkArray* koeff = Koeff.array();
  if (koeff == nullptr) raiseRuntimeError(errTypeMismatch);
  if (koeff->dimCount() != 1) raiseRuntimeError(errSubscript);
  const int32_t n = koeff->uBound(1);
  if (n < 1) raiseRuntimeError(errSubscript);
  std::vector<double> k(static_cast<size_t>(n));
  for (int32_t j = 1; j <= n; ++j) k[static_cast<size_t>(j - 1)] = koeff->get({j}).toDouble();

  const int32_t width = fBasis ? 2 * n : n;
  zkArray K = zkArray::of<double>({{1, 1}, {1, width}});
  for (int32_t j = 0; j < width; ++j) K.data<double>()[static_cast<size_t>(j)] = k[static_cast<size_t>(j % n)];

  zkValue S = math_.MMult(FFT, Factors);
  zkValue B = Basis;
  if (Smooth != 0) {
    S = math_.AvgDyn(S, Smooth, SmoothVal);
    B = math_.AvgDyn(Basis, Smooth, SmoothVal);
  }
  zkValue M = math_.MMult(S, K);
  if (!fBasis) return M;

  // Columns 0..2n: the bounds of M move to start at 0 with one column more, then each row of
  // the spectrum gets b in column 0 and b added to columns 1..n.
  const zkArray& m = *M.array();
  const zkBound rows = m.bound(1);
  zkArray R = zkArray::of<double>({rows, {0, width + 1}});
  const std::vector<double>& mv = m.data<double>();
  std::vector<double>& rv = R.data<double>();
  const size_t nr = static_cast<size_t>(rows.count);
  std::copy(mv.begin(), mv.end(), rv.begin());
  const zkArray& b = matrixOf(B);
  const int32_t last = matrixOf(FFT).uBound(1);
  for (int32_t i = 1; i <= last; ++i) {
    if (i < rows.lBound || i > rows.uBound()) raiseRuntimeError(errSubscript);
    const double base = b.get({i, 1}).toDouble();
    double* cell = rv.data() + static_cast<size_t>(i - rows.lBound);
    auto at = [&](int32_t c) -> double& { return cell[static_cast<size_t>(c) * nr]; };
    for (int32_t c = width; c > n; --c) at(c) = at(c - 1);
    for (int32_t c = n; c >= 1; --c) at(c) = at(c - 1) + base;
    at(0) = base;
  }
  return R;
}
