// Every distance of the all-pairs search, in every instruction set, block shape and run of stored
// vectors, against the places of the nearest-neighbour search (which knn_test holds against a
// plain loop) with as many places as stored vectors; and the trainers' four-row distances against
// one row at a time.
#include "distance_lanes.hpp"

#include <cfloat>
#include <cstring>
#include <random>

#include "classifier_testing.h"
#include "double_distance.hpp"

namespace classifier::testing {
namespace {

template <class T>
std::vector<std::vector<T>> randomRows(size_t count, size_t n, std::mt19937& rng) {
  std::uniform_int_distribution<int> small(0, 12);
  std::uniform_real_distribution<double> wide(-1000, 1000);
  std::vector<std::vector<T>> rows(count, std::vector<T>(n));
  for (auto& row : rows)
    for (auto& e : row) {
      if constexpr (std::is_integral_v<T>)
        e = static_cast<T>(std::is_same_v<T, BYTE> ? small(rng) * 20 : small(rng) * 1000 - 6000);
      else
        e = static_cast<T>(wide(rng));
    }
  return rows;
}

template <class T>
std::vector<const T*> pointers(const std::vector<std::vector<T>>& rows) {
  std::vector<const T*> p;
  for (const auto& r : rows) p.push_back(r.data());
  return p;
}

template <class TB, class TS, FloatSquare Square>
void expectEveryPairOnceWithTheNeighbourSearchsBits() {
  std::mt19937 rng(11);
  constexpr size_t kStored = 67;  // past one run of stored vectors
  for (size_t n : {0u, 1u, 5u, 16u})
    for (size_t queries : {1u, 2u, 3u, 8u, 9u, 17u, 40u, 70u}) {
      const auto x = randomRows<TB>(queries, n, rng);
      const auto w = randomRows<TS>(kStored, n, rng);
      const auto xp = pointers(x);
      const auto wp = pointers(w);
      for (Metric metric : {Metric::SquaredEuclid, Metric::CityBlock})
        zk::testing::forEachTarget([&](const char* target) {
          SCOPED_TRACE("n " + std::to_string(n) + " queries " + std::to_string(queries) + " target " + target +
                       " metric " + std::to_string(static_cast<int>(metric)));
          std::vector<std::vector<double>> want(queries, std::vector<double>(kStored));
          nearestNeighbours<TB, TS, Square>(
              xp.data(), queries, wp.data(), kStored, n, metric, static_cast<int>(kStored), DBL_MAX, BeyondRange::LeaveEmpty,
              [&](size_t i, const Neighbour* places, int count) {
                for (int p = 0; p < count; ++p) want[i][static_cast<size_t>(places[p].position)] = places[p].distance;
              });
          std::vector<std::vector<double>> got(queries);
          size_t next = 0, blockFirst = 0;
          allDistances<TB, TS, Square>(
              xp.data(), queries, wp.data(), kStored, n, metric,
              [&](size_t lane, size_t j, double d) {
                auto& row = got[blockFirst + lane];
                ASSERT_EQ(row.size(), j) << "stored vectors in order, each once";
                row.push_back(d);
              },
              [&](size_t first, size_t count) {
                ASSERT_EQ(first, next);
                ASSERT_GE(count, 1u);
                ASSERT_LE(count, maxBlockLanes());
                next = first + count;
                blockFirst = next;
              });
          EXPECT_EQ(next, queries);
          for (size_t i = 0; i < queries; ++i) {
            ASSERT_EQ(got[i].size(), kStored) << i;
            EXPECT_EQ(std::memcmp(got[i].data(), want[i].data(), kStored * sizeof(double)), 0) << i;
          }
        });
    }
}

TEST(DistanceLanesTest, EveryPairComesOnceWithTheBitsOfTheNeighbourSearch) {
  expectEveryPairOnceWithTheNeighbourSearchsBits<double, double, FloatSquare::InFloat>();
  expectEveryPairOnceWithTheNeighbourSearchsBits<float, float, FloatSquare::InFloat>();
  expectEveryPairOnceWithTheNeighbourSearchsBits<BYTE, BYTE, FloatSquare::InFloat>();
  expectEveryPairOnceWithTheNeighbourSearchsBits<LONG, float, FloatSquare::InFloat>();
  expectEveryPairOnceWithTheNeighbourSearchsBits<float, double, FloatSquare::InFloat>();
  expectEveryPairOnceWithTheNeighbourSearchsBits<BYTE, LONG, FloatSquare::InFloat>();
}

TEST(DistanceLanesTest, TheTrainersFourRowDistancesAreEachRowsOwnSum) {
  std::mt19937 rng(5);
  for (size_t n : {0u, 1u, 7u})
    for (size_t count = 0; count <= 9; ++count) {
      const auto x = randomRows<float>(1, n, rng);
      const auto rows = randomRows<double>(count, n, rng);
      const auto rp = pointers(rows);
      for (Metric metric : {Metric::SquaredEuclid, Metric::CityBlock}) {
        std::vector<double> got(count);
        doubleDistances(metric, x[0].data(), rp.data(), count, n, got.data());
        for (size_t r = 0; r < count; ++r) {
          double sum = 0;
          for (size_t e = 0; e < n; ++e) {
            const double d = rows[r][e] - static_cast<double>(x[0][e]);
            sum += metric == Metric::SquaredEuclid ? d * d : std::fabs(d);
          }
          EXPECT_EQ(got[r], sum) << n << " " << count << " " << r;
        }
      }
    }
}

}  // namespace
}  // namespace classifier::testing
