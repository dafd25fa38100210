#pragma once
// The seven parameters of "Lokale Adaption", by index and type code:
//   0 Method       (2)  0 divide by the local average and stretch to 0..255; 1 subtract it and add
//                       the plane's mean; 2 as 1, then the background (at most 1.1 x the mean) 0
//   1 BoxSize      (2)  half width r of the box: the box is 2r + 1 pixels wide and high
//   2 AverageType  (2)  0 box, 1 Gauss
//   3 Sigma        (3)  standard deviation of the Gauss average, in pixels
//   4 ShowAverage  (2)  non-zero: the output is the local average itself
//   5 Anisotropic  (2)  non-zero: the box average stops at steps above AiThreshold
//   6 AiThreshold  (4)  the largest step the edge-stopping box average still crosses
// Read by the compute export and the dialog.
#include <cstdint>
#include <string>

namespace adaption {

class AdaptionParams {
 public:
  int32_t Method = 0;
  int32_t BoxSize = 5;
  int32_t AverageType = 0;
  float Sigma = 0.1f;
  int32_t ShowAverage = 0;
  int32_t Anisotropic = 0;
  double AiThreshold = 128;

  // Reads the seven through the typed forms (int for 0, 1, 2, 4 and 5, float for 3, double for
  // 6): a parameter missing or of another type code passes the kernel's exception on.
  void zkGetParams();
  // Writes the seven in index order through the same typed forms.
  void zkSetParams() const;

  // The note that refuses a run, "" when none, in this order: a negative BoxSize for the box
  // average ("Die Boxgröße darf nicht negativ sein (BoxSize = <n>)."); a Sigma that is not a
  // finite number above 0 for the Gauss average ("Sigma muss eine Zahl größer als 0 sein
  // (angegeben: <sigma>)."); a NaN AiThreshold for the edge-stopping box average, which no step
  // would pass ("Der Parameter "AiThreshold" muss eine Zahl sein (angegeben: nan)."; the
  // infinities are bounds: every step, or none).
  std::string refusal() const;
  // One warning each for an AverageType other than 0 and 1 (the local average is 0 everywhere)
  // and, where the output is not the average itself, a Method outside 0 .. 2 (the output is 0
  // everywhere): the run goes on so, as those values give.
  void warnUnchosen() const;
};

}  // namespace adaption
