#pragma once
// The stream set-up of processors: which outputs are connected, and the input stream's name and
// user data handed to each connected output's stream (or to output pin 0's).
#include <array>
#include <cstddef>

#include "zkInterface.h"

namespace zk {

// Whether each of output pins 0 ... N-1 is connected.
template <size_t N>
std::array<bool, N> connectedOutputs() {
  std::array<bool, N> connected{};
  for (size_t k = 0; k < N; ++k) {
    zkInterface::zkSetPin(static_cast<LONG>(k));
    connected[k] = zkPin::zkGetOPinOccupied();
  }
  return connected;
}

// Gives the stream of every connected output pin the name and user data of input pin 0's
// stream; pin 0 is selected afterwards.
template <size_t N>
void passStreamMeta(const std::array<bool, N>& connected) {
  zkInterface::zkSetPin(0);
  zkMInfo meta;
  zkInfo::zkGetMetaInfo(&meta);
  for (size_t k = 0; k < N; ++k)
    if (connected[k]) {
      zkInterface::zkSetPin(static_cast<LONG>(k));
      zkInfo::zkSetMetaInfo(&meta);
    }
  zkInterface::zkSetPin(0);
}

// Gives output pin 0's stream the name and user data of input pin 0's stream; pin 0 is selected
// afterwards.
inline void passStreamMeta() { passStreamMeta(std::array<bool, 1>{true}); }

}  // namespace zk
