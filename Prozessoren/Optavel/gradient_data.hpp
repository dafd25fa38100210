#pragma once
// The stream layout "Gradientendaten": the magnitude/phase form that "Gradienten" writes (its
// parameter "xyGradient" not 0) and that "DirHisto", the line-vote transform and the line-segment
// detection read. This header is the one description of it; readers include it.
//
// One matrix per grey-value input image, with the image's x (columns) and y (rows) and 2 planes;
// a row holds x pixels of two elements, plane 0 first (element c x 2 + p of row r). Element type:
// that of the producing output pin (BYTE, LONG, float or double).
//
//   plane 0  magnitude   m = sqrt(a^2 + b^2), scaled to m / mmax x 255 with mmax the largest m
//                        of the matrix: 0 to 255. Filled at every pixel, whatever the threshold.
//   plane 1  direction   d = (atan2(a, b) + pi) / pi x 90 with pi taken as 3.14159265359
//                        (kGradientPi), computed only where m is greater than the threshold and
//                        written only where 1 <= d <= 180; 0 everywhere else.
//
// a is the horizontal response (positive where the image gets darker to the right) and b the
// vertical one (positive where it gets darker towards higher row numbers). One unit of d is two
// degrees: a reader doubles d for the direction in degrees, 0 to 360. A vertical edge bright on
// its left gives codes near 135, bright on its right near 45; a horizontal edge bright above near
// 90, bright below near 180 (or, for the same direction, just above 0, which is written as 0).
// Because kGradientPi is slightly larger than pi, a code that would be a whole number lies just
// below it: integer element types show 134 and 179 for perfect vertical and horizontal edges.
// Pixels where no gradient was computed (near the border) have magnitude 0 and direction 0.
namespace optavel {

inline constexpr int kMagnitudePlane = 0;
inline constexpr int kDirectionPlane = 1;
inline constexpr int kGradientPlanes = 2;

// The value of pi in the direction code.
inline constexpr double kGradientPi = 3.14159265359;
// Direction codes that are written; others become 0.
inline constexpr double kDirectionMin = 1.0;
inline constexpr double kDirectionMax = 180.0;

}  // namespace optavel
