// The processors branch: tool boxes and processors of the catalogue, filled level by level, and
// the rows of the processor list.
#include "platform/automation_error.h"
#include "procdb/catalogue.h"
#include "procdb/toolboxes.h"
#include "tree/project_tree.h"

namespace tree {

namespace {

// Lower case for the sort: ASCII letters and the upper-case letters of Latin-1 in UTF-8.
std::string lower(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const auto d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 32);
      ++i;
    }
  }
  return out;
}

bool hasContent(const procdb::zkToolBox& box) {
  return box.ToolBoxes->Count() > 0 || box.Processors->Count() > 0;
}

}  // namespace

TreeNode* ProjectTree::AddSortedNode(TreeNode* parent, const std::string& text, bool folder) {
  const std::string t = lower(text);
  int32_t row = 0;
  const int32_t n = parent->ChildCount();
  if (folder) {
    while (row < n && IsFolderNode(parent->Child(row)) && t > lower(parent->Child(row)->Text)) ++row;
  } else {
    while (row < n && (IsFolderNode(parent->Child(row)) || lower(parent->Child(row)->Text) < t)) ++row;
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
