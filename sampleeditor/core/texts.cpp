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

std::string LineBreakInPictureMessage(std::string_view path) {
  return "Der Name des Bildes " + quoted(ostrakit::ReplaceLineBreaks(path, "↵")) +
         " enthält einen Zeilenumbruch und kann in der Stichprobendatei nicht gespeichert werden.";
}

namespace {
constexpr const char* kNotInCodePage =
    " enthält Zeichen, die es in der Stichprobendatei (Windows-1252) nicht gibt, und kann dort nicht "
    "gespeichert werden.";
}  // namespace

std::string CodePageInPictureMessage(std::string_view path) {
  return "Der Name des Bildes " + quoted(path) + kNotInCodePage;
}

std::string CodePageInClassMessage(std::string_view name, bool description) {
  return (description ? "Die Beschreibung der Klasse " : "Die Bezeichnung der Klasse ") + quoted(name) +
         kNotInCodePage;
}

std::string CodePageInRegionMessage(std::string_view name, bool description) {
  return (description ? "Die Beschreibung des Bereichs " : "Die Bezeichnung des Bereichs ") + quoted(name) +
         kNotInCodePage;
}

std::string RegionNamesNoFileNamesMessage(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + quoted(name);
  if (names.size() == 1)
    return "Die Bezeichnung des Bereichs " + list +
           " kann nicht Teil eines Dateinamens sein: Sie enthält \"/\" oder \"\\\" oder ist \".\" oder \"..\"."
           "\r\nSeine Ausschnitte werden erst gespeichert, wenn er umbenannt ist.";
  return "Die Bezeichnungen der Bereiche " + list +
         " können nicht Teil eines Dateinamens sein: Sie enthalten \"/\" oder \"\\\" oder sind \".\" oder \"..\"."
         "\r\nIhre Ausschnitte werden erst gespeichert, wenn sie umbenannt sind.";
}

std::string RegionNameNotCutMessage(std::string_view name, std::string_view picture) {
  return "Bereich " + quoted(name) + " des Bildes " + quoted(picture) +
         ": Seine Bezeichnung kann nicht Teil eines Dateinamens sein.";
}

std::string FolderReadErrorMessage(std::string_view folder, std::string_view reason) {
  return "Der Ordner " + quoted(folder) + " konnte nicht gelesen werden.\r\n" + std::string(reason);
}

std::string SettingWriteErrorMessage(std::string_view key, std::string_view reason) {
  return "Die Einstellung " + quoted(key) + " konnte nicht gespeichert werden.\r\n" + std::string(reason);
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
