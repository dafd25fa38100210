#include "procdb/texts.h"

#include <cctype>

namespace procdb {

namespace {

constexpr texts::TextEntry kTexts[] = {
    {kTxtOverflow, "Überlauf: Der Wert |1 passt nicht in den Datentyp |2.",
     "Overflow: the value |1 does not fit the data type |2."},
    {kTxtTypeMismatch, "Typen unverträglich: |a|1|a ist kein Wert vom Typ |2.",
     "Type mismatch: |a|1|a is no value of type |2."},
    {kTxtNoSuchPosition, "Die Position |1 liegt außerhalb von 1 bis |2.",
     "The position |1 is outside 1 to |2."},
    {kTxtNoSuchKey, "Es gibt kein Element mit dem Schlüssel |a|1|a.",
     "There is no element with the key |a|1|a."},
    {kTxtDuplicateKey, "Der Schlüssel |a|1|a ist bereits vergeben.",
     "The key |a|1|a is already in use."},
    {kTxtNoFileOpen, "Es ist keine Datei geöffnet.", "No file is open."},
    {kTxtReadPastEnd, "Die Datei |a|1|a endet vor dem zu lesenden Wert.",
     "The file |a|1|a ends before the value to be read."},
    {kTxtCannotOpen, "Die Datei |a|1|a kann nicht geöffnet werden.",
     "The file |a|1|a cannot be opened."},
    {kTxtCannotWrite, "Die Datei |a|1|a kann nicht geschrieben werden.",
     "The file |a|1|a cannot be written."},
    {kTxtDamagedDataBase,
     "Die Prozessordatenbank |a|1|a ist beschädigt: |2",
     "The processor database |a|1|a is damaged: |2"},
    {kTxtDamagedLibraryList,
     "Die Liste der Prozessorbibliotheken |a|1|a ist beschädigt (Zeile |2).",
     "The list of processor libraries |a|1|a is damaged (line |2)."},
    {kTxtGroupCycle,
     "Die Gruppen im Abschnitt [Groups] der Datei |a|2|a bilden einen Kreis (Gruppe |1).",
     "The groups of section [Groups] in the file |a|2|a form a cycle (group |1)."},
    {kTxtGroupMissing, "Die Gruppe |1 fehlt im Abschnitt [Groups] der Datei |a|2|a.",
     "The group |1 is missing from section [Groups] of the file |a|2|a."},
    {kTxtParamType, "Der Parametertyp |a|1|a in Abschnitt [|2], Schlüssel |3 ist unbekannt.",
     "The parameter type |a|1|a in section [|2], key |3 is unknown."},
    {kTxtTextTooLong, "Der Text ist mit |1 Zeichen zu lang für einen Variant-Wert.",
     "The text of |1 characters is too long for a variant value."},
    {kTxtNegativeLength, "Ungültige Länge |1 in der Datei |a|2|a.",
     "Invalid length |1 in the file |a|2|a."},
    {kTxtBadValueType, "Der Wertetyp |1 kann nicht gespeichert werden.",
     "The value type |1 cannot be stored."},
    {kTxtCannotMakeFolder,
     "Der Ordner |a|1|a für die Prozessordatenbank kann nicht angelegt werden: |2",
     "The folder |a|1|a for the processor database cannot be made: |2"},
    {kTxtNoFolder, "|a|1|a ist kein Ordner.", "|a|1|a is not a folder."},
    {kTxtFolderNotWritable, "In den Ordner |a|1|a darf nicht geschrieben werden.",
     "The folder |a|1|a cannot be written."},
    {kTxtLibraryPassedOver,
     "Die Prozessorbibliothek |a|1|a kann nicht beschrieben werden und trägt keine Prozessoren "
     "bei:|n|n|2",
     "The processor library |a|1|a cannot be described and contributes no processors:|n|n|2"},
    {kTxtServedFromMemory,
     "Die neu aufgebaute Prozessordatenbank gilt für diesen Start; ein späterer Start speichert "
     "sie.",
     "The rebuilt processor database serves this start; a later start saves it."},
    {kTxtCannotWriteBecause, "Die Datei |a|1|a kann nicht geschrieben werden: |2",
     "The file |a|1|a cannot be written: |2"},
    {kTxtFolderGone, "Den Ordner |a|1|a gibt es nicht mehr.", "The folder |a|1|a no longer exists."},
    {kTxtFileNotWritable, "Sie darf nicht geschrieben werden.", "It may not be written."},
    {kTxtNoRoom, "Auf dem Datenträger ist kein Platz mehr für sie.", "There is no room left for it on the disk."},
    {kTxtTooLarge, "Sie wäre größer, als eine Datei hier werden darf.", "It would be larger than a file may grow here."},
    {kTxtLibraryEndedDescribing,
     "Die Prozessorbibliothek |a|1|a |2, als sie beschrieben wurde. Sie wird übergangen und trägt keine "
     "Prozessoren bei, bis die Datei ersetzt oder ihr Änderungsdatum erneuert wird (etwa mit touch); dann "
     "wird sie wieder beschrieben.",
     "The processor library |a|1|a |2 while it was described. It is passed over and contributes no "
     "processors until the file is replaced or its modification time renewed (with touch, for instance); "
     "then it is described again."},
    {kTxtLibraryEndedEarlier,
     "Die Prozessorbibliothek |a|1|a |2, als ein früherer Start sie beschrieb. Sie wird übergangen und "
     "trägt keine Prozessoren bei, bis die Datei ersetzt oder ihr Änderungsdatum erneuert wird (etwa mit "
     "touch); dann wird sie wieder beschrieben.",
     "The processor library |a|1|a |2 while an earlier start described it. It is passed over and "
     "contributes no processors until the file is replaced or its modification time renewed (with touch, "
     "for instance); then it is described again."},
    {kTxtEndedWithSignal, "beendete den Vorgang mit Signal |1", "ended the process with signal |1"},
    {kTxtEndedWithExit, "beendete den Vorgang mit exit(|1)", "ended the process with exit(|1)"},
    {kTxtDidNotAnswer, "antwortete nicht innerhalb von |1 s", "did not answer within |1 s"},
    {kTxtAnswersUnreadable, "gab Beschreibungen zurück, die sich nicht lesen lassen",
     "handed back descriptions that cannot be read"},
    {kTxtClosedChannel, "schloss seinen Antwortkanal und lief weiter", "closed its answers' channel and kept running"},
    {kTxtDescriberFailed,
     "Das Programm |a|1|a, das die Prozessorbibliotheken beschreibt, |2.|n"
     "Die neuen und geänderten Prozessorbibliotheken werden bei diesem Start übergangen und tragen keine "
     "Prozessoren bei; die übrigen behalten ihre Prozessoren, und die Prozessordatenbank bleibt, wie sie ist.",
     "The program |a|1|a, which describes the processor libraries, |2.|n"
     "The new and changed processor libraries are passed over for this start and contribute no processors; "
     "the others keep their processors, and the processor database stays as it is."},
    {kTxtDescriberCannotStart, "kann nicht gestartet werden: |1", "cannot be started: |1"},
    {kTxtDescriberSilent, "meldete sich nicht innerhalb von |1 s", "did not say who it is within |1 s"},
    {kTxtDescriberOtherVersion, "meldete sich als |a|1|a statt als |a|2|a",
     "said it is |a|1|a instead of |a|2|a"},
    {kTxtDescriberEndedEarly, "endete, bevor es gefragt wurde (es |1)", "ended before it was asked (it |1)"},
    {kTxtNameNotHeld,
     "Die Datei |a|1|a wird übergangen und trägt keine Prozessoren bei: Ihr Name lässt sich in der Liste der "
     "Prozessorbibliotheken nicht halten, |2.",
     "The file |a|1|a is passed over and contributes no processors: its name cannot be kept in the list of "
     "processor libraries, |2."},
    {kTxtNameNotUtf8, "denn er ist kein gültiger Text", "for it is no valid text"},
    {kTxtNameNotInCodePage, "denn Windows-1252 kennt das Zeichen |a|1|a nicht",
     "for Windows-1252 has no character |a|1|a"},
    {kTxtNameHoldsSeparator, "denn er enthält |a|1|a", "for it holds |a|1|a"},
    {kTxtNameSharesEntry, "denn die Liste unterscheidet ihn nicht von |a|1|a",
     "for the list does not tell it from |a|1|a"},
    {kTxtDamagedFailureRecord,
     "Die Aufzeichnung der Prozessorbibliotheken, die sich nicht beschreiben ließen, |a|1|a ist beschädigt "
     "(Zeile |2); sie wird neu geschrieben.",
     "The record of the processor libraries that could not be described, |a|1|a, is damaged (line |2); it "
     "is written anew."},
    {kTxtLinkInItsPlace, "An ihrer Stelle steht eine symbolische Verknüpfung; sie bleibt, wie sie ist.",
     "A symbolic link stands in its place; it is left as it is."},
    {kTxtFolderInItsPlace, "An ihrer Stelle steht ein Ordner; er bleibt, wie er ist.",
     "A folder stands in its place; it is left as it is."},
    {kTxtNoFileInItsPlace,
     "An ihrer Stelle steht keine gewöhnliche Datei (eine Pipe, ein Socket oder ein Gerät); sie bleibt, wie sie ist.",
     "Something other than a plain file (a pipe, a socket or a device) stands in its place; it is left as it is."},
    {kTxtNotInCodePage,
     "Der Text |a|1|a enthält das Zeichen |a|2|a, das in Windows-1252 nicht gespeichert werden kann.",
     "The text |a|1|a holds the character |a|2|a, which cannot be stored in Windows-1252."},
};

}  // namespace

void SetLanguage(Language language) { texts::SetLanguage(language); }
Language CurrentLanguage() { return texts::CurrentLanguage(); }

std::string GetResString(int32_t id) {
  return id < kOwnTextsStart ? texts::GetResString(id) : texts::LookUp(kTexts, id);
}

std::string Insert(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 32);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '|' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[i + 1];
    switch (std::tolower(static_cast<unsigned char>(c))) {
      case 'a': out += '"'; ++i; continue;
      case 't': out += '\t'; ++i; continue;
      case 'r': out += '\r'; ++i; continue;
      case 'n': out += "\r\n"; ++i; continue;
      default: break;
    }
    if (c >= '1' && c <= '9' && static_cast<size_t>(c - '1') < values.size()) {
      out += values.begin()[c - '1'];
      ++i;
      continue;
    }
    out += '|';
  }
  return out;
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return Insert(GetResString(id), values);
}

}  // namespace procdb
