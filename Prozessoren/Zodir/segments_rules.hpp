#pragma once
// Where the instances of "Strecken Detektion" differ beyond their element types. Each instance
// streckendet<TZodir,TGrad,TOrig,TOut> takes its rules from segmentFamily<...>(); the one body and
// the one walk take them as template parameters. By the types of Houghdaten / gradient:
//
//   double / double (not all four double)  NaN magnitudes neither support nor miss; the end row
//                                          set at the last column is held in the picture
//   double / double, all four double       NaN magnitudes support
//   double / long, double / byte           -
//   long / double                          NaN magnitudes support
//   long / long                            original picture: at least as large for the lines
//   long / byte                            original picture: compared with a gradient or for
//                                          the lines only
//   byte / double, with a byte original,   as long / byte; NaN magnitudes support
//     or a long original and byte output
//   byte / double, the others              NaN magnitudes support
//   byte / long (but double original and   -
//     double output)
//   byte / byte, and byte / long with      original picture: at least as large for the lines
//     double original and double output
//
// Otherwise the original picture must have the picture's size whenever it is connected. Every
// family keeps the end of a closed segment (segments_walk.hpp).
#include <cstdint>
#include <type_traits>

#include "Korvund.h"

namespace zodir {

// The rules of the segment walk (segments_walk.hpp).
struct WalkRules {
  // A double magnitude that is NaN supports the line and never counts as a miss; otherwise it
  // does neither. Integer gradients have no NaN.
  bool nanIsHit = true;
  // The end row set at the last column is held within the picture's rows (not for the
  // horizontal walk).
  bool clampLastRow = false;
};

// How the original picture's size is compared with the picture the Zodir data describe.
enum class OrigSizeCheck {
  Exact,                     // always, when the original picture is connected
  ExactWithGradientOrLines,  // with the gradient connected, or for whichout 0
  AtLeastWithoutGradient,    // exactly with the gradient connected; at least as large for
                             // whichout 0 without it (only its top-left part is read)
};

struct SegmentFamilyRules {
  WalkRules walk;
  OrigSizeCheck origCheck = OrigSizeCheck::Exact;
};

template <class TZodir, class TGrad, class TOrig, class TOut>
constexpr SegmentFamilyRules segmentFamily() {
  constexpr bool gradDouble = std::is_same_v<TGrad, double>;
  // Integer gradients carry no NaN: one canonical setting keeps the walk's instances few.
  constexpr auto walk = [](bool nanIsHit, bool clamp) { return WalkRules{nanIsHit || !gradDouble, clamp}; };
  if constexpr (std::is_same_v<TZodir, double>) {
    if constexpr (gradDouble && !(std::is_same_v<TOrig, double> && std::is_same_v<TOut, double>))
      return {walk(false, true), OrigSizeCheck::Exact};
    else
      return {walk(true, false), OrigSizeCheck::Exact};
  } else if constexpr (std::is_same_v<TZodir, LONG>) {
    if constexpr (std::is_same_v<TGrad, LONG>) return {walk(true, false), OrigSizeCheck::AtLeastWithoutGradient};
    if constexpr (std::is_same_v<TGrad, BYTE>)
      return {walk(true, false), OrigSizeCheck::ExactWithGradientOrLines};
    return {walk(true, false), OrigSizeCheck::Exact};
  } else {
    if constexpr (std::is_same_v<TGrad, BYTE> ||
                  (std::is_same_v<TGrad, LONG> && std::is_same_v<TOrig, double> && std::is_same_v<TOut, double>))
      return {walk(true, false), OrigSizeCheck::AtLeastWithoutGradient};
    if constexpr (gradDouble &&
                  (std::is_same_v<TOrig, BYTE> || (std::is_same_v<TOrig, LONG> && std::is_same_v<TOut, BYTE>)))
      return {walk(true, false), OrigSizeCheck::ExactWithGradientOrLines};
    return {walk(true, false), OrigSizeCheck::Exact};
  }
}

}  // namespace zodir
