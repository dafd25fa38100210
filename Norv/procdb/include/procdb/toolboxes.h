#pragma once
// The tool boxes: the processors of the catalogue arranged in a tree of named groups, following
// each processor's Toolbox path (levels separated by backslashes, e.g.
// "Bildverarbeitung\Segmentierung\"). Groups appear in the order in which the first processor
// naming them is added; names compare without regard to case and keep the spelling of the
// first processor. A path without any group name (empty, or only backslashes) places the
// processor nowhere; it stays in the catalogue. Empty levels inside a path are skipped.
//
// Errors: a position, name or path that does not exist raises error 9; a second group of the
// same name at one level raises error 457.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "procdb/catalogue.h"
#include "procdb/keyed_list.h"

namespace procdb {

class zkToolBoxes;

// One group.
class zkToolBox {
 public:
  zkToolBox();
  std::string Name;
  // The processors placed directly in this group, each once, in the order added; the entries
  // are the catalogue's own descriptions.
  std::shared_ptr<zkProcessors> Processors;
  std::shared_ptr<zkToolBoxes> ToolBoxes;  // the sub-groups

  // True when every sub-group and every processor of the group is hidden (so also for a group
  // with neither).
  bool IsUnVisible() const;
  // True when any processor anywhere below the group is hidden.
  bool IsUnVisibleSubItems() const;
};

// The groups of one level; the database holds the root level. Own it through std::shared_ptr:
// ItemByPath hands out a root group that refers to this collection.
class zkToolBoxes : public std::enable_shared_from_this<zkToolBoxes> {
 public:
  // Places every processor of the catalogue, in order; processors already placed stay once.
  void AddFromProcessorDataBase(const zkProcessors& catalogue);
  // Places the processor and returns its group; null when its path names no group.
  std::shared_ptr<zkToolBox> AddProc(const std::shared_ptr<zkProcessor>& processor);
  std::shared_ptr<zkToolBox> AddToolBox(const std::string& name);
  bool Exists(std::string_view name) const;
  // The group at the end of the path (one leading and one trailing backslash ignored); for a
  // path without levels a new root group with an empty name whose ToolBoxes is this collection.
  std::shared_ptr<zkToolBox> ItemByPath(std::string_view path);

  const std::shared_ptr<zkToolBox>& Item(int32_t position) const { return items_.Item(position); }
  const std::shared_ptr<zkToolBox>& Item(std::string_view name) const { return items_.Item(name); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view name) { items_.Remove(name); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  KeyedList<zkToolBox, &zkToolBox::Name> items_{"zkToolBoxes"};
};

// The group names of a tool-box path, in order.
std::vector<std::string> ToolboxLevels(std::string_view path);

}  // namespace procdb
