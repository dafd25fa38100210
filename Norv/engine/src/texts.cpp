#include "engine/texts.h"

#include "procdb/texts.h"
#include "texts/texts.h"

namespace engine {

namespace {

constexpr texts::TextEntry kTexts[] = {
    {kTxtPictureFileUnwritable,
     "Das Bild der Ausgabe wird in |a|1|a geschrieben: |a|2|a kann nicht geschrieben werden.",
     "The output picture is written to |a|1|a: |a|2|a cannot be written."},
    {kTxtPictureFileInUse,
     "Das Bild der Ausgabe wird in |a|1|a geschrieben: Ein anderes laufendes Programm schreibt "
     "seine Bilder schon nach |a|2|a.",
     "The output picture is written to |a|1|a: another running program already writes its "
     "pictures to |a|2|a."},
};

}  // namespace

std::string GetResString(int32_t id) {
  return id < kEngineOwnTexts ? texts::GetResString(id) : texts::LookUp(kTexts, id);
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace engine
