#include "tree/texts.h"

#include "procdb/texts.h"
#include "texts/texts.h"

namespace tree {

std::string GetResString(int32_t id) { return texts::GetResString(id); }

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace tree
