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
    {kTxtNotSavedExtension,
     "Die Datei |a|1|a wurde nicht gespeichert: Ihre Endung gehört zu keinem der angebotenen Dateitypen.",
     "The file |a|1|a was not saved: its extension belongs to none of the file types offered."},
    {kTxtNoPicture, "Die Datei |a|1|a kann nicht als Bild gelesen werden.",
     "The file |a|1|a cannot be read as a picture."},
    {kTxtWorkspaceNotLoaded, "Der Arbeitsbereich |a|1|a wurde nicht geladen.",
     "The workspace |a|1|a was not loaded."},
    {kTxtUnknownProcessor, "Er nennt den Prozessor |a|1|a, den die Prozessordatenbank nicht kennt.",
     "It names the processor |a|1|a, which the processor database does not hold."},
    {kTxtNotOpenedKind,
     "Die Datei |a|1|a wurde nicht geöffnet: Dateien dieser Art werden hier nicht geöffnet. Geöffnet "
     "werden Arbeitsbereiche (*.zkp), Arbeitsbereichslisten (*.zkl) und Bilder (*.bmp, *.jpg, *.jpeg, "
     "*.gif, *.png).",
     "The file |a|1|a was not opened: files of this kind are not opened here. Workspaces (*.zkp), "
     "workspace lists (*.zkl) and pictures (*.bmp, *.jpg, *.jpeg, *.gif, *.png) are opened."},
    {kTxtNothingToPrintTo,
     "Es gibt nichts, worauf gedruckt werden kann: Es ist weder ein Drucker noch eine Datei zum "
     "Drucken eingerichtet. Unter |a|1|a wählen Sie einen Drucker oder eine Datei.",
     "There is nothing to print to: neither a printer nor a file to print into is set up. |a|1|a "
     "chooses a printer or a file."},
    {kTxtNotPrintedFile, "Es wurde nichts gedruckt. |1 Unter |a|2|a wählen Sie eine andere Datei oder einen Drucker.",
     "Nothing was printed. |1 |a|2|a chooses another file or a printer."},
    {kTxtNotPrintedIntoFile,
     "Es wurde nichts gedruckt: In die Datei |a|1|a kann nicht gedruckt werden. Unter |a|2|a wählen Sie eine "
     "andere Datei oder einen Drucker.",
     "Nothing was printed: the file |a|1|a cannot be printed into. |a|2|a chooses another file or a printer."},
    {kTxtNotPrintedOnPrinter,
     "Es wurde nichts gedruckt: Der Drucker |a|1|a kann nicht drucken. Unter |a|2|a wählen Sie einen anderen "
     "Drucker oder eine Datei.",
     "Nothing was printed: the printer |a|1|a cannot print. |a|2|a chooses another printer or a file."},
    {kTxtOpenDialogTitle, "Datei öffnen", "Open file"},
    {kTxtNoHelpInstalled, "Für Norvalis ist keine Hilfe installiert.", "No help is installed for Norvalis."},
    {kTxtNoSampleSetChosen,
     "Es ist keine Stichprobe ausgewählt. Wählen Sie im Projektbaum die Stichprobe, die der "
     "Stichprobeneditor öffnen soll.",
     "No sample set is chosen. Choose the sample set for the sample set editor in the project tree."},
    {kTxtChangeRunsAtNextStart,
     "Die Änderungen am Workspace werden erst beim nächsten Start wirksam; der laufende Ablauf geht unverändert weiter.",
     "The changes to the workspace take effect at the next start; the run goes on unchanged."},
    {kTxtDataFolderMissing,
     "Der Datenordner |a|1|a ist nicht da. Solange er fehlt, wird der Programmordner |a|2|a verwendet; die "
     "Einstellung bleibt erhalten.",
     "The data folder |a|1|a is not there. While it is missing, the program folder |a|2|a is used; the setting "
     "is kept."},
};

}  // namespace

std::string OwnText(OwnTextId id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(texts::LookUp(kTexts, id), values);
}

}  // namespace mainwin
