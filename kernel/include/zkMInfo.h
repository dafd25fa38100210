#pragma once
// The matrix information record: shape, name and user data of one matrix (or of a stream, with
// the sizes 0). A processor has it filled from an input matrix, changes what it needs and hands
// it back when it asks for an output matrix, which the kernel then sizes and labels from it.
//
// Binary form inside data files (32-bit little-endian integers, no padding):
//   planes, y, x, size (written as held, ignored on reading: size := planes x y x x),
//   L = name length + 1, the name and its NUL (only when L > 1),
//   G = group count, then G groups:
//     S = byte size of the group's first text item (0 when none), its S bytes,
//     for the types short, long, float, double in turn: N and N elements, one per item,
//     0 (group end).
// Item names (except the "Path" label of group 0's text item, which reading restores), byte
// items and every text item after the first of a group are not stored. A numeric item of several
// elements is written element by element and so reads back as that many one-element items.
// Texts are UTF-8 in memory and Windows-1252 in the file.
#include <iosfwd>

#include "Korvund.h"
#include "zkString.h"
#include "zkUserData.h"

class KORVUND_API zkMInfo {
 public:
  // Sizes 0, empty name, no user data.
  zkMInfo();
  zkMInfo(const zkMInfo& other);
  // Kept for old callers: both values are ignored; the record is made as by zkMInfo().
  zkMInfo(LONG, LONG);
  zkMInfo& operator=(const zkMInfo& other);
  ~zkMInfo();

  // target's name := this name.
  void CopyName(zkMInfo* target) const;
  // target's user data := deep copy of this user data.
  void CopyUserDef(zkMInfo* target) const;
  // target's planes, y, x and size := this record's, then CopyName and CopyUserDef.
  void Copy(zkMInfo* target) const;

  // name := the formatted text (at most 1023 bytes).
  void zkSetName(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Group 0, item 0 := a text item named "Path" holding the formatted text and its NUL.
  void zkSetsPath(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Group, item := an unnamed item of type 2 holding the one value.
  void zkSetUserDef(LONG group, LONG item, LONG value);
  // Group, item 0 := an unnamed text item holding the formatted text and its NUL.
  void zkSetUserDef(LONG group, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Kept for old callers: always null.
  void* zkGetUserDef(LONG group, zkType type);
  // Kept for old callers: does nothing.
  void zkSetUD(LONG, LONG, void*);

  // Writes the record in its binary form. Stream errors are left to the caller to test. A name
  // or text that Windows-1252 cannot hold raises zkKnlEx naming it and its character, before
  // anything is written.
  void Save(std::ostream& out) const;
  // Writes the items of one type (1 to 4) of a group: their element count, then the elements.
  void SaveItems(std::ostream& out, const zkUserData& group, zkDataTypes type) const;
  // Replaces the record by one read in the binary form. A group end other than 0 raises
  // zkProcEx "Noch nicht fertig implementiert." (the groups read before it stay). Every count
  // is checked against what remains in the stream before anything is allocated; a count that
  // is negative or reaches past the end raises zkProcEx
  // "Die Datei ist fehlerhaft: Eine Längenangabe reicht über das Dateiende hinaus.".
  void Load(std::istream& in);
  // Reads one block written by SaveItems and appends its elements to the group as one-element
  // items of that type.
  void LoadItems(std::istream& in, zkUserData& group, zkDataTypes type);

  // Fields in this order; processors read and write them directly.
  LONG size = 0;    // planes x y x x, computed by the kernel
  LONG planes = 0;  // dimension 2
  LONG y = 0;       // dimension 1, rows
  LONG x = 0;       // dimension 0, columns
  zkString name;
  zkUserDatas userdef;

 private:
  void DeleteName();
  void DeleteUserDef();
};

// The flat record of the same shape handed to the programs' viewers. The two texts belong to the
// program that receives the record; assignment copies the six fields as they are.
struct zkMInfoVB {
  LONG size;
  LONG planes;
  LONG y;
  LONG x;
  BSTR name;
  BSTR path;  // the text of the user-data item "Path", when the matrix has one
};
