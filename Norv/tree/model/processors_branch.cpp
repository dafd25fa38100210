// The processors branch: tool boxes and processors of the catalogue, filled level by level, and
// the rows of the processor list.
#include "platform/automation_error.h"
#include "platform/paths.h"
#include "procdb/catalogue.h"
#include "procdb/toolboxes.h"
#include "tree/project_tree.h"

namespace tree {

namespace {

bool hasContent(const procdb::zkToolBox& box) {
  return box.ToolBoxes->Count() > 0 || box.Processors->Count() > 0;
}

}  // namespace

TreeNode* ProjectTree::AddSortedNode(TreeNode* parent, const std::string& text, bool folder) {
  // Tool boxes first, then processors, each in the order of names for people.
  const auto before = [&](const TreeNode* child) { return plat::collate(child->Text, text) < 0; };
  int32_t row = 0;
  const int32_t n = parent->ChildCount();
  if (folder) {
    while (row < n && IsFolderNode(parent->Child(row)) && before(parent->Child(row))) ++row;
  } else {
    while (row < n && (IsFolderNode(parent->Child(row)) || before(parent->Child(row)))) ++row;
  }
  return addNode(parent, row, text, kImgNone);
}

void ProjectTree::FillToolBox(TreeNode* node) {
  if (!node->HasPlaceholder()) return;
  removeNode(node->FirstChild());
  if (!toolBoxes_) return;
  const std::shared_ptr<procdb::zkToolBox> box = toolBoxes_->ItemByPath(node->Tag);
  if (!hasContent(*box)) return;
  for (const auto& sub : *box->ToolBoxes) {
    TreeNode* added = AddSortedNode(node, sub->Name, true);
    added->Tag = node->Tag + sub->Name + "\\";
    setImage(added, kImgToolBoxClosed);
    if (hasContent(*sub)) addPlaceholder(added, kImgNone);
  }
  for (const auto& processor : *box->Processors) {
    TreeNode* added = AddSortedNode(node, processor->Caption, false);
    added->Tag = processor->FunID;
    setImage(added, kImgProcessor);
  }
}

std::vector<ProcessorRow> ProjectTree::ProcessorListRows() const {
  std::vector<ProcessorRow> rows;
  if (!processors_) return rows;
  for (int32_t i = 1; i <= processors_->Count(); ++i) {
    const auto p = processors_->Item(i);
    std::string box = p->Toolbox;
    if (!box.empty()) box.pop_back();
    rows.push_back({p->FunID, p->Caption, box});
  }
  return rows;
}

}  // namespace tree
