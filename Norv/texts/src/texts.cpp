#include "texts/texts.h"

#include <algorithm>
#include <cctype>

#include "table.h"

namespace texts {

namespace {

Language gLanguage = Language::German;

const detail::Entry* find(int32_t number) {
  const detail::Entry* end = detail::kTable + detail::kTableSize;
  const detail::Entry* it = std::lower_bound(
      detail::kTable, end, number, [](const detail::Entry& e, int32_t n) { return e.number < n; });
  return it != end && it->number == number ? it : nullptr;
}

}  // namespace

void SetLanguage(Language language) { gLanguage = language; }
Language CurrentLanguage() { return gLanguage; }

Language LanguageOfLocale(std::string_view localeName) {
  if (localeName.size() >= 2 && std::tolower(static_cast<unsigned char>(localeName[0])) == 'd' &&
      std::tolower(static_cast<unsigned char>(localeName[1])) == 'e' &&
      (localeName.size() == 2 || !std::isalpha(static_cast<unsigned char>(localeName[2]))))
    return Language::German;
  return Language::English;
}

std::string GetResString(int32_t number) { return GetResString(number, gLanguage); }

std::string GetResString(int32_t number, Language language) {
  const detail::Entry* e = find(number);
  if (e == nullptr) return {};
  return language == Language::German ? e->german : e->english;
}

bool HasText(int32_t number) { return find(number) != nullptr; }

int32_t TextCount() { return static_cast<int32_t>(detail::kTableSize); }

std::string LookUp(std::span<const TextEntry> entries, int32_t number) {
  for (const TextEntry& e : entries)
    if (e.number == number) return gLanguage == Language::German ? e.german : e.english;
  return {};
}

}  // namespace texts
