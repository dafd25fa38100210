#pragma once
// The parameters of "Post Classifier", which the main program's editor "PostClass" edits:
//   0 "All"     long  tiles that all carry one class: 1 that class, any other value ClassA
//   1 "ClassA"  long  the class given then when All is not 1
//   2 "Diff"    long  tiles that disagree: 0 the most frequent class, 1 the least frequent
//                     class, 2 ClassD
//   3 "ClassD"  long  the class given then when Diff is 2
#include <cstdint>

namespace classifier {

class PostClassParams {
 public:
  int32_t All = 1;
  int32_t ClassA = 0;
  int32_t Diff = 1;
  int32_t ClassD = 0;

  // All four from the 32-bit value words of their VARIANTs, whatever their type tags; then a Diff
  // outside 0 .. 2 is refused with zkProcEx "Der Parameter "Diff" muss 0, 1 oder 2 sein (ist <Diff>)."
  // (disagreeing tiles would have no rule). A missing parameter passes the kernel's
  // "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
};

}  // namespace classifier
