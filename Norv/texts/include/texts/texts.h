#pragma once
// The workbench's numbered text table: every user-visible text of the program's windows and
// messages, held in German and in English under the same numbers. Placeholders inside the texts
// are filled by the callers' Insert: "|1", "|2", ... for values, "|n" for CR LF, "|a" for a
// double quote, "|t" for a tab.
//
// One language switch serves the whole program: the start-up sets it from the user's language
// (German for any German locale, English for every other); until then the texts are German.
// The switch and the table are plain data on the program's one thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace texts {

enum class Language { German, English };

// The language the texts come in; German until set.
void SetLanguage(Language language);
Language CurrentLanguage();

// The language of a locale name such as "de_DE", "de_CH.UTF-8" or "en_US": German when its
// language part is "de" (any letter case), English otherwise (an empty name included).
Language LanguageOfLocale(std::string_view localeName);

// The numbered text in the current language with its placeholders as stored; the empty text for
// a number the table does not hold. Never raises.
std::string GetResString(int32_t number);
// The text of a number in the given language (empty when unknown).
std::string GetResString(int32_t number, Language language);
// Whether the table holds the number (in both languages).
bool HasText(int32_t number);
// How many numbers the table holds.
int32_t TextCount();

// One numbered text in both languages: an entry of the table, or of a module's own texts (those
// the table does not hold, numbered by the module).
struct TextEntry {
  int32_t number;
  const char* german;
  const char* english;
};
// The text of the number in the current language from a module's own entries; "" when unknown.
std::string LookUp(std::span<const TextEntry> entries, int32_t number);

}  // namespace texts
