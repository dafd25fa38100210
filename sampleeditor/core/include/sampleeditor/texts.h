#pragma once
// The editor's fixed texts: its caption, the names it gives, and the messages of loading, saving
// and closing. Message texts are complete except where a function below inserts a name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sampleeditor/set_file.h"

namespace stich {

// Caption of the main window; every message box of the main window carries it.
inline constexpr const char* kCaption = "Norvalis - Stichprobeneditor";
// Name and description of region 0.
inline constexpr const char* kWholePicture = "(gesamtes Bild)";
// Names given when none is stored: "Klasse" or "Bereich" directly followed by the number.
inline constexpr const char* kClassPrefix = "Klasse";
inline constexpr const char* kRegionPrefix = "Bereich";

inline constexpr const char* kNoSetName = "Sie haben keinen Namen für die Stichprobe vergeben!";
inline constexpr const char* kSetNameNoFileName =
    "Der Name der Stichprobe ist der Name ihrer Datei im Ordner \"TestSets\": Er darf kein \"/\" und kein \"\\\" "
    "enthalten und nicht mit \".\" beginnen.\r\nBitte geben Sie einen anderen Namen ein!";
inline constexpr const char* kNoPictures = "Sie haben keine Dateien ausgewählt!";
inline constexpr const char* kSaveChanges = "Änderungen speichern?";

// "Stichprobendatei "<name>.zks" ist bereits vorhanden." CR LF "Vorhandene Datei überschreiben?"
std::string OverwriteQuestion(std::string_view setName);
// "Änderungen in  "<name>.zks" speichern?" (two blanks after "in").
std::string SaveChangesInQuestion(std::string_view setName);
// "Fehler beim lesen der Datei "<file name with extension>"."
std::string ReadErrorMessage(std::string_view fileName);
// The same followed by CR LF "Die Datei enthält keine Stichprobe.": a file that holds no set.
std::string NotASetMessage(std::string_view fileName);
// "Fehler beim Speichern der Datei "<file name with extension>"." CR LF and the reason.
std::string WriteErrorMessage(std::string_view fileName, std::string_view reason);
// Why a set cannot be saved as it is, naming the first picture, class or region whose text the
// file cannot hold (the name in double quotes, each line break shown as "↵"): "Der Name des
// Bildes "<path>"", "Die Bezeichnung der Klasse "<name>"" (or "Die Beschreibung der Klasse
// "<name>"" when the description is the one), "Die Bezeichnung des Bereichs "<name>"" (or "Die
// Beschreibung des Bereichs ..."), followed by the fault: " enthält einen Zeilenumbruch und kann
// in der Stichprobendatei nicht gespeichert werden.", " enthält Zeichen, die es in der
// Stichprobendatei (Windows-1252) nicht gibt, und kann dort nicht gespeichert werden." (in a file
// of another form `form`: " enthält Bytes, die kein gültiges UTF-8 sind, und kann in der
// Stichprobendatei (UTF-16) nicht gespeichert werden."), " enthält ein Nullzeichen und ..." or
// " beginnt oder endet mit Leerzeichen oder Tabulatoren, die die Stichprobendatei nicht behält,
// und kann dort nicht gespeichert werden." or " enthält "\", das die Stichprobendatei als
// Trennzeichen liest, ...".
std::string PictureNotKeptMessage(std::string_view path, ValueFault fault, plat::TextForm form = plat::TextForm::Cp1252);
std::string ClassNotKeptMessage(std::string_view name, bool description, ValueFault fault,
                                plat::TextForm form = plat::TextForm::Cp1252);
std::string RegionNotKeptMessage(std::string_view name, bool description, ValueFault fault,
                                 plat::TextForm form = plat::TextForm::Cp1252);
// The same for the description of the picture ("Die Beschreibung des Bildes "<path>"").
std::string PictureDescriptionNotKeptMessage(std::string_view path, ValueFault fault,
                                             plat::TextForm form = plat::TextForm::Cp1252);

// What the user can do about a save refused for a value, each its own line after the refusal.
// A picture's name (its file) and its description where the set file gives it none, which is
// its file name; a description the file gave it, which has no box; a class's or a region's name
// and description, which their boxes change.
inline constexpr const char* kRenamePictureHint =
    "Bitte benennen Sie die Bilddatei um oder nehmen Sie das Bild aus der Stichprobe.";
inline constexpr const char* kPictureDescriptionHint =
    "Ohne eigene Beschreibung in der Stichprobendatei ist sie der Dateiname des Bildes: Bitte benennen Sie die "
    "Bilddatei um oder nehmen Sie das Bild aus der Stichprobe.";
inline constexpr const char* kStoredPictureDescriptionHint =
    "Die Beschreibung kommt aus der Stichprobendatei; der Editor ändert sie nicht: Bitte nehmen Sie das Bild aus der "
    "Stichprobe.";
inline constexpr const char* kClassNameHint = "Bitte geben Sie der Klasse eine andere Bezeichnung.";
inline constexpr const char* kClassDescriptionHint = "Bitte ändern Sie die Beschreibung der Klasse.";
inline constexpr const char* kRegionNameHint = "Bitte geben Sie dem Bereich eine andere Bezeichnung.";
inline constexpr const char* kRegionDescriptionHint = "Bitte ändern Sie die Beschreibung des Bereichs.";

// The refusal of a typed class or region name that another class or region of the list has.
inline constexpr const char* kNameInUse =
    "Bezeichnung ist bereits vorhanden.\r\nBitte geben Sie eine eindeutige Bezeichnung ein!";
// The refusal of a typed region name that cannot stand in a file name.
inline constexpr const char* kRegionNameNoFileName =
    "Die Bezeichnung eines Bereichs ist Teil der Dateinamen seiner Ausschnitte: Sie darf kein \"/\", kein "
    "\"\\\" und keinen Zeilenumbruch enthalten und nicht \".\" oder \"..\" sein.\r\nBitte geben Sie eine andere "
    "Bezeichnung ein!";
// The refusal of a typed region name longer than its files' names can hold: "Die Bezeichnung
// eines Bereichs ist Teil der Dateinamen seiner Ausschnitte: Sie darf höchstens <n> Bytes lang
// sein." CR LF "Bitte geben Sie eine kürzere Bezeichnung ein!"
std::string RegionNameTooLongMessage(size_t bytes);
// The refusal of a typed name that the set file cannot keep: the reason (ClassNotKeptMessage,
// RegionNotKeptMessage), CR LF "Bitte geben Sie eine andere Bezeichnung ein!"
std::string NameNotKeptRefusal(std::string_view reason);
// A region the cut passes over because its file's name would be too long: "Bereich "<name>" des
// Bildes "<picture>": Der Dateiname "<file>" seines Ausschnitts ist länger als <n> Bytes."
std::string RegionFileNameTooLongMessage(std::string_view name, std::string_view picture, std::string_view file,
                                         size_t bytes);
// A region the cut passes over because a value of its cut cannot stand in the cut's script:
// "Bereich "<name>" des Bildes "<picture>": " and the cause.
std::string RegionNotCutMessage(std::string_view name, std::string_view picture, std::string_view cause);
// The note after loading a set whose regions have such names, each name in double quotes:
// "Die Bezeichnung des Bereichs "a/b" kann nicht Teil eines Dateinamens sein ..." (or, for
// several, "Die Bezeichnungen der Bereiche "a/b", "../x" können ..."), CR LF and that their
// regions are not cut until they are renamed.
std::string RegionNamesNoFileNamesMessage(const std::vector<std::string>& names);
// A region the cut passes over for its name: "Bereich "<name>" des Bildes "<picture>": Seine
// Bezeichnung kann nicht Teil eines Dateinamens sein."
std::string RegionNameNotCutMessage(std::string_view name, std::string_view picture);

// "Der Ordner "<folder>" konnte nicht gelesen werden." CR LF and the reason.
std::string FolderReadErrorMessage(std::string_view folder, std::string_view reason);
// "Die Einstellung "<key>" konnte nicht gespeichert werden." CR LF and the reason.
std::string SettingWriteErrorMessage(std::string_view key, std::string_view reason);
// "Der Datenordner "<folder>" ist nicht da. Solange er fehlt, wird der Programmordner
// "<program folder>" verwendet; die Einstellung bleibt erhalten."
std::string DataFolderMissingMessage(std::string_view folder, std::string_view programFolder);

// The info line: "Bereich: " + region + three blanks + "Datei: " + file name.
std::string InfoText(std::string_view regionName, std::string_view fileName);
// The picture count line: the number followed by " Elemente".
std::string ItemCountText(int32_t count);
// The size line: width " x " height " Pixel, " colours " Bit Farbtiefe"; empty when width +
// height is 0. The planes are not shown.
std::string PicSizeText(int32_t width, int32_t height, int32_t planes, int32_t colors);

}  // namespace stich
