#include "engine/texts.h"

#include "procdb/texts.h"

namespace engine {

namespace {

struct Entry {
  int32_t id;
  const char* german;
};

constexpr Entry kTexts[] = {
    {kTxtUnexpectedError,
     "Unerwarteter Fehler.|n|n|1|nin: <|2>|n|nBitte informieren Sie den Hersteller!"},
    {kTxtProgramCaption, "Norvalis"},
    {kTxtNoProcessors, "Keine Prozessoren im aktuellen Arbeitsbereich."},
    {kTxtFunctionMissing, "|1 : Funktion in der Bibliothek konnte nicht gefunden werden: |2, |3"},
    {kTxtProcessorUnknown, "|1: Der Prozessor konnte nicht gefunden werden."},
    {kTxtInputPinOpen, "|1: InputPin |2 nicht belegt"},
    {kTxtOutputPinOpen, "|1: OutputPin |2 nicht belegt"},
    {kTxtCheckNoErrors, "|nkeine Fehler"},
    {kTxtFileNotChosen, " -> Datei(en) noch nicht ausgewählt"},
    {kTxtFileNotFound, " -> Datei(en) nicht gefunden: "},
    {kTxtFileReadOnly, " -> Datei ist schreibgeschützt: "},
    {kTxtPathNotChosen, " -> Pfad noch nicht ausgewählt"},
    {kTxtPathNotFound, " -> Pfad nicht gefunden: "},
    {kTxtCycle,
     "Der Arbeitsbereich kann nicht eindeutig aufgelöst werden. Bitte überprüfen Sie den "
     "Arbeitsbereich auf vorhandene Schleifen!"},
    {kTxtRunHeader, "Workspace |a|1|a  gestartet|n|n"},
    {kTxtProcStarted, "|1 gestartet|n"},
    {kTxtWarning, "Warnung:|n|1|nProzessor: |2 ; Prozessorbibliothek: |3|n"},
    {kTxtProcSucceeded, " erfolgreich"},
    {kTxtRunStopped, "|nAusführung durch Benutzer abgebrochen"},
    {kTxtRunNoErrors, "|nkeine Fehler"},
    {kTxtWarningCount, ", |1 Warnung(en)"},
    {kTxtUnexpectedProcError, "Unerwarteter Prozessorfehler"},
    {kTxtProcError, "|1|nProzessor: |2; Prozessorbibliothek: |3"},
    {kTxtUnexpectedProcErrorBox, "Unerwarteter Prozessorfehler!"},
};

}  // namespace

std::string GetResString(int32_t id) {
  for (const Entry& e : kTexts)
    if (e.id == id) return e.german;
  return {};
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace engine
