// "FFT" and "IFFT" of one-plane BYTE and double images through the kernel, beside cv::dft (real
// input, full complex output) and its inverse with DFT_REAL_OUTPUT on the same data; the forward
// transform of BYTE images also on every core beside cv::dft on OpenCV's default threads.
#include "norvalis/bench/beside_peer.h"

#if NORVALIS_BENCH_OPENCV
#include <cmath>

namespace {

template <class T, bool kEveryCore = false>
void FftForward(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<T> image = norvbench::randomValues<T>(norvbench::pixels(state), 3);
  norvbench::ExportCall call(FFT_LIBRARY, "_fftFkt", {norvbench::par(SHORT{0})});
  call.input(image.data(), s, s);
  call.output(zkDOUBLE);
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Mat real, out;
  auto peer = [&] {
    in.convertTo(real, CV_64F);
    cv::dft(real, out, cv::DFT_COMPLEX_OUTPUT);
  };
  peer();
  const bool right = norvbench::ready(state, call, [&] {
    // The zero frequency, at the centre of ours, is the mean; OpenCV's is the sum.
    const std::vector<double> spectrum = call.result<double>(0);
    const size_t centre = (static_cast<size_t>(s / 2) * s + s / 2) * 2;
    return spectrum.size() == 2 * norvbench::pixels(state) &&
           std::fabs(spectrum[centre] * static_cast<double>(norvbench::pixels(state)) - out.at<cv::Vec2d>(0, 0)[0]) <
               1e-3;
  });
  if (!right) return;
  if constexpr (kEveryCore)
    norvbench::besidePeerEveryCore(state, call, peer);
  else
    norvbench::besidePeer(state, call, peer);
}
NORVALIS_BESIDE_PEER(FftForward<BYTE>);
NORVALIS_BESIDE_PEER(FftForward<double>);
NORVALIS_EVERY_CORE(FftForward<BYTE, true>);

void FftInverse(benchmark::State& state) {
  const int32_t s = norvbench::side(state);
  const std::vector<double> image = norvbench::randomValues<double>(norvbench::pixels(state), 3);
  norvbench::ExportCall forward(FFT_LIBRARY, "_fftFkt", {norvbench::par(SHORT{0})});
  forward.input(image.data(), s, s);
  forward.output(zkDOUBLE);
  if (!norvbench::ready(state, forward, [] { return true; })) return;
  const std::vector<double> spectrum = forward.result<double>(0);
  norvbench::ExportCall call(FFT_LIBRARY, "_ifftFkt", {norvbench::par(SHORT{0})});
  call.input(spectrum.data(), s, s, 2);
  call.output(zkDOUBLE);
  const bool right = norvbench::ready(state, call, [&] {
    const std::vector<double> back = call.result<double>(0);
    for (size_t j = 0; j < back.size(); j += 97)
      if (std::fabs(back[j] - image[j]) > 1e-6) return false;
    return back.size() == image.size();
  });
  if (!right) return;
  const cv::Mat in = norvbench::cvImage(image, s);
  cv::Mat complex, out;
  cv::dft(in, complex, cv::DFT_COMPLEX_OUTPUT);
  norvbench::besidePeer(state, call, [&] { cv::dft(complex, out, cv::DFT_INVERSE | cv::DFT_REAL_OUTPUT | cv::DFT_SCALE); });
}
NORVALIS_BESIDE_PEER(FftInverse);

}  // namespace
#endif
