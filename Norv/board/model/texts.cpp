#include "board/texts.h"

#include "procdb/texts.h"
#include "texts/texts.h"

namespace board {

namespace {

constexpr texts::TextEntry kTexts[] = {
    {kTxtWorkspaceDamaged,
     "Der Arbeitsbereich |a|1|a ist beschädigt und wurde nicht geladen.|n|2",
     "The workspace |a|1|a is damaged and was not loaded.|n|2"},
    {kTxtLengthMismatch,
     "Die Datei ist |1 Bytes lang, ihr Dateikopf nennt |2 Bytes.",
     "The file is |1 bytes long, its header says |2 bytes."},
    {kTxtWorkspaceTooLarge, "Der Arbeitsbereich |a|1|a wurde nicht geladen: Die Datei ist zu groß.",
     "The workspace |a|1|a was not loaded: the file is too large."},
    {kTxtWorkspaceCutShort,
     "Der Arbeitsbereich |a|1|a wurde nicht geladen: Die Datei endet, bevor der Arbeitsbereich "
     "zu Ende ist; sie ist beschädigt oder unvollständig.|n|2",
     "The workspace |a|1|a was not loaded: the file ends before the workspace does; it is damaged "
     "or incomplete.|n|2"},
    {kTxtShorterThanHeader, "Die Datei ist |1 Bytes lang, ihr Dateikopf allein |2 Bytes.",
     "The file is |1 bytes long, its header alone |2 bytes."},
    {kTxtSectionMissing, "Der Abschnitt [|1] fehlt.", "The section [|1] is missing."},
    {kTxtEntryMissing, "Im Abschnitt [|1] fehlt der Eintrag |2.", "The section [|1] lacks entry |2."},
    {kTxtBadSectionTable,
     "Das Inhaltsverzeichnis der Datei hat |1 Einträge für |2 Prozessoren und |3 Verbindungen.",
     "The file's table of contents has |1 entries for |2 processors and |3 connections."},
    {kTxtConnectionOutside,
     "Verbindung |1 verbindet Prozessoren oder Pins, die es unter den |2 Prozessoren der Datei nicht gibt.",
     "Connection |1 joins processors or pins that the file's |2 processors do not have."},
    {kTxtNoWorkspace, "Die Datei ist keine Arbeitsbereichsdatei.",
     "The file is not a workspace file."},
    {kTxtVersionTooNew,
     "Der Arbeitsbereich |a|1|a hat die Version |2.|3 und ist neuer als dieses Programm; er wurde "
     "nicht geladen.",
     "The workspace |a|1|a has version |2.|3, which is newer than this program; it was not "
     "loaded."},
    {kTxtVersionUnknown,
     "Der Arbeitsbereich |a|1|a hat die unbekannte Version |2.|3 und wurde nicht geladen.",
     "The workspace |a|1|a has the unknown version |2.|3 and was not loaded."},
    {kTxtLineBreakInValue,
     "Der Wert von |a|2|a im Abschnitt [|1] enthält einen Zeilenumbruch und kann im "
     "Textformat nicht gespeichert werden.",
     "The value of |a|2|a in section [|1] contains a line break and cannot be stored in the "
     "text format."},
    {kTxtTextFormatRefused, "Der Arbeitsbereich kann im Textformat nicht gespeichert werden: |1",
     "The workspace cannot be saved in the text format: |1"},
    {kTxtBinaryFormatRefused, "Der Arbeitsbereich kann nicht gespeichert werden: |1",
     "The workspace cannot be saved: |1"},
    {kTxtParameterHasValue, "Parameter |2 von |a|1|a hat den Wert |a|3|a, |4",
     "parameter |2 of |a|1|a has the value |a|3|a, |4"},
    {kTxtEntryHasValue, "Der Eintrag |2 im Abschnitt [|1] hat den Wert |a|3|a, |4",
     "entry |2 of section [|1] has the value |a|3|a, |4"},
    {kTxtCommentHasValue, "Der Kommentar von |a|1|a lautet |a|2|a, |3",
     "the comment of |a|1|a reads |a|2|a, |3"},
    {kTxtScriptPathHasValue, "Der Pfad des Skripts lautet |a|1|a, |2",
     "the path of the script reads |a|1|a, |2"},
    {kTxtHoldsCharacters, "der Zeichen außerhalb von Windows-1252 enthält.",
     "which holds characters outside Windows-1252."},
    {kTxtHoldsBytesNoUtf8, "der Bytes enthält, die kein gültiges UTF-8 sind und sich in |1 nicht schreiben lassen.",
     "which holds bytes that are no valid UTF-8 and cannot be written in |1."},
    {kTxtWorkspaceNotRead, "Der Arbeitsbereich |a|1|a wurde nicht geladen: |2",
     "The workspace |a|1|a was not loaded: |2"},
    {kTxtHoldsBlanksAtEnds, "der mit Leerzeichen oder Tabulatoren beginnt oder endet.",
     "which begins or ends with blanks or tabs."},
    {kTxtHoldsLineBreak, "der einen Zeilenumbruch enthält.", "which holds a line break."},
    {kTxtHoldsNoFiniteNumber, "der keine endliche Zahl ist.", "which is no finite number."},
    {kTxtValueOfNoType,
     "Der Eintrag |2 im Abschnitt [|1] hat den Wert |a|3|a, der kein Wert vom Typ |4 ist.",
     "Entry |2 of section [|1] has the value |a|3|a, which is no value of type |4."},
    {kTxtCommentNotHeld,
     "Der Kommentar wurde nicht übernommen: Der Arbeitsbereich kann das Zeichen |a|1|a nicht speichern.",
     "The comment was not taken: the workspace cannot hold the character |a|1|a."},
    {kTxtCopyRefused, "Die Auswahl kann nicht in die Zwischenablage kopiert werden: |1",
     "The selection cannot be copied to the clipboard: |1"},
};

}  // namespace

std::string GetResString(int32_t id) {
  return id < kBoardOwnTexts ? texts::GetResString(id) : texts::LookUp(kTexts, id);
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace board
