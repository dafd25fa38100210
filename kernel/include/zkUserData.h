#pragma once
// User data: small named, typed value blocks that travel with matrices, streams and matrix
// information records, in three levels.
//
//   zkUserDatas  ordered list of groups, addressed by position from 0
//   zkUserData   one group: ordered list of items, addressed by position from 0
//   zkUserDataItem  one block of `count` elements of one zkDataTypes type, with a label
//
// Reading a position creates it: operator[] on a group or a list appends empty entries up to and
// including that position and never fails. A reader that only wants to look compares the
// position with Count() first (or uses the const operator[]).
//
// Conventions other code relies on:
//   group 0, item 0   text item named "Path": the source path of the data (with its NUL)
//   group g, item i   unnamed item of type 2 with one element: a long set by zkMInfo::zkSetUserDef
//   group g, item 0   unnamed text item: a formatted text set by zkMInfo::zkSetUserDef
//
// Every block is allocated and freed inside the kernel library; callers never free one.
// Copies are deep: no two items share a block.
#include <memory>
#include <vector>

#include "Korvund.h"
#include "zkString.h"

class KORVUND_API zkUserDataItem {
 public:
  // Empty item: no name, type -1, count 0, no data.
  zkUserDataItem();
  // Empty item, then SetData.
  zkUserDataItem(const char* name, zkDataTypes type, const void* data, UINT count);
  zkUserDataItem(const zkUserDataItem& other);
  zkUserDataItem& operator=(const zkUserDataItem& other);
  ~zkUserDataItem();

  // Replaces the item: the name (empty when null), the type, and a private copy of
  // count x element size bytes from data (zero-filled when data is null). data may point into
  // this item's own block.
  void SetData(const char* name, zkDataTypes type, const void* data, UINT count);
  // Element size x count; 0 for an empty item.
  UINT GetSize() const;

  // The fields are read directly by processors: data is an array of `count` elements of `type`
  // (a text item counts characters, its NUL included). Change them only through SetData.
  zkString name;
  zkDataTypes type = zkNoDataType;
  UINT count = 0;
  void* data = nullptr;

 private:
  void Copy(const zkUserDataItem& other);
  void Clear();
};

class KORVUND_API zkUserData {
 public:
  zkUserData();
  // Copies the name and deep-copies the items.
  zkUserData(const zkUserData& other);
  // Replaces the items by deep copies of other's; this group's own name stays.
  zkUserData& operator=(const zkUserData& other);
  ~zkUserData();

  // The item at pos; empty items are appended until it exists.
  zkUserDataItem& operator[](UINT pos);
  // Read-only look at the item at pos; a shared empty item when pos >= Count().
  const zkUserDataItem& operator[](UINT pos) const;
  // Appends an item made by SetData and returns it.
  zkUserDataItem& AddItem(const char* name, zkDataTypes type, const void* data, UINT count);
  UINT Count() const;
  // Deletes all items.
  void free();

  // Label of the group; only copy construction carries it over.
  zkString name;

 private:
  std::vector<std::unique_ptr<zkUserDataItem>> items_;
};

class KORVUND_API zkUserDatas {
 public:
  zkUserDatas();
  zkUserDatas(const zkUserDatas& other);
  // Replaces all groups by deep copies of other's groups (each assigned as zkUserData::operator=
  // does). Assigning a list to itself changes nothing.
  zkUserDatas& operator=(const zkUserDatas& other);
  ~zkUserDatas();

  // The group at pos; empty groups are appended until it exists. A negative position raises
  // zkKnlEx "Bitte überprüfen Sie Ihre Daten!".
  zkUserData& operator[](int32_t pos);
  // Read-only look at the group at pos; a shared empty group when pos is not below Count().
  const zkUserData& operator[](int32_t pos) const;
  UINT Count() const;
  // Deletes all groups.
  void free();

 private:
  std::vector<std::unique_ptr<zkUserData>> groups_;
};
