#pragma once
// Texts of the main window that the workbench's numbered table does not hold, German and English,
// in the workbench's current language. Placeholders as in the table ("|1".."|9", "|a", "|n").
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mainwin {

enum OwnTextId : int32_t {
  kTxtNoOutputWindow = 1,     // |1 output type, |2 box: no window of that kind can be shown yet
  kTxtListEntryMissing,       // |1 the workspace as the list names it
  kTxtNotSavedExtension,      // |1 file name whose extension no file type of the dialog offers
  kTxtNoPicture,              // |1 file that could not be read as a picture
  kTxtWorkspaceNotLoaded,     // |1 workspace file that was not loaded
  kTxtUnknownProcessor,       // |1 processor identifier the catalogue does not hold
  kTxtNotOpenedKind,          // |1 file of a kind that File/Open does not open
  kTxtNothingToPrintTo,       // |1 the caption of File > Print Setup
  kTxtNotPrintedFile,         // |1 why the printer's file cannot be written, |2 as above
  kTxtNotPrintedIntoFile,     // |1 the printer's file, |2 as above
  kTxtNotPrintedOnPrinter,    // |1 the printer's name, |2 as above
  kTxtOpenDialogTitle,        // the title of File > Open's dialog
  kTxtNoHelpInstalled,        // F1 and ? > Help when the program has no help file
  kTxtNoSampleSetChosen,      // Edit > Sample set editor when the project tree has no set chosen
  kTxtChangeRunsAtNextStart,  // the board was compiled during a run, which goes on unchanged
  kTxtDataFolderMissing,      // |1 the data folder the settings name, |2 the program folder used meanwhile
};

// The text with its placeholders filled.
std::string OwnText(OwnTextId id, std::initializer_list<std::string_view> values = {});

}  // namespace mainwin
