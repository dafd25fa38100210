#pragma once
// Where the instances of "Strecken Detektion" differ beyond their element types. Each instance
// streckendet<TZodir,TGrad,TOrig,TOut> takes its rules from segmentFamily<...>(); the one body
// takes them as template parameters. By the types of Houghdaten / gradient, the original
// picture's size is compared
//
//   long / long; byte / byte; byte / long       exactly with a gradient, at least as large for
//     with double original and double output    the lines without one
//   long / byte; byte / double with a byte      with a gradient or for the lines only
//     original, or a long original and byte
//     output
//   all others                                  whenever the original picture is connected
#include <cstdint>
#include <type_traits>

#include "Korvund.h"

namespace zodir {

// How the original picture's size is compared with the picture the Zodir data describe.
enum class OrigSizeCheck {
  Exact,                     // always, when the original picture is connected
  ExactWithGradientOrLines,  // with the gradient connected, or for whichout 0
  AtLeastWithoutGradient,    // exactly with the gradient connected; at least as large for
                             // whichout 0 without it (only its top-left part is read)
};

struct SegmentFamilyRules {
  OrigSizeCheck origCheck = OrigSizeCheck::Exact;
};

template <class TZodir, class TGrad, class TOrig, class TOut>
constexpr SegmentFamilyRules segmentFamily() {
  constexpr bool gradDouble = std::is_same_v<TGrad, double>;
  if constexpr (std::is_same_v<TZodir, double>) {
    return {OrigSizeCheck::Exact};
  } else if constexpr (std::is_same_v<TZodir, LONG>) {
    if constexpr (std::is_same_v<TGrad, LONG>) return {OrigSizeCheck::AtLeastWithoutGradient};
    if constexpr (std::is_same_v<TGrad, BYTE>) return {OrigSizeCheck::ExactWithGradientOrLines};
    return {OrigSizeCheck::Exact};
  } else {
    if constexpr (std::is_same_v<TGrad, BYTE> ||
                  (std::is_same_v<TGrad, LONG> && std::is_same_v<TOrig, double> && std::is_same_v<TOut, double>))
      return {OrigSizeCheck::AtLeastWithoutGradient};
    if constexpr (gradDouble &&
                  (std::is_same_v<TOrig, BYTE> || (std::is_same_v<TOrig, LONG> && std::is_same_v<TOut, BYTE>)))
      return {OrigSizeCheck::ExactWithGradientOrLines};
    return {OrigSizeCheck::Exact};
  }
}

}  // namespace zodir
