#include "procdb/toolboxes.h"

#include "platform/paths.h"

namespace procdb {

std::vector<std::string> ToolboxLevels(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  std::vector<std::string> levels;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) levels.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return levels;
}

zkToolBox::zkToolBox()
    : Processors(std::make_shared<zkProcessors>()), ToolBoxes(std::make_shared<zkToolBoxes>()) {}

bool zkToolBox::IsUnVisible() const {
  for (const auto& group : *ToolBoxes)
    if (!group->IsUnVisible()) return false;
  for (const auto& p : *Processors)
    if (p->IsUnVisible == 0) return false;
  return true;
}

bool zkToolBox::IsUnVisibleSubItems() const {
  for (const auto& group : *ToolBoxes)
    if (group->IsUnVisibleSubItems()) return true;
  for (const auto& p : *Processors)
    if (p->IsUnVisible != 0) return true;
  return false;
}

bool zkToolBoxes::Exists(std::string_view name) const { return items_.Contains(name); }

std::shared_ptr<zkToolBox> zkToolBoxes::AddToolBox(const std::string& name) {
  auto group = std::make_shared<zkToolBox>();
  group->Name = name;
  return items_.Append(std::move(group));
}

void zkToolBoxes::AddFromProcessorDataBase(const zkProcessors& catalogue) {
  for (const auto& p : catalogue) AddProc(p);
}

std::shared_ptr<zkToolBox> zkToolBoxes::AddProc(const std::shared_ptr<zkProcessor>& processor) {
  zkToolBoxes* level = this;
  std::shared_ptr<zkToolBox> group;
  for (const std::string& name : ToolboxLevels(processor->Toolbox)) {
    group = level->Exists(name) ? level->Item(name) : level->AddToolBox(name);
    level = group->ToolBoxes.get();
  }
  if (group) group->Processors->AddAsObj(processor);
  return group;
}

std::shared_ptr<zkToolBox> zkToolBoxes::ItemByPath(std::string_view path) {
  const std::vector<std::string> levels = ToolboxLevels(path);
  if (levels.empty()) {
    auto root = std::make_shared<zkToolBox>();
    root->ToolBoxes = shared_from_this();
    return root;
  }
  zkToolBoxes* level = this;
  std::shared_ptr<zkToolBox> group;
  for (const std::string& name : levels) {
    group = level->Item(name);
    level = group->ToolBoxes.get();
  }
  return group;
}

}  // namespace procdb
