#pragma once
// The hierarchical ini file: sections of key=value lines in which a section may hold nested
// sections inside braces, read into and written from a tree of objects.
//
//   [A]             A is a child of the section whose block is being read (at the top: the root)
//   {               opens A's block: its headers make A's children (a brace may also end the
//   a=1             header line); keys before the first header of a level belong to the owner
//   [B]
//   b = 2 ; two     key "b", value "2 ; two" (comments kept) or "2" (comments hidden)
//   }               ends the block; a "}" at the top level ends the reading
//
// Lines are trimmed of blanks and tabs; empty lines are skipped; a line starting with ";" is a
// comment (skipped when comments are hidden, else kept as a key); a line without "=" is a key
// with the empty value. A line that holds "=" is a key line even when its value ends in "{" or
// "}", so such values survive a save and load. Lookups by name never fail: a missing section
// or key is made on the spot, empty. Names compare without regard to case and keep the letter
// case of their first appearance; the tree keeps the order in which names were first added.
// Files are Windows-1252 on disk with CR LF line ends (any line end is read).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "platform/text_lines.h"

namespace ostrakit {
// The lower-case form under which a collection finds a name.
OSTRAKIT_API std::string iniKey(std::string_view name);
}  // namespace ostrakit

// An ordered collection of named members (sections or keys), 1-based, keyed without regard to
// case. References to members stay valid until the member is removed.
template <class T>
class zkIniCollection : public zkObject {
 public:
  class iterator {
   public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit iterator(Base it) : it_(it) {}
    T& operator*() const { return **it_; }
    T* operator->() const { return it_->get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const iterator&) const = default;

   private:
    Base it_;
  };

  // The member of that name, else a new one with that name appended.
  T& Add(std::string_view name) {
    std::string key = ostrakit::iniKey(name);
    auto it = index_.find(key);
    if (it != index_.end()) return *it->second;
    items_.push_back(std::make_unique<T>());
    items_.back()->Name = std::string(name);
    index_.emplace(std::move(key), items_.back().get());
    return *items_.back();
  }
  bool Exists(std::string_view name) const { return index_.count(ostrakit::iniKey(name)) != 0; }
  // By name: the member, added when missing. By 1-based position: error 9 outside 1..Count.
  T& Item(std::string_view name) { return Add(name); }
  T& Item(int32_t index) const { return *items_[position(index)]; }
  T& operator[](std::string_view name) { return Add(name); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Removes the member of that name (error 5 when there is none) or at the position (error 9).
  void Remove(std::string_view name) {
    auto it = index_.find(ostrakit::iniKey(name));
    if (it == index_.end()) ostrakit::raiseRuntimeError(ostrakit::errInvalidCall, name);
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == it->second) {
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void Remove(int32_t index) { Remove(std::string_view(Item(index).Name)); }
  iterator begin() const { return iterator(items_.begin()); }
  iterator end() const { return iterator(items_.end()); }

 private:
  size_t position(int32_t index) const {
    if (index < 1 || index > Count()) ostrakit::raiseRuntimeError(ostrakit::errSubscript);
    return static_cast<size_t>(index - 1);
  }

  std::vector<std::unique_ptr<T>> items_;
  std::map<std::string, T*> index_;
};

// One key with its value.
class OSTRAKIT_API zkIniParameter : public zkObject {
 public:
  std::string Name;
  bool FoundInFile = false;  // true when read from a file
  // The value, or sDefault when the value is empty.
  std::string Value(std::string_view sDefault = {}) const;
  void SetValue(std::string sValue) { value_ = std::move(sValue); }

 private:
  std::string value_;
};

class OSTRAKIT_API zkIniParameters : public zkIniCollection<zkIniParameter> {};

class zkIniSections;

// One section: its keys and its subsections.
class OSTRAKIT_API zkIniSection : public zkObject {
 public:
  zkIniSection();
  ~zkIniSection() override;
  zkIniSection(const zkIniSection&) = delete;
  zkIniSection& operator=(const zkIniSection&) = delete;

  std::string Name;
  bool FoundInFile = false;  // true when read from a file
  zkIniParameters& Parameter();
  const zkIniParameters& Parameter() const;
  zkIniSections& Section() { return *sections_; }
  const zkIniSections& Section() const { return *sections_; }
  // The set forms: the section takes the collection over. Keys set to nothing are made again,
  // empty, on first use; subsections set to nothing become an empty collection.
  void Parameter(std::unique_ptr<zkIniParameters> parameters);
  void Section(std::unique_ptr<zkIniSections> sections);
  // The key of that name (made when missing).
  zkIniParameter& operator[](std::string_view key) { return Parameter()[key]; }

 private:
  std::unique_ptr<zkIniParameters> parameters_;
  std::unique_ptr<zkIniSections> sections_;
};

class OSTRAKIT_API zkIniSections : public zkIniCollection<zkIniSection> {};

// The file and its root section (no name). Members of the section interface act on the root.
class OSTRAKIT_API zkIniFile : public zkObject {
 public:
  zkIniFile();

  std::string FileName;
  bool AutoLoad = false;

  // The root's subsections; with AutoLoad the file is loaded first unless it was loaded. The set
  // form loads the same way, then the root takes the collection over.
  zkIniSections& Section();
  void Section(std::unique_ptr<zkIniSections> sections);
  // The section of that name (made when missing).
  zkIniSection& operator[](std::string_view name) { return Section()[name]; }
  zkIniParameters& Parameter() { return root_.Parameter(); }
  const std::string& Name() const { return root_.Name; }
  bool FoundInFile() const { return root_.FoundInFile; }
  zkIniSection& Root() { return root_; }

  // Nesting depth of blocks that a file may have: a tree deeper than this is no settings file,
  // and reading, writing and freeing it would run out of stack.
  static constexpr int kMaxDepth = 1000;

  // Load2 with comments kept.
  void Load(const std::string& sFileName = {});
  // Reads the file into the tree, adding to what it holds (keys read again take the new value).
  // A non-empty sFileName becomes FileName; without a FileName nothing happens. A missing file
  // raises error 53, an unreadable one error 75, as does one of UTF-32, naming the file and its
  // form (the tree stays as it was). Blocks nested deeper than kMaxDepth raise error 28 (the tree
  // keeps what was read up to there). fAutoReLoad has no effect.
  void Load2(const std::string& sFileName = {}, bool fHideComments = false, bool fAutoReLoad = false);
  // Reads the bytes of a file (any form and line end) into the tree as Load reads a file, for a
  // caller that has read or checked the file's bytes itself. FileName is kept.
  void LoadText(std::string_view bytes);
  // Writes the tree (nested sections in braces, one tab of indent per level) in the form of the
  // file read last (UTF-16 of its order or UTF-8, each after its mark), Windows-1252 when none was
  // read; a character the form cannot hold raises error 5 naming its line. A tree read from a file
  // whose bytes were not of the form its mark says is never saved, under any name: error 5 names
  // the line and the form (plat::FileText::writtenForm), and no file is touched. A non-empty
  // sFileName becomes FileName; without a FileName nothing happens. The file is replaced only when
  // written completely (error 75 otherwise).
  void Save(const std::string& sFileName = {});
  // The form Save writes in: that of the file read last, with its refusal. Set, it is the form a
  // tree built anew for a file that was read into another one keeps.
  const plat::FileForm& Form() const { return form_; }
  void Form(plat::FileForm form) { form_ = std::move(form); }

 private:
  zkIniSection root_;
  bool loaded_ = false;
  bool hideComments_ = false;
  plat::FileForm form_;  // the form of the file read last
};
