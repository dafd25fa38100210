#include "sampleeditor/texts.h"

#include "Ostrakit/zkFreeText.h"

namespace stich {

namespace {
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

std::string OverwriteQuestion(std::string_view setName) {
  return "Stichprobendatei " + quoted(std::string(setName) + ".zks") +
         " ist bereits vorhanden.\r\nVorhandene Datei überschreiben?";
}

std::string SaveChangesInQuestion(std::string_view setName) {
  return "Änderungen in  " + quoted(std::string(setName) + ".zks") + " speichern?";
}

std::string ReadErrorMessage(std::string_view fileName) {
  return "Fehler beim lesen der Datei " + quoted(fileName) + ".";
}

std::string NotASetMessage(std::string_view fileName) {
  return ReadErrorMessage(fileName) + "\r\nDie Datei enthält keine Stichprobe.";
}

std::string WriteErrorMessage(std::string_view fileName, std::string_view reason) {
  return "Fehler beim Speichern der Datei " + quoted(fileName) + ".\r\n" + std::string(reason);
}

namespace {

std::string shown(std::string_view name) { return quoted(ostrakit::ReplaceLineBreaks(name, "↵")); }

std::string faultText(ValueFault fault, plat::TextForm form) {
  switch (fault) {
    case ValueFault::LineBreak:
      return " enthält einen Zeilenumbruch und kann in der Stichprobendatei nicht gespeichert werden.";
    case ValueFault::CodePage:
      // In a file of UTF-8 or UTF-16 only bytes that are no UTF-8 are not held.
      if (form != plat::TextForm::Cp1252)
        return " enthält Bytes, die kein gültiges UTF-8 sind, und kann in der Stichprobendatei (" +
               std::string(plat::textFormName(form)) + ") nicht gespeichert werden.";
      return " enthält Zeichen, die es in der Stichprobendatei (Windows-1252) nicht gibt, und kann dort nicht "
             "gespeichert werden.";
    case ValueFault::Nul:
      return " enthält ein Nullzeichen und kann in der Stichprobendatei nicht gespeichert werden.";
    case ValueFault::EndBlank:
      return " beginnt oder endet mit Leerzeichen oder Tabulatoren, die die Stichprobendatei nicht behält, und kann "
             "dort nicht gespeichert werden.";
    case ValueFault::Separator:
      return " enthält \"\\\", das die Stichprobendatei als Trennzeichen liest, und kann dort nicht gespeichert werden.";
    case ValueFault::LoneBreak:
      return " enthält einen Zeilenumbruch, der nicht aus CR und LF besteht, und kann in der Stichprobendatei nicht "
             "gespeichert werden.";
    case ValueFault::Quotes:
      return " steht in Anführungszeichen, die nicht jedes Programm aus der Stichprobendatei gleich liest, und kann "
             "dort nicht gespeichert werden.";
    case ValueFault::None:
      break;
  }
  return {};
}

}  // namespace

std::string PictureNotKeptMessage(std::string_view path, ValueFault fault, plat::TextForm form) {
  return "Der Name des Bildes " + shown(path) + faultText(fault, form);
}

std::string PictureDescriptionNotKeptMessage(std::string_view path, ValueFault fault, plat::TextForm form) {
  return "Die Beschreibung des Bildes " + shown(path) + faultText(fault, form);
}

std::string ClassNotKeptMessage(std::string_view name, bool description, ValueFault fault, plat::TextForm form) {
  return (description ? "Die Beschreibung der Klasse " : "Die Bezeichnung der Klasse ") + shown(name) +
         faultText(fault, form);
}

std::string RegionNotKeptMessage(std::string_view name, bool description, ValueFault fault, plat::TextForm form) {
  return (description ? "Die Beschreibung des Bereichs " : "Die Bezeichnung des Bereichs ") + shown(name) +
         faultText(fault, form);
}

std::string RegionNamesNoFileNamesMessage(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + shown(name);
  if (names.size() == 1)
    return "Die Bezeichnung des Bereichs " + list +
           " kann nicht Teil eines Dateinamens sein: Sie enthält \"/\", \"\\\" oder einen Zeilenumbruch oder ist \".\" "
           "oder \"..\"."
           "\r\nSeine Ausschnitte werden erst gespeichert, wenn er umbenannt ist.";
  return "Die Bezeichnungen der Bereiche " + list +
         " können nicht Teil eines Dateinamens sein: Sie enthalten \"/\", \"\\\" oder einen Zeilenumbruch oder sind "
         "\".\" oder \"..\"."
         "\r\nIhre Ausschnitte werden erst gespeichert, wenn sie umbenannt sind.";
}

std::string RegionNotCutMessage(std::string_view name, std::string_view picture, std::string_view cause) {
  return "Bereich " + shown(name) + " des Bildes " + shown(picture) + ": " + std::string(cause);
}

std::string RegionNameNotCutMessage(std::string_view name, std::string_view picture) {
  return RegionNotCutMessage(name, picture, "Seine Bezeichnung kann nicht Teil eines Dateinamens sein.");
}

std::string RegionFileNameTooLongMessage(std::string_view name, std::string_view picture, std::string_view file,
                                         size_t bytes) {
  return RegionNotCutMessage(name, picture,
                             "Der Dateiname " + quoted(file) + " seines Ausschnitts ist länger als " +
                                 std::to_string(bytes) + " Bytes.");
}

std::string RegionNameTooLongMessage(size_t bytes) {
  return "Die Bezeichnung eines Bereichs ist Teil der Dateinamen seiner Ausschnitte: Sie darf höchstens " +
         std::to_string(bytes) + " Bytes lang sein.\r\nBitte geben Sie eine kürzere Bezeichnung ein!";
}

std::string NameNotKeptRefusal(std::string_view reason) {
  return std::string(reason) + "\r\nBitte geben Sie eine andere Bezeichnung ein!";
}

std::string FolderReadErrorMessage(std::string_view folder, std::string_view reason) {
  return "Der Ordner " + quoted(folder) + " konnte nicht gelesen werden.\r\n" + std::string(reason);
}

std::string SettingWriteErrorMessage(std::string_view key, std::string_view reason) {
  return "Die Einstellung " + quoted(key) + " konnte nicht gespeichert werden.\r\n" + std::string(reason);
}

std::string DataFolderMissingMessage(std::string_view folder, std::string_view programFolder) {
  return "Der Datenordner " + quoted(folder) + " ist nicht da. Solange er fehlt, wird der Programmordner " +
         quoted(programFolder) + " verwendet; die Einstellung bleibt erhalten.";
}

std::string InfoText(std::string_view regionName, std::string_view fileName) {
  return "Bereich: " + std::string(regionName) + "   Datei: " + std::string(fileName);
}

std::string ItemCountText(int32_t count) { return std::to_string(count) + " Elemente"; }

std::string PicSizeText(int32_t width, int32_t height, int32_t /*planes*/, int32_t colors) {
  if (static_cast<int64_t>(width) + height == 0) return {};
  return std::to_string(width) + " x " + std::to_string(height) + " Pixel, " +
         std::to_string(colors) + " Bit Farbtiefe";
}

}  // namespace stich
