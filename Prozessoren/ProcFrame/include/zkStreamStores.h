#pragma once
// When a kernel stores its outputs past the caches (streaming stores): only in calls that move
// more data than the last-level cache holds, where the outputs would be evicted before anyone
// reads them again and the ordinary store's read of each output line before writing it only
// costs memory traffic. Smaller calls keep their outputs in the cache for the next processor.
#include <cstddef>

namespace zk {

// The bytes read and written by one call from which its outputs are streamed.
inline constexpr size_t kStreamBytes = size_t{32} << 20;

// Whether a call that reads and writes `bytes` in all streams its outputs.
constexpr bool streamsOutputs(size_t bytes) { return bytes >= kStreamBytes; }

}  // namespace zk
