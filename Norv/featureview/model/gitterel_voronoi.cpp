// The geometry library's vbVoronoi behind VoronoiPort: the points go over in the library's record
// array with a cell array each, and their cells come back into the points.
#include <algorithm>
#include <stdexcept>

#include "Gitterel.h"
#include "SafeArray.h"
#include "featureview/host_ports.h"
#include "featureview/watch_model.h"
#include "platform/dynlib.h"

namespace featureview {

namespace {

constexpr const char* kLibrary = "Gitterel.dll";
using VoronoiFn = LONG (*)(SAFEARRAY**);
using ErrorFn = const char* (*)();

// The record array with one empty cell array per point; destroyed with everything it holds.
class RecordArray {
 public:
  explicit RecordArray(const std::vector<WatchPoint>& points) {
    SafeArray::CreateS(&array_, static_cast<unsigned>(points.size()), sizeof(::WatchPoint));
    for (size_t i = 1; i < points.size(); ++i) {
      ::WatchPoint& r = at(i);
      r.X = points[i].X;
      r.Y = points[i].Y;
      SafeArray::CreateS(&r.Cell, 0, sizeof(::CellVertex));
    }
  }
  ~RecordArray() {
    if (!array_) return;
    for (uint32_t i = 0; i < array_->rgsabound[0].cElements; ++i)
      if (at(i).Cell) SafeArray::Destroy(at(i).Cell);
    SafeArray::Destroy(array_);
  }
  RecordArray(const RecordArray&) = delete;
  RecordArray& operator=(const RecordArray&) = delete;

  ::WatchPoint& at(size_t i) { return static_cast<::WatchPoint*>(array_->pvData)[i]; }
  SAFEARRAY** ref() { return &array_; }

 private:
  SAFEARRAY* array_ = nullptr;
};

}  // namespace

GitterelVoronoi::~GitterelVoronoi() {
  if (module_) plat::FreeLibrary(module_);
}

bool GitterelVoronoi::load() {
  if (entry_) return true;
  if (!module_) module_ = plat::LoadLibrary(kLibrary);
  if (!module_) return false;
  entry_ = plat::GetProcAddress(module_, "vbVoronoi");
  errorEntry_ = plat::GetProcAddress(module_, "vbVoronoiError");
  return entry_ != nullptr;
}

bool GitterelVoronoi::Available() { return !plat::resolveLibraryPath(kLibrary).empty(); }

void GitterelVoronoi::Compute(std::vector<WatchPoint>& points) {
  if (!load()) throw std::runtime_error("Gitterel: " + plat::lastLoadError());
  if (points.size() < 2) return;
  RecordArray records(points);
  if (reinterpret_cast<VoronoiFn>(entry_)(records.ref()) != -1) {
    const char* why = errorEntry_ ? reinterpret_cast<ErrorFn>(errorEntry_)() : nullptr;
    throw std::runtime_error(why && *why ? why : "vbVoronoi");
  }
  for (size_t i = 1; i < points.size(); ++i) {
    const SAFEARRAY* cell = records.at(i).Cell;
    const uint32_t n = cell->rgsabound[0].cElements;
    const auto* corners = static_cast<const ::CellVertex*>(cell->pvData);
    std::vector<CellVertex>& out = points[i].Cell;
    out.assign(std::max<uint32_t>(n, 1), CellVertex{});
    for (uint32_t j = 1; j < n; ++j)
      out[j] = CellVertex{corners[j].X, corners[j].Y, corners[j].NeighbourX, corners[j].NeighbourY, corners[j].Neighbour};
  }
}

}  // namespace featureview
