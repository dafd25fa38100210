#pragma once
// "LBG-Clustering": a code book of n vectors for N feature vectors of L values, in the manner of
// LBG vector quantisation, with a protocol trace of every step.
//
//   start    CodeBookType 0: component (d, v) = rand x |max_d - min_d| x (0.2 / 32767) +
//            (max_d + min_d) x 0.5, v outer and d inner, each followed by its "kbv" line; 1: vector
//            v is input vector v (0 for v from N on); any other value: all 0, no lines.
//   each of the Iterations iterations ("Iteration t"):
//     assign   every sample to its nearest vector (Euclidean, or city block for a DistanceType
//              other than 0; of equally near vectors the lowest index; a sample whose distances
//              are all NaN joins no cell);
//     rank     the three cells with the most members, by count, of equal counts the lower index
//              first; a cell without members never enters, and a place no cell took keeps the
//              cell it named in the iteration before (cell 0 before the first);
//     update   every cell with members becomes their mean, every other 0;
//     re-seed  three passes, with the first, second and third ranked cell as donor and
//              f = 0.1 / 32767, 0.1 / 32767, 0.02 / 32767: the first cell without members not yet
//              re-seeded in this iteration becomes, dimension by dimension, rand x |max_d - min_d| x
//              f + the donor's component, and the donor then rand x |max_d - min_d| x f + its own
//              component; a pass that finds no such cell does nothing;
//     cost     Kfkt: over d, then cells, then their members in order, the sum of squared (city
//              block: absolute) differences to the cell's vector after re-seeding; for Euclidean
//              the running sum is replaced by its square root at the end of each dimension
//              (formed without squares where they pass the double range).
//              Written as "Kfkt = <value> " and nowhere else.
// rand is the old run time's generator (platform/crtrand.h), never seeded here: each run
// continues its sequence.
//
// Protocol lines, numbers in the C form with six decimals:
//   "schalter <type> abstandsschalter <distance>; N <N>, n <n>, s <limit>, l <iterations> length <L>\n"
//   "ve <d>: minda <min_d> , maxda <max_d>\n"    per dimension, after the samples are read
//   "kbv[<d>][<v>] = <value> \n"                 per start component, and per output element
//   "Iteration <t>\n", "Kfkt = <value> \n"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zkPinDispatch.h"

namespace klusterin {

// Input and output BYTE, LONG, float or double; the input is read first.
using LbgPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The most values of a code book (vectors times their length, a length of 0 counted as 1) and
// the most iterations a call accepts.
inline constexpr int32_t kMaxCodeBookValues = 65536;
inline constexpr int32_t kMaxIterations = 100000;

struct LbgSettings {
  int32_t codeBookType = 0;
  int32_t count = 1;  // n
  double limitCostFkt = 1.0;
  int32_t iterations = 1;
  int32_t distanceType = 0;
};

using Protocol = std::function<void(const std::string&)>;

std::string headerLine(const LbgSettings& s, int32_t samples, int32_t length);
std::string codeBookLine(int32_t d, int32_t v, double value);

// out[v] = the square root of the sum over d, in order, of (sample[d] - book[d n + v])^2 (euclid),
// or the sum of |sample[d] - book[d n + v]|, for the n code-book vectors of a book held dimension
// by dimension. A Euclidean distance whose squares pass the double range or underflow is the
// same root formed without them (lbg_distances.cpp). Returns false when a distance is infinite,
// as one beyond the double range is (samples at 1.7e308 and -1.7e308 lie 3.4e308 apart), or a
// city-block distance is not a number: the distances then no longer tell the nearest vector, and
// wideDistances does.
bool distances(bool euclid, const double* sample, const double* book, size_t length, size_t n, double* out);
// The same distances in long double, each difference formed in it, so that they compare by their
// true size at the ends of the double range: the Euclidean ones as their sums of squares, which
// keep the roots' order.
void wideDistances(bool euclid, const double* sample, const double* book, size_t length, size_t n, long double* out);

// Runs the clustering on `samples` (N vectors of L values, vector by vector) and returns the code
// book, n vectors of L values, vector by vector. Writes every line after the header through
// `protocol`, the output lines excepted. s.count must be at least 1.
std::vector<double> lbgCodeBook(const LbgSettings& s, const std::vector<double>& samples, int32_t sampleCount,
                                int32_t length, const Protocol& protocol);

}  // namespace klusterin
