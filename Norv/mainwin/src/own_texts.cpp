#include "mainwin/own_texts.h"

#include "procdb/texts.h"
#include "texts/texts.h"

namespace mainwin {

namespace {

constexpr texts::TextEntry kTexts[] = {
    {kTxtNoOutputWindow,
     "Ein Ausgabefenster der Art |1 kann noch nicht angezeigt werden (Prozessor |2).",
     "An output window of kind |1 cannot be shown yet (processor |2)."},
    {kTxtListEntryMissing, "Workspace |a|1|a nicht gefunden, wird übersprungen.|n",
     "Workspace |a|1|a not found, skipped.|n"},
};

}  // namespace

std::string OwnText(OwnTextId id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(texts::LookUp(kTexts, id), values);
}

}  // namespace mainwin
