#pragma once
// The numbered texts of the project tree, German and English, in the program's language
// (texts::SetLanguage). Placeholders as in procdb/texts.h ("|a" a double quote, "|n" CR LF,
// "|1".."|9" the values). Texts come from the program's table; the few it does not hold yet (the
// three below kTreeOwnTexts marked so, and those above it) are this module's own.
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
  kTxtSearch = 1431,            // "Suchen" (tool tip of "btnSearch"); own
  kTxtTreeView = 2051,          // "Baumansicht"
  kTxtListView = 2061,          // "Listenanssicht"
  kTxtProjects = 2071,          // "Projekte"
  kTxtTestSets = 2081,          // "Stichproben"
  kTxtProcessors = 2091,        // "Prozessoren"
  kTxtMenuAdd = 2341,           // "Hinzufügen"; own
  kTxtMenuInfo = 2441,          // "Info"; own
  kTxtProgramName = 2501,       // "Norvalis": the root node and the title of the questions
  kTxtAskDeleteProject = 2510,  // |1 workspace file name
  kTxtAskDeleteFolder = 2511,   // |1 folder name
  kTxtAskDeleteTestSet = 2512,  // |1 set name
  kTxtDeleteFailed = 2514,      // followed by the error's description

  kTreeOwnTexts = 0x7f0c0000,
  kTxtAskRemovePicture,    // |1 picture file name, |2 set name
  kTxtListColumnProcessor,  // "Prozessor"
  kTxtListColumnToolBox,    // "ToolBox"
  kTxtPictureNotInSet,      // |1 picture location, |2 set file
};

// The text with its placeholders not replaced; empty when unknown.
std::string GetResString(int32_t id);
// GetResString with the placeholders replaced.
std::string Text(int32_t id, std::initializer_list<std::string_view> values = {});

}  // namespace tree
