#include <cstdlib>
#include <cstring>

#include "zkEx.h"
#include "zkUserData.h"

// --- zkUserDataItem ----------------------------------------------------------------------

zkUserDataItem::zkUserDataItem() = default;

zkUserDataItem::zkUserDataItem(const char* itemName, zkDataTypes itemType, const void* itemData,
                               UINT itemCount) {
  SetData(itemName, itemType, itemData, itemCount);
}

zkUserDataItem::zkUserDataItem(const zkUserDataItem& other) { Copy(other); }

zkUserDataItem& zkUserDataItem::operator=(const zkUserDataItem& other) {
  if (this != &other) Copy(other);
  return *this;
}

zkUserDataItem::~zkUserDataItem() { Clear(); }

void zkUserDataItem::SetData(const char* itemName, zkDataTypes itemType, const void* itemData,
                             UINT itemCount) {
  // The new block and name are made before the old ones go, so the source may be this item.
  const size_t bytes = static_cast<size_t>(itemCount) * zkDataTypeSize(itemType);
  void* block = nullptr;
  if (bytes > 0) {
    block = std::malloc(bytes);
    if (block == nullptr) throw new zkKnlEx("Allokation fehlgeschlagen!");
    if (itemData != nullptr)
      std::memcpy(block, itemData, bytes);
    else
      std::memset(block, 0, bytes);
  }
  zkString newName;
  if (itemName != nullptr) newName = itemName;
  Clear();
  name = newName;
  type = itemType;
  count = itemCount;
  data = block;
}

UINT zkUserDataItem::GetSize() const { return count * static_cast<UINT>(zkDataTypeSize(type)); }

void zkUserDataItem::Copy(const zkUserDataItem& other) {
  SetData(other.name, other.type, other.data, other.count);
}

void zkUserDataItem::Clear() {
  std::free(data);
  data = nullptr;
  type = zkNoDataType;
  count = 0;
  name.Empty();
}

// --- zkUserData --------------------------------------------------------------------------

zkUserData::zkUserData() = default;

zkUserData::zkUserData(const zkUserData& other) : name(other.name) { *this = other; }

zkUserData& zkUserData::operator=(const zkUserData& other) {
  if (this == &other) return *this;
  free();
  items_.reserve(other.items_.size());
  for (const auto& item : other.items_)
    AddItem(item->name, item->type, item->data, item->count);
  return *this;
}

zkUserData::~zkUserData() = default;

zkUserDataItem& zkUserData::operator[](UINT pos) {
  while (items_.size() <= pos) items_.push_back(std::make_unique<zkUserDataItem>());
  return *items_[pos];
}

const zkUserDataItem& zkUserData::operator[](UINT pos) const {
  static const zkUserDataItem empty;
  return pos < items_.size() ? *items_[pos] : empty;
}

zkUserDataItem& zkUserData::AddItem(const char* itemName, zkDataTypes itemType,
                                    const void* itemData, UINT itemCount) {
  items_.push_back(std::make_unique<zkUserDataItem>(itemName, itemType, itemData, itemCount));
  return *items_.back();
}

UINT zkUserData::Count() const { return static_cast<UINT>(items_.size()); }

void zkUserData::free() { items_.clear(); }

// --- zkUserDatas -------------------------------------------------------------------------

zkUserDatas::zkUserDatas() = default;

zkUserDatas::zkUserDatas(const zkUserDatas& other) { *this = other; }

zkUserDatas& zkUserDatas::operator=(const zkUserDatas& other) {
  if (this == &other) return *this;
  free();
  groups_.reserve(other.groups_.size());
  for (const auto& group : other.groups_) {
    groups_.push_back(std::make_unique<zkUserData>());
    *groups_.back() = *group;
  }
  return *this;
}

zkUserDatas::~zkUserDatas() = default;

zkUserData& zkUserDatas::operator[](int32_t pos) {
  if (pos < 0) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  while (groups_.size() <= static_cast<size_t>(pos)) groups_.push_back(std::make_unique<zkUserData>());
  return *groups_[static_cast<size_t>(pos)];
}

const zkUserData& zkUserDatas::operator[](int32_t pos) const {
  static const zkUserData empty;
  return pos >= 0 && static_cast<size_t>(pos) < groups_.size() ? *groups_[static_cast<size_t>(pos)]
                                                                 : empty;
}

UINT zkUserDatas::Count() const { return static_cast<UINT>(groups_.size()); }

void zkUserDatas::free() { groups_.clear(); }
