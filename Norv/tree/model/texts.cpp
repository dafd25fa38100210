#include "tree/texts.h"

#include "procdb/texts.h"

namespace tree {

namespace {

struct Entry {
  int32_t id;
  const char* german;
  const char* english;
};

constexpr Entry kTexts[] = {
    {kTxtFileReadOnly, "Die angebene Datei ist schreibgeschützt!", "The file is read-only!"},
    {kTxtFolderReadOnly, "Der angebene Ordner ist schreibgeschützt!", "The folder is read-only!"},
    {kTxtMenuEdit, "&Bearbeiten", "&Edit"},
    {kTxtMenuOpen, "&Öffnen", "&Open"},
    {kTxtSampleEditor, "&Stichprobeneditor", "&Sample set editor"},
    {kTxtDelete, "&Löschen", "&Delete"},
    {kTxtSearch, "Suchen", "Search"},
    {kTxtTreeView, "Baumansicht", "Tree view"},
    {kTxtListView, "Listenanssicht", "List view"},
    {kTxtProjects, "Projekte", "Projects"},
    {kTxtTestSets, "Stichproben", "Sample sets"},
    {kTxtProcessors, "Prozessoren", "Processors"},
    {kTxtMenuAdd, "Hinzufügen", "Add"},
    {kTxtMenuInfo, "Info", "Info"},
    {kTxtProgramName, "Norvalis", "Norvalis"},
    {kTxtAskDeleteProject, "Soll das Projekt |a|1|a gelöscht werden?",
     "Delete the project |a|1|a?"},
    {kTxtAskDeleteFolder, "Soll der Ordner |a|1|a gelöscht werden?", "Delete the folder |a|1|a?"},
    {kTxtAskDeleteTestSet, "Soll die Stichprobe |a|1|a gelöscht werden?",
     "Delete the sample set |a|1|a?"},
    {kTxtDeleteFailed, "Fehler beim Löschen: ", "Error while deleting: "},
    {kTxtAskRemovePicture, "Soll das Bild |a|1|a aus der Stichprobe |a|2|a entfernt werden?",
     "Remove the picture |a|1|a from the sample set |a|2|a?"},
    {kTxtListColumnProcessor, "Prozessor", "Processor"},
    {kTxtListColumnToolBox, "ToolBox", "ToolBox"},
    {kTxtPictureNotInSet, "Das Bild |a|1|a steht nicht in der Stichprobe |a|2|a.",
     "The picture |a|1|a is not in the sample set |a|2|a."},
};

}  // namespace

std::string GetResString(int32_t id) {
  const bool english = procdb::CurrentLanguage() == procdb::Language::English;
  for (const Entry& e : kTexts)
    if (e.id == id) return english ? e.english : e.german;
  return {};
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace tree
