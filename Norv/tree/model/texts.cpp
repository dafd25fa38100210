#include "tree/texts.h"

#include "procdb/texts.h"
#include "texts/texts.h"

namespace tree {

namespace {

// The tree's texts that the program's table does not hold.
constexpr texts::TextEntry kTexts[] = {
    {kTxtSearch, "Suchen", "Search"},
    {kTxtMenuAdd, "Hinzufügen", "Add"},
    {kTxtMenuInfo, "Info", "Info"},
    {kTxtAskRemovePicture, "Soll das Bild |a|1|a aus der Stichprobe |a|2|a entfernt werden?",
     "Remove the picture |a|1|a from the sample set |a|2|a?"},
    {kTxtListColumnProcessor, "Prozessor", "Processor"},
    {kTxtListColumnToolBox, "ToolBox", "ToolBox"},
    {kTxtPictureNotInSet, "Das Bild |a|1|a steht nicht in der Stichprobe |a|2|a.",
     "The picture |a|1|a is not in the sample set |a|2|a."},
};

}  // namespace

std::string GetResString(int32_t id) {
  std::string text = texts::GetResString(id);
  return text.empty() ? texts::LookUp(kTexts, id) : text;
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace tree
