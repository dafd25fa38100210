#pragma once
// The numbered texts of the project tree, German and English, in the program's language
// (texts::SetLanguage), all from the program's one table. Placeholders as in procdb/texts.h ("|a"
// a double quote, "|n" CR LF, "|1".."|9" the values).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tree {

enum TreeTextId : int32_t {
  kTxtFileReadOnly = 103,       // "Die angebene Datei ist schreibgeschützt!"
  kTxtFolderReadOnly = 104,     // "Der angebene Ordner ist schreibgeschützt!"
  kTxtMenuEdit = 1011,          // "&Bearbeiten"
  kTxtMenuOpen = 1061,          // "&Öffnen"
  kTxtSampleEditor = 1151,      // "&Stichprobeneditor" (tool tip of "btnStich")
  kTxtDelete = 1371,            // "&Löschen" (menu entry and tool tip of "btnDelete")
  kTxtSearch = 1431,            // "Suchen" (tool tip of "btnSearch")
  kTxtTreeView = 2051,          // "Baumansicht"
  kTxtListView = 2061,          // "Listenanssicht"
  kTxtProjects = 2071,          // "Projekte"
  kTxtTestSets = 2081,          // "Stichproben"
  kTxtProcessors = 2091,        // "Prozessoren"
  kTxtListColumnProcessor = 2101,  // "Prozessor"
  kTxtMenuAdd = 2341,           // "Hinzufügen"
  kTxtListColumnToolBox = 2421,  // "ToolBox"
  kTxtMenuInfo = 2441,          // "Info"
  kTxtPictureNotInSet = 2497,   // |1 picture location, |2 set file
  kTxtProgramName = 2501,       // "Norvalis": the root node and the title of the questions
  kTxtAskDeleteProject = 2510,  // |1 workspace file name
  kTxtAskDeleteFolder = 2511,   // |1 folder name
  kTxtAskDeleteTestSet = 2512,  // |1 set name
  kTxtAskRemovePicture = 2513,  // |1 picture file name, |2 set name
  kTxtDeleteFailed = 2514,      // followed by the error's description
  kTxtFolderNotRead = 2515,     // |1 folder name: a project folder the user may not read
};

// The text with its placeholders not replaced; empty when unknown.
std::string GetResString(int32_t id);
// GetResString with the placeholders replaced.
std::string Text(int32_t id, std::initializer_list<std::string_view> values = {});

}  // namespace tree
