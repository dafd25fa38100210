#pragma once
// What the compute exports of this library share on the kernel side: the walk over the matrices
// of input pin 0 and the records of their output matrices.

#include "zkEx.h"
#include "zkInterface.h"
#include "zkRefuseOutput.h"

namespace fftlib {

// An image refused after its output matrix is sized leaves that matrix zeroed.
using zk::refuseOutput;

// For every matrix i of input pin 0, in order: selects pin 0 and matrix i, hands the input
// stream's name and user data to the stream of output pin 0, reads the matrix's information and
// calls f(info) with pin 0 and matrix i still current.
template <class F>
void forEachInputMatrix(F&& f) {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG n = zkInterface::zkGetMCount();
  for (LONG i = 0; i < n; ++i) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(i);
    zkMInfo info;
    zkInfo::zkGetMetaInfo(&info);
    zkInfo::zkSetMetaInfo(&info);
    zkInfo::zkGetMInfo(&info);
    f(info);
  }
}

// The record of an output matrix of the given sizes made from the matrix `from`: its name and
// user data.
inline zkMInfo outputInfo(const zkMInfo& from, LONG x, LONG y, LONG planes) {
  zkMInfo info;
  from.CopyName(&info);
  from.CopyUserDef(&info);
  info.x = x;
  info.y = y;
  info.planes = planes;
  return info;
}

}  // namespace fftlib
