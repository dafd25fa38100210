#pragma once
// The library's numbered German and English texts and its one language setting.
#include <cstdint>
#include <map>
#include <string>

namespace ostrakit {

// The texts of one number, keyed by the language number ("0" German, "1" English).
class CLanguageItem {
 public:
  explicit CLanguageItem(std::string number) : Number(std::move(number)) {}
  // Adds the text of a language; a language the item already holds is refused (false).
  bool AddLang(const std::string& sKey, const std::string& sVal);
  // The text of the language; null when the item has none.
  const std::string* GetStr(const std::string& sKey) const;

  std::string Number;

 private:
  std::map<std::string, std::string> texts_;
};

// The table of numbered texts, filled completely when made, and the language it serves.
class CLanguage {
 public:
  CLanguage();
  int32_t Language() const { return language_; }
  void Language(int32_t language) { language_ = language; }
  // The text of the number in the current language; null when the table has none.
  const std::string* GetStr(int32_t number) const;

 private:
  // Adds the German and English text of a number, to its item when the table has one already.
  void AddText(int32_t number, const char* german, const char* english);
  // Whether the table holds an item under the key (the number in decimal digits).
  bool ItemExists(const std::string& key) const;

  int32_t language_ = 0;
  std::map<std::string, CLanguageItem> items_;
};

// The library's one CLanguage object, made on first use.
CLanguage& libraryLanguage();
// Its language: 0 German, 1 English.
int32_t currentLanguage();

}  // namespace ostrakit
