#pragma once
// The trained data on the pins named "Weights".
//
// ClassMeanWeights ("EAK (L)" for "EAK (R)"): C objects of n elements, object k the mean
// feature vector of class k + 1 (an object for every class number 1 .. C), each named
// "Weights-Vector" without user data; the stream carries the feature stream's name and user data.
//
// SampleWeights ("kNN (L)" and "PNN (L)" for "kNN (R)", and the other neighbour classifiers):
// one object per training sample, in sample order, of n + 1 elements: the n features, then the
// class label; each object carries the name and user data of its sample's class object, the
// stream those of the feature stream. The trainers of this library write one row of n + 1
// elements or one pixel of n + 1 planes; readers take only the element count, since the elements
// lie in the same order.
#include <vector>

#include "input_vectors.hpp"
#include "zkInterface.h"

namespace classifier {

// The record of a ClassMeanWeights object of n elements: x n, y 1, planes 1, "Weights-Vector".
inline zkMInfo classMeanRecord(LONG n) {
  zkMInfo record;
  record.x = n;
  record.y = 1;
  record.planes = 1;
  record.zkSetName("Weights-Vector");
  return record;
}

// The record of a SampleWeights object of n features as a row: x n + 1, y 1, planes 1.
inline zkMInfo sampleRecord(LONG n) {
  zkMInfo record;
  record.x = n + 1;
  record.y = 1;
  record.planes = 1;
  return record;
}

// The record of a SampleWeights object of n features as one pixel: x 1, y 1, planes n + 1, no
// name and no user data (the objects "RNN (L)" and "LVQ3 (L)" write).
inline zkMInfo samplePixelRecord(LONG n) {
  zkMInfo record;
  record.x = 1;
  record.y = 1;
  record.planes = n + 1;
  return record;
}

// The stored samples of a SampleWeights stream, read in place.
template <class TW>
struct SampleWeights {
  std::vector<const TW*> samples;  // each n + 1 elements
  LONG features = 0;               // n

  TW label(size_t j) const { return samples[j][features]; }
};

// Reads the SampleWeights stream on input pin `pin` for feature vectors of n elements. Its
// object 0 must hold n + 1 elements, else zkProcEx kSizesDiffer ("Die Größen der
// Stichprobenelemente passen nicht zueinander."), also for a stream without objects; every other
// object must hold at least n + 1, refused with the same text.
template <class TW>
SampleWeights<TW> readSampleWeights(LONG pin, LONG n) {
  zkInterface::zkSetPin(pin);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  if (zkInterface::zkGetVecLength() - 1 != n) throw new zkProcEx("%s", kSizesDiffer);
  SampleWeights<TW> weights;
  weights.features = n;
  weights.samples = inputVectors<TW>(pin, count, n + 1, kSizesDiffer);
  return weights;
}

}  // namespace classifier
