// "FFT" and "IFFT": the line transform and the bodies against a naive discrete Fourier transform
// written here, and the exports through the kernel.
#include "fft.hpp"

#include <cmath>
#include <cstring>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <utility>

#include "fft_1d.hpp"
#include "fft_testing.h"
#include "zkEveryTarget.h"

namespace fftlib::testing {
namespace {

using cd = std::complex<double>;

// sum_t x[t] exp(sign 2 pi i k t / n)
std::vector<cd> naiveDft(const std::vector<cd>& x, double sign) {
  const size_t n = x.size();
  std::vector<cd> out(n);
  for (size_t k = 0; k < n; ++k)
    for (size_t t = 0; t < n; ++t) out[k] += x[t] * std::polar(1.0, sign * 2 * std::numbers::pi * double(k * t % n) / double(n));
  return out;
}

TEST(FftPlanTest, SideBySideLinesMatchTheNaiveTransform) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> value(-100, 100);
  // Radix-8 stages alone and followed by a radix-2 or radix-4 stage; 3 and 9 lanes leave lanes
  // over for the scalar path.
  for (int32_t n : {1, 2, 4, 8, 16, 32, 64, 128, 256})
    for (size_t lanes : {1, 3, 9}) {
      const FftPlan plan(n);
      for (Direction d : {Direction::Forward, Direction::Inverse}) {
        std::vector<std::vector<cd>> lines(lanes);
        std::vector<double> re(n * lanes), im(n * lanes), workRe(n * lanes), workIm(n * lanes);
        for (size_t l = 0; l < lanes; ++l)
          for (int32_t t = 0; t < n; ++t) {
            lines[l].emplace_back(value(rng), value(rng));
            re[t * lanes + l] = lines[l][t].real(), im[t * lanes + l] = lines[l][t].imag();
          }
        plan.columns(re.data(), im.data(), lanes, d, workRe.data(), workIm.data());
        for (size_t l = 0; l < lanes; ++l) {
          const auto expected = naiveDft(lines[l], d == Direction::Forward ? -1 : 1);
          for (int32_t k = 0; k < n; ++k) {
            SCOPED_TRACE("n " + std::to_string(n) + " lanes " + std::to_string(lanes) + " k " + std::to_string(k));
            EXPECT_NEAR(re[k * lanes + l], expected[k].real(), 1e-9);
            EXPECT_NEAR(im[k * lanes + l], expected[k].imag(), 1e-9);
          }
        }
      }
    }
  // n = 2 by hand: X0 = x0 + x1, X1 = x0 - x1.
  double re[2] = {3, 5}, im[2] = {1, -2}, work[4];
  FftPlan(2).columns(re, im, 1, Direction::Forward, work, work + 2);
  EXPECT_EQ((std::vector<double>{re[0], re[1], im[0], im[1]}), (std::vector<double>{8, -2, -1, 3}));
}

// The radix-2 line transforms against the naive one, forward and back; n = 2 by hand and n = 1
// unchanged.
TEST(LineTransformTest, RadixTwoLinesMatchTheNaiveTransform) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> value(-100, 100);
  for (int32_t n : {1, 2, 4, 8, 16, 64, 256, 1024})
    for (const bool forward : {true, false}) {
      std::vector<cd> line;
      std::vector<double> re(n), im(n);
      for (int32_t t = 0; t < n; ++t) {
        line.emplace_back(value(rng), value(rng));
        re[t] = line[t].real(), im[t] = line[t].imag();
      }
      (forward ? fft1D : ifft1D)(re.data(), im.data(), n);
      const auto expected = naiveDft(line, forward ? -1 : 1);
      for (int32_t k = 0; k < n; ++k) {
        SCOPED_TRACE("n " + std::to_string(n) + (forward ? " forward" : " inverse") + " k " + std::to_string(k));
        EXPECT_NEAR(re[k], expected[k].real(), 1e-8);
        EXPECT_NEAR(im[k], expected[k].imag(), 1e-8);
      }
    }
  double re[2] = {3, 5}, im[2] = {1, -2};
  fft1D(re, im, 2);
  EXPECT_EQ((std::vector<double>{re[0], re[1], im[0], im[1]}), (std::vector<double>{8, -2, -1, 3}));
  double one[1] = {7}, oneIm[1] = {-1};
  ifft1D(one, oneIm, 1);
  EXPECT_EQ(one[0], 7);
  EXPECT_EQ(oneIm[0], -1);
}

// Runs `compute` once per instruction set the kernels are built for and this machine has, and
// expects every result to carry the bits of the scalar fallback's, which is visited last.
template <class Compute>
void expectTheFallbacksBitsOnEveryTarget(Compute&& compute) {
  std::vector<std::pair<std::string, std::vector<double>>> results;
  zk::testing::forEachTarget([&](const char* target) { results.emplace_back(target, compute()); });
  ASSERT_FALSE(results.empty());
  const auto& [fallbackName, fallback] = results.back();
  EXPECT_TRUE(fallbackName == "SCALAR" || fallbackName == "EMU128") << fallbackName;
  for (const auto& [target, result] : results) {
    SCOPED_TRACE(target);
    ASSERT_EQ(result.size(), fallback.size());
    EXPECT_EQ(std::memcmp(result.data(), fallback.data(), result.size() * sizeof(double)), 0);
  }
}

TEST(FftPlanTest, EveryInstructionSetGivesTheBitsOfTheScalarFallback) {
  // Radix-8 stages alone and with a radix-2 or radix-4 stage last; lane counts that fill no
  // vector, fill them exactly, and leave every narrower group width over.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> value(-100, 100);
  for (int32_t n : {1, 2, 4, 8, 16, 32, 64, 512, 2048})
    for (size_t lanes : {1, 3, 4, 8, 11, 15, 16})
      for (Direction d : {Direction::Forward, Direction::Inverse}) {
        SCOPED_TRACE("n " + std::to_string(n) + " lanes " + std::to_string(lanes));
        std::vector<double> re(n * lanes), im(n * lanes);
        for (size_t i = 0; i < re.size(); ++i) re[i] = value(rng), im[i] = value(rng);
        expectTheFallbacksBitsOnEveryTarget([&] {
          std::vector<double> r = re, i = im, workRe(re.size()), workIm(re.size());
          FftPlan(n).columns(r.data(), i.data(), lanes, d, workRe.data(), workIm.data());
          r.insert(r.end(), i.begin(), i.end());
          return r;
        });
      }
}

TEST(FftBodyTest, EveryInstructionSetGivesTheSpectraAndImagesOfTheScalarFallback) {
  // Blocks of whole strips and row blocks, a last block of fewer rows (h = 4, 2), rows of a
  // single strip (w = 4, 2) and of several strips past the Nyquist column; images larger than
  // their block with odd sides; one plane (cells of two doubles) and two planes. The inverse also
  // of a spectrum that is not Hermitian.
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> value(0, 255);
  struct Shape {
    int32_t x, y, planes;
  } shapes[] = {{64, 32, 1}, {32, 64, 2}, {16, 4, 1}, {4, 16, 1}, {33, 2, 1}, {2, 2, 1},
                {67, 35, 1}, {37, 131, 2}, {17, 9, 1}, {5, 17, 2}, {256, 8, 1}};
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(std::to_string(sh.x) + "x" + std::to_string(sh.y) + "x" + std::to_string(sh.planes));
    const int32_t w = transformSide(sh.x), h = transformSide(sh.y), planes = sh.planes;
    const size_t cells = static_cast<size_t>(w) * h * planes;
    std::vector<double> img(static_cast<size_t>(sh.x) * sh.y * planes), noise(2 * cells);
    for (double& v : img) v = value(rng);
    for (double& v : noise) v = value(rng) - 128;
    const zkMatrixView<const double> image(img.data(), sh.x * planes, sh.x, sh.y, planes);
    expectTheFallbacksBitsOnEveryTarget([&] {
      Fft2D work;
      std::vector<double> spectrum(2 * cells), back(cells), noiseBack(cells);
      forwardSpectrum(image, zkMatrixView<double>(spectrum.data(), w * 2 * planes, w, h, 2 * planes), false, work);
      inverseSpectrum(zkMatrixView<const double>(spectrum.data(), w * 2 * planes, w, h, 2 * planes),
                      zkMatrixView<double>(back.data(), w * planes, w, h, planes), false, work);
      inverseSpectrum(zkMatrixView<const double>(noise.data(), w * 2 * planes, w, h, 2 * planes),
                      zkMatrixView<double>(noiseBack.data(), w * planes, w, h, planes), false, work);
      spectrum.insert(spectrum.end(), back.begin(), back.end());
      spectrum.insert(spectrum.end(), noiseBack.begin(), noiseBack.end());
      return spectrum;
    });
  }
}

// The centred, scaled spectrum of plane p of the W x H block, written out from its definition.
template <class T>
std::vector<cd> naiveSpectrum(const std::vector<T>& img, int32_t x, int32_t planes, int32_t w, int32_t h, int32_t p) {
  std::vector<cd> s(static_cast<size_t>(w) * h);
  for (int32_t v = 0; v < h; ++v)
    for (int32_t u = 0; u < w; ++u) {
      cd sum;
      for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
          const double f = static_cast<double>(img[(static_cast<size_t>(r) * x + c) * planes + p]) * (((r + c) % 2) ? -1 : 1);
          sum += f * std::polar(1.0, -2 * std::numbers::pi * (double(u * c) / w + double(v * r) / h));
        }
      s[static_cast<size_t>(v) * w + u] = sum / double(w * h);
    }
  return s;
}

template <class TIn, class TOut>
void checkForwardBody(int32_t x, int32_t y, int32_t planes, bool polar, std::mt19937& rng) {
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<TIn> img(static_cast<size_t>(x) * y * planes);
  for (TIn& v : img) v = static_cast<TIn>(value(rng));
  const int32_t w = transformSide(x), h = transformSide(y);
  std::vector<TOut> out(static_cast<size_t>(w) * h * 2 * planes);
  Fft2D work;
  forwardSpectrum(zkMatrixView<const TIn>(img.data(), x * planes, x, y, planes),
                  zkMatrixView<TOut>(out.data(), w * 2 * planes, w, h, 2 * planes), polar, work);
  const double tolerance = std::is_integral_v<TOut> ? 1.0 : std::is_same_v<TOut, float> ? 1e-4 : 1e-9;
  for (int32_t p = 0; p < planes; ++p) {
    const auto s = naiveSpectrum(img, x, planes, w, h, p);
    for (size_t i = 0; i < s.size(); ++i) {
      const double a = polar ? std::abs(s[i]) : s[i].real();
      const double b = polar ? std::arg(s[i]) : s[i].imag();
      const TOut* cell = &out[i * 2 * planes];
      EXPECT_NEAR(static_cast<double>(cell[p]), static_cast<double>(zk::convert<TOut>(a)), tolerance) << i;
      // The phase of a zero is rounding noise, and a phase of pi may come out as -pi.
      const bool phaseOpen = polar && (std::abs(s[i]) < 1e-6 || std::fabs(std::fabs(b) - std::numbers::pi) < 1e-6);
      if (!phaseOpen) {
        EXPECT_NEAR(static_cast<double>(cell[planes + p]), static_cast<double>(zk::convert<TOut>(b)), tolerance) << i;
      }
    }
  }
}

TEST(FftBodyTest, ForwardMatchesTheDefinitionForEveryInstanceAndShape) {
  std::mt19937 rng(11);
  struct Shape {
    int32_t x, y, planes;
  } shapes[] = {{2, 2, 1}, {5, 3, 1}, {8, 4, 3}, {16, 2, 1}, {3, 9, 2}, {17, 20, 1}};
  for (int32_t in : kNoShortTypes)
    for (int32_t out : kNumericTypes)
      for (const Shape& s : shapes)
        for (bool polar : {false, true}) {
          SCOPED_TRACE(std::to_string(in) + " -> " + std::to_string(out) + " " + std::to_string(s.x) + "x" +
                       std::to_string(s.y) + "x" + std::to_string(s.planes) + (polar ? " polar" : ""));
          FftPins::dispatchWith([&](zkPinSide side, int) { return side == zkPinSide::Input ? in : out; },
                                [&](auto i, auto o) {
                                  checkForwardBody<zk::TypeOf<decltype(i)>, zk::TypeOf<decltype(o)>>(s.x, s.y, s.planes, polar, rng);
                                });
        }
}

TEST(FftBodyTest, InverseReturnsTheImageInEveryOutputTypeAndForm) {
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> value(0, 200);
  for (bool polar : {false, true}) {
    const int32_t w = 8, h = 4, planes = 3;
    std::vector<double> img(w * h * planes), spectrum(w * h * planes * 2);
    for (double& v : img) v = value(rng) + 0.5;  // half-way values: truncation is unambiguous
    Fft2D work;
    const zkMatrixView<const double> image(img.data(), w * planes, w, h, planes);
    forwardSpectrum(image, zkMatrixView<double>(spectrum.data(), w * planes * 2, w, h, planes * 2), polar, work);
    const zkMatrixView<const double> in(spectrum.data(), w * planes * 2, w, h, planes * 2);
    std::vector<BYTE> b(img.size());
    std::vector<LONG> l(img.size());
    std::vector<float> f(img.size());
    std::vector<double> d(img.size());
    inverseSpectrum(in, zkMatrixView<BYTE>(b.data(), w * planes, w, h, planes), polar, work);
    inverseSpectrum(in, zkMatrixView<LONG>(l.data(), w * planes, w, h, planes), polar, work);
    inverseSpectrum(in, zkMatrixView<float>(f.data(), w * planes, w, h, planes), polar, work);
    inverseSpectrum(in, zkMatrixView<double>(d.data(), w * planes, w, h, planes), polar, work);
    for (size_t i = 0; i < img.size(); ++i) {
      EXPECT_EQ(b[i], static_cast<BYTE>(img[i]));
      EXPECT_EQ(l[i], static_cast<LONG>(img[i]));
      EXPECT_NEAR(f[i], img[i], 1e-4);
      EXPECT_NEAR(d[i], img[i], 1e-9);
    }
  }
}

TEST(FftTest, AConstantImageHasOnlyTheZeroFrequency) {
  // 4 x 2 image of -3: real part -3 at row 1, column 2; magnitude 3 and phase pi there.
  auto r = library().call("_fftFkt", {in(matrix(zkDOUBLE, 4, 2, std::vector<double>(8, -3.0)))}, {out(zkDOUBLE)}, {par(LONG{0})});
  ASSERT_EQ(r.error, "");
  const Matrix& s = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{s.x, s.y, s.planes}), (std::vector<int32_t>{4, 2, 2}));
  for (size_t cell = 0; cell < 8; ++cell) {
    EXPECT_NEAR(s.values[cell * 2], cell == 6 ? -3.0 : 0.0, 1e-12) << cell;
    EXPECT_NEAR(s.values[cell * 2 + 1], 0.0, 1e-12) << cell;
  }
  r = library().call("_fftFkt", {in(matrix(zkDOUBLE, 4, 2, std::vector<double>(8, -3.0)))}, {out(zkDOUBLE)}, {par(LONG{1})});
  EXPECT_NEAR(r.outputs[0][0].values[12], 3.0, 1e-12);
  EXPECT_NEAR(r.outputs[0][0].values[13], std::numbers::pi, 1e-12);
}

// The working buffers kept between calls: a picture transformed again after one of another size
// gives the same bits as the first time, forward and back.
TEST(FftTest, APictureGivesTheSameBitsAfterOneOfAnotherSize) {
  const Matrix a = matrix(zkDOUBLE, 8, 8, ramp(64)), b = matrix(zkDOUBLE, 16, 4, std::vector<double>(64, 9.5));
  auto both = [&](const Matrix& m) {
    auto f = library().call("_fftFkt", {in(m)}, {out(zkDOUBLE)}, {par(LONG{0})});
    EXPECT_EQ(f.error, "");
    auto i = library().call("_ifftFkt", {in(f.outputs[0][0])}, {out(zkDOUBLE)}, {par(LONG{0})});
    EXPECT_EQ(i.error, "");
    return std::make_pair(f.outputs[0][0].values, i.outputs[0][0].values);
  };
  const auto first = both(a);
  both(b);
  const auto again = both(a);
  ASSERT_EQ(first.first.size(), again.first.size());
  EXPECT_EQ(std::memcmp(first.first.data(), again.first.data(), first.first.size() * sizeof(double)), 0);
  EXPECT_EQ(first.second, again.second);
}

TEST(FftTest, TransformsTheLargestPowerOfTwoBlockAndKeepsNames) {
  Matrix m = matrix(zkBYTE, 5, 3, ramp(15));
  m.name = "Bild";
  auto r = library().call("_fftFkt", {in(m)}, {out(zkSHORT)}, {par(LONG{0})});
  ASSERT_EQ(r.error, "");
  const Matrix& s = r.outputs[0][0];
  EXPECT_EQ((std::vector<int32_t>{s.x, s.y, s.planes}), (std::vector<int32_t>{4, 2, 2}));
  EXPECT_EQ(s.name, "Bild");
  EXPECT_EQ(s.values[(1 * 4 + 2) * 2], 4);  // mean of rows 0-1, columns 0-3: 4.0, truncated
  EXPECT_EQ(library().call("_fftFkt", {in(zkBYTE, {})}, {out(zkDOUBLE)}, {par(LONG{0})}).outputs[0].size(), 0u);
}

TEST(FftTest, RefusesUnservedTypesAndUnfitMatrices) {
  const std::vector<Param> params = {par(LONG{0})};
  EXPECT_EQ(library().call("_fftFkt", {in(matrix(zkSHORT, 2, 2, ramp(4)))}, {out(zkSHORT)}, params).error, refusal("Input", 1));
  EXPECT_EQ(library().call("_fftFkt", {in(matrix(zkBYTE, 2, 2, ramp(4)))}, {out(zkSTRING)}, params).error, refusal("Output", 1));
  EXPECT_EQ(library().call("_ifftFkt", {in(matrix(zkDOUBLE, 2, 2, ramp(8), 2))}, {out(zkSHORT)}, params).error, refusal("Output", 1));
  auto r = library().call("_fftFkt", {in(zkBYTE, {matrix(zkBYTE, 2, 2, ramp(4)), matrix(zkBYTE, 1, 4, ramp(4))})}, {out(zkDOUBLE)}, params);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Es liegen wahrscheinlich keine passenden Bilddaten vor (x>1,y>1,Planes>0).");
  EXPECT_EQ(r.outputs[0].size(), 1u);  // the first matrix stays
}

TEST(FftTest, AFormOtherThanZeroOrOneIsRefusedBeforeAnyOutput) {
  auto r = library().call("_fftFkt", {in(matrix(zkBYTE, 2, 2, ramp(4)))}, {out(zkDOUBLE)}, {par(LONG{2})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der Parameter \"realimag\" hat den unzulässigen Wert 2 (zulässig: 0 bis 1).");
  EXPECT_EQ(r.outputs[0].size(), 0u);
  // Only the low 16 bits count: 65536 runs as 0, 65537 as 1 and -2^31 as 0; 2^31 - 1 is -1.
  for (LONG form : {65536, 65537, -2147483647 - 1}) {
    r = library().call("_fftFkt", {in(matrix(zkBYTE, 2, 2, ramp(4)))}, {out(zkDOUBLE)}, {par(form)});
    EXPECT_EQ(r.error, "") << form;
    EXPECT_EQ(r.outputs[0].size(), 1u);
  }
  r = library().call("_fftFkt", {in(matrix(zkBYTE, 2, 2, ramp(4)))}, {out(zkDOUBLE)}, {par(LONG{2147483647})});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der Parameter \"realimag\" hat den unzulässigen Wert -1 (zulässig: 0 bis 1).");
  // The 2-byte form a workspace may store is read as it is.
  EXPECT_EQ(library().call("_fftFkt", {in(matrix(zkBYTE, 2, 2, ramp(4)))}, {out(zkDOUBLE)}, {par(SHORT{1})}).error, "");
}

TEST(FftBodyTest, InverseStoresTheRealPartOfTheTransformOfAnySpectrum) {
  // Random spectra, Hermitian or not: every pixel is Re(sum S(v, u) exp(+2 pi i (u c / W + v r / H)))
  // times the centring sign (-1)^(r + c).
  std::mt19937 rng(19);
  std::uniform_real_distribution<double> value(-50, 50);
  struct Shape {
    int32_t w, h;
  } shapes[] = {{2, 2}, {8, 4}, {4, 32}, {16, 16}};
  for (const Shape& sh : shapes) {
    const int32_t planes = 2, w = sh.w, h = sh.h;
    std::vector<double> spectrum(static_cast<size_t>(w) * h * planes * 2), back(static_cast<size_t>(w) * h * planes);
    for (double& v : spectrum) v = value(rng);
    Fft2D work;
    inverseSpectrum(zkMatrixView<const double>(spectrum.data(), w * planes * 2, w, h, planes * 2),
                    zkMatrixView<double>(back.data(), w * planes, w, h, planes), false, work);
    for (int32_t p = 0; p < planes; ++p)
      for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
          double sum = 0;
          for (int32_t v = 0; v < h; ++v)
            for (int32_t u = 0; u < w; ++u) {
              const double* cell = &spectrum[(static_cast<size_t>(v) * w + u) * planes * 2];
              sum += (cd(cell[p], cell[planes + p]) * std::polar(1.0, 2 * std::numbers::pi * (double(u * c) / w + double(v * r) / h))).real();
            }
          EXPECT_NEAR(back[(static_cast<size_t>(r) * w + c) * planes + p], ((r + c) % 2 ? -sum : sum), 1e-9)
              << sh.w << "x" << sh.h << " plane " << p << " at " << r << "," << c;
        }
  }
}

TEST(IfftTest, RefusesSpectraThatNoTransformWroteAndLeavesNoUnsetElements) {
  const std::vector<Param> params = {par(LONG{0})};
  struct Case {
    Matrix m;
    const char* error;
    bool outputMade;
  } cases[] = {
      {matrix(zkDOUBLE, 2, 2, ramp(4)), "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.", false},
      {matrix(zkDOUBLE, 2, 2, ramp(12), 3),
       "Prozessor-Fehler: Der am Inputpin anliegende Datenstrom kann nicht von einer Fouriertransformation stammen, da die "
       "Anzahl der ankommenden ungerade ist. (Real- und Imaginärteil oder Betrag und Phase)", true},
      {matrix(zkDOUBLE, 1, 4, ramp(8), 2), "Prozessor-Fehler: Es liegen wahrscheinlich keine passenden Bilddaten an (x>1, y>1, Planes>0).", true},
      {matrix(zkDOUBLE, 8, 6, ramp(96), 2),
       "Prozessor-Fehler: Die ankommenden Daten können von keiner FFT stammen, da mindestens eine der Seitenlängen keine "
       "Potenz zur Basis 2 darstellt !", true},
  };
  for (const Case& c : cases) {
    auto r = library().call("_ifftFkt", {in(c.m)}, {out(zkLONG)}, params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_EQ(r.error, c.error);
    if (c.outputMade) {
      ASSERT_EQ(r.outputs[0].size(), 1u);
      EXPECT_EQ(r.outputs[0][0].values, std::vector<double>(r.outputs[0][0].values.size(), 0.0));
    }
  }
}

TEST(IfftTest, StoresTheRealPartForASpectrumThatIsNotHermitian) {
  // 2 x 2 spectrum with the imaginary part 8 at the zero frequency (row 1, column 1) only: the
  // image is 8i everywhere, so its real part is 0; adding the imaginary part would give +-8.
  std::vector<double> s(8, 0.0);
  s[(1 * 2 + 1) * 2 + 1] = 8;
  auto r = library().call("_ifftFkt", {in(matrix(zkDOUBLE, 2, 2, s, 2))}, {out(zkDOUBLE)}, {par(LONG{0})});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0, 0, 0, 0}));
  // A real part of 300 there: 300 in every pixel, wrapping to 44 in a BYTE output.
  s[(1 * 2 + 1) * 2] = 300;
  r = library().call("_ifftFkt", {in(matrix(zkDOUBLE, 2, 2, s, 2))}, {out(zkBYTE)}, {par(LONG{0})});
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{44, 44, 44, 44}));
}

}  // namespace
}  // namespace fftlib::testing
