#pragma once
// The inputs of the recalls that classify against stored samples ("PNN (R)", "RNN (R)"): feature
// vectors on input 1 and a SampleWeights stream (weights.hpp) on input 2, read in place.
#include <functional>
#include <vector>

#include "input_vectors.hpp"
#include "weights.hpp"
#include "zkOutputFrame.h"

namespace classifier {

template <class TBild, class TW>
struct RecallInputs {
  LONG n = 0;                          // the element count of feature vector 0
  std::vector<const TBild*> features;  // each read as n elements
  SampleWeights<TW> stored;            // each n + 1 elements
  std::vector<TW> labels;              // element n of each stored sample

  size_t width() const { return static_cast<size_t>(n); }
};

// Whether the feature stream's name and user data reach output 1's stream before or after the
// parameters are read ("PNN (R)" names its stream first, "RNN (R)" reads first).
enum class StreamMeta { BeforeParams, AfterParams };

// In this order: the feature count, taken before the kernel's length checks (which give a stream
// without objects an empty first one, so that no feature vector is made up); the kernel's length
// checks of input 1 and of input 2, each on its own; readParams() and the feature stream's name
// and user data handed to output 1's stream, in the order `meta` gives; n; the stored samples, object 0 of exactly n + 1 elements
// and the others of at least n + 1; the feature vectors, each of at least n elements. A stored or
// feature vector that does not fit ends the call with
// "Die Größen der Stichprobenelemente passen nicht zueinander." (also for input 2 without objects).
template <class TBild, class TW>
RecallInputs<TBild, TW> readRecallInputs(StreamMeta meta, const std::function<void()>& readParams) {
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareMLength(1, -1);
  if (meta == StreamMeta::BeforeParams) zk::passStreamMeta();
  readParams();
  if (meta == StreamMeta::AfterParams) zk::passStreamMeta();

  RecallInputs<TBild, TW> in;
  zkInterface::zkSetMatrix(0);
  in.n = zkInterface::zkGetVecLength();
  in.stored = readSampleWeights<TW>(1, in.n);
  in.labels.resize(in.stored.samples.size());
  for (size_t j = 0; j < in.labels.size(); ++j) in.labels[j] = in.stored.label(j);
  in.features = inputVectors<TBild>(0, count, in.n, kSizesDiffer);
  return in;
}

}  // namespace classifier
