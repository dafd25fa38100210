// The mesh's text forms: the mesh, a node and a cell.
#include <iterator>
#include <ostream>
#include <string>
#include <type_traits>

#include "mesh.hpp"
#include "platform/c_numbers.h"

namespace gitterel {

namespace {

std::string address(const void* p) { return p != nullptr ? plat::formatC("%p", p) : "NULL"; }

std::string text(const std::string& s) { return s.empty() ? "NULL" : s; }

template <class T>
std::string num(T v) {
  if constexpr (std::is_floating_point_v<T>)
    return number_text(v);
  else
    return std::to_string(v);
}

template <class V>
const void* data_of(const V& v) {
  return v.empty() ? nullptr : static_cast<const void*>(v.data());
}

// "{a, b, \b\b}": each item followed by ", ", the last comma taken back by two backspaces.
template <class Items>
std::string list(const Items& items) {
  std::string s = "{";
  for (const auto& item : items) s += item + ", ";
  if (!items.empty()) s += "\b\b";
  return s + "}";
}

std::string values(const std::vector<float>& v) {
  if (v.empty()) return "NULL";
  std::vector<std::string> items;
  for (float x : v) items.push_back(num(x));
  return list(items);
}

}  // namespace

const void* Mesh::ref(int node) const {
  return node >= 0 && node < static_cast<int>(nodes_.size()) ? &nodes_[static_cast<size_t>(node)] : nullptr;
}

void Mesh::dump(std::ostream& out) const {
  static const char* const kFlagNames[] = {"points",      "only_x",    "twins",       "statistics",
                                           "weight_plane", "comments", "ref_vectors", "rce_radii",
                                           "byte_vectors", "class_ids"};
  std::vector<std::string> set;
  for (size_t bit = 0; bit < std::size(kFlagNames); ++bit)
    if ((flags_ & (1u << bit)) != 0) set.push_back(kFlagNames[bit]);
  const void* vectors = has_byte_vectors() ? data_of(byte_vectors_) : data_of(vectors_);
  out << "{\n   flags:" << list(set) << ",\n   pfile_name:" << text(pfile_name_)
      << ", wfile_name:" << text(wfile_name_) << ", cfile_name:" << text(cfile_name_)
      << ",\n   cur_plane:" << num(cur_plane_) << ",\n   nodes:" << address(data_of(nodes_))
      << ", vectors:" << address(vectors) << ", class_tbl:" << address(data_of(class_tbl_))
      << ",\n   min_vector:" << values(min_vector_) << ",\n   max_vector:" << values(max_vector_)
      << ",\n   plane_min:" << num(plane_min_) << ", plane_max:" << num(plane_max_)
      << ",\n   overall_min:" << num(overall_min_) << ", overall_max:" << num(overall_max_)
      << ",\n   vecnum:" << num(vecnum_) << ", ref_vecnum:" << num(ref_vecnum_) << ",\n   rows:" << num(rows_)
      << ", columns:" << num(columns_) << ", planes:" << num(planes_) << ",\n   n_class_tbl:" << num(n_class_tbl())
      << ", cfile_mode:" << num(cfile_mode_) << ", trav_mode:" << num(trav_mode_)
      << ",\n   base_node:" << address(ref(base_node_)) << ", top_node:" << address(ref(top_node_))
      << ", matrix:" << address(data_of(matrix_)) << ",\n   polygons:" << address(data_of(polygons_))
      << ", ref_polygons:" << address(data_of(ref_polygons_)) << ",\n   ij_window:" << ij_window_.text()
      << ",\n   xy_window:" << xy_window_.text() << ",\n   min_dist:" << num(min_dist_)
      << ", max_dist:" << num(max_dist_) << ",\n   mean_dist:" << num(mean_dist_)
      << ", deviaton:" << num(deviaton_) << "\n}";
}

void Mesh::dump(std::ostream& out, const MeshNode& node) const {
  const void* twins =
      node.twins >= 0 && node.twins < static_cast<int>(twin_lists_.size()) ? data_of(twin_lists_[static_cast<size_t>(node.twins)]) : nullptr;
  out << "{\n   x:" << num(node.x) << ", y:" << num(node.y) << ", weight:" << num(node.weight)
      << ", radius:" << num(node.radius) << ",\n   prev:" << address(ref(node.prev))
      << ", next:" << address(ref(node.next)) << ", twins:" << address(twins)
      << ",\n   comment:" << text(node.comment) << ", class_cmt:" << text(node.class_cmt)
      << ",\n   class_id:" << num(node.class_id) << ", reference:" << num(int{node.reference}) << "\n}";
}

void Mesh::dump(std::ostream& out, const MeshPolygon& cell) const {
  out << "{\n   center:" << address(ref(cell.center)) << ",\n   vertices:";
  if (cell.vertices.empty()) {
    out << "NULL";
  } else {
    out << "{\n      ";
    for (size_t k = 0; k < cell.vertices.size(); ++k) {
      const PolygonVertex& v = cell.vertices[k];
      out << (k > 0 ? ",\n      " : "") << "{x:" << num(v.x) << ", y:" << num(v.y)
          << ", neighbor:" << address(ref(v.neighbor)) << "}";
    }
    out << "\n   }";
  }
  out << ",\n   n_pts:" << num(cell.n_pts()) << "\n}";
}

}  // namespace gitterel
