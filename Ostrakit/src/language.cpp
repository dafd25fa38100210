#include "language.h"

#include "Ostrakit/zkCommon.h"

namespace ostrakit {

bool CLanguageItem::AddLang(const std::string& sKey, const std::string& sVal) {
  return texts_.emplace(sKey, sVal).second;
}

const std::string* CLanguageItem::GetStr(const std::string& sKey) const {
  auto it = texts_.find(sKey);
  return it == texts_.end() ? nullptr : &it->second;
}

CLanguage::CLanguage() {
  AddText(1601, "Bitte geben Sie den Pfad für die |1-Quelldateien an.",
          "Please specify the path for the |1-source files.");
  AddText(1701, "Bitte geben Sie ein Zielverzeichnis ein oder wählen Sie eins aus.",
          "Please specify the destination directory or select one.");
  AddText(1801, "Das Zielverzeichnis:", "The destination directory");
  AddText(1901, "existiert nicht. Soll dieses Verzeichnis erstellt werden?",
          "doesn't exist. Should this directory be created?");
  AddText(2001, "Verzeichnis wechseln", "Change directory");
  AddText(2011, "Installieren von", "Installing of");
  AddText(2021, "Das Verzeichnis existiert nicht!", "The directory doesn't exist.");
  AddText(2031, "Das angegebene Verzeichnis:", "The specified directory:");
  // The example is a full path of this system, which has no drive letters.
  AddText(2041,
          "ist ungültig, unvollständig oder schreibgeschützt. Bitte geben Sie einen vollständigen "
          "Pfad an, zum Beispiel '/home/anwender/Anwendungen'.",
          "is invalid, incomplete or write protected. Please specify a complete path, e.g. "
          "'/home/user/Applications'.");
  AddText(2051, "Netzwerkpfad '|1' kann nicht gelesen werden", "Network path '|1' can not be read");
  AddText(2061, "Kein Lesen möglich von Laufwerk ", "No reading possible from drive ");
  AddText(2071,
          "Bitte stellen Sie sicher, daß der Pfad richtig ist und daß Sie die nötigen "
          "Zugriffsrechte haben.",
          "Please check validity of the specified path and ensure that you own the necessary "
          "access rights.");
  AddText(2081,
          "Stellen Sie sicher, daß die Diskettenöffnung geschlossen ist, daß die Diskette "
          "formatiert ist und daß sie nicht beschädigt ist.",
          "Please ensure that the diskdrive is closed and the disk is formatted and not damaged.");
  AddText(10001, "Fehler", "Error");
  AddText(10002, "Fehler ", "Error ");
  AddText(10003, ". Bitte informieren Sie den Hersteller!", ". Please contact the manufacturer!");
  AddText(10004, "Datentyp wird nicht unterstützt!", "The datatype is not supported!");
  AddText(10005, "Überlauf", "Overflow");
  AddText(10006, "Die Datei |a|1|a konnte nicht gefunden werden!",
          "The file |a|1|a could not be found!");
  AddText(10007, "Der Ordner |a|1|a konnte nicht gefunden werden!",
          "The folder |a|1|a could not be found!");
  AddText(10008, " ist keine Datei.", " is not a file.");
  AddText(10009, "Die Datei ", "The file ");
  AddText(10010, " ist schreibgeschützt.", " is write protected.");
  AddText(10011, "Bitte geben Sie einen numerischen Wert ein!", "Please insert a numerical value!");
  AddText(10012, "Eigenschaft wird nicht unterstützt!", "Property is not supported");
  AddText(10013, "Der Datentyp der Variable |aV|a wird nicht unterstützt.",
          "The datatype of the variable |aV|a is not supported.");
  AddText(10014, "|aV|a ist kein Array!", "|aV|a isn't an array!");
  AddText(10015,
          "|n|nHinweis: Ändern Sie den Datentyp in |aVariant/x|a wobei für |ax|a die Datentypen "
          "|aByte|a, |aInteger|a, |aLong|a, |aSingle|a und |aDouble|a verwendet werden können!",
          "|n|nInformation: Change the Datatype to |aVariant/x|a, with |aByte|a, |aInteger|a, "
          "|aLong|a, |aSingle|a or |aDouble|a as datatype for |ax|a.");
  AddText(10016, "Die Datei |a|1|a kann nicht gespeichert werden: Den Ordner |a|2|a gibt es nicht mehr.",
          "The file |a|1|a cannot be saved: the folder |a|2|a no longer exists.");
  AddText(10017, "Die Datei |a|1|a kann nicht gespeichert werden: In den Ordner |a|2|a darf nicht geschrieben werden.",
          "The file |a|1|a cannot be saved: the folder |a|2|a cannot be written.");
  AddText(10018, "Die Datei |a|1|a kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie.",
          "The file |a|1|a cannot be saved: there is no room left for it on the disk.");
  AddText(10019, "Die Datei |a|1|a kann nicht gespeichert werden: |2",
          "The file |a|1|a cannot be saved: |2");
  AddText(10022, "Die Datei |a|1|a kann nicht gespeichert werden: Sie darf nicht geschrieben werden.",
          "The file |a|1|a cannot be saved: it may not be written.");
  AddText(10023, "Die Datei |a|1|a kann nicht gespeichert werden: |a|2|a ist kein Ordner.",
          "The file |a|1|a cannot be saved: |a|2|a is not a folder.");
  AddText(10024,
          "Die Datei |a|1|a kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf.",
          "The file |a|1|a cannot be saved: it would be larger than a file may grow here.");
  AddText(10020, "Die Datei |a|1|a kann nicht geöffnet werden: Sie darf nicht gelesen werden.",
          "The file |a|1|a cannot be opened: it may not be read.");
  AddText(10021, "Die Datei |a|1|a kann nicht geöffnet werden: |2", "The file |a|1|a cannot be opened: |2");
  AddText(10025, "An ihrer Stelle steht eine symbolische Verknüpfung; sie bleibt, wie sie ist.",
          "A symbolic link stands in its place; it is left as it is.");
  AddText(10026, "An ihrer Stelle steht ein Ordner; er bleibt, wie er ist.",
          "A folder stands in its place; it is left as it is.");
  AddText(10027,
          "An ihrer Stelle steht keine gewöhnliche Datei (eine Pipe, ein Socket oder ein Gerät); sie bleibt, wie sie ist.",
          "Something other than a plain file (a pipe, a socket or a device) stands in its place; it is left as it is.");
}

void CLanguage::AddText(int32_t number, const char* german, const char* english) {
  std::string key = std::to_string(number);
  if (!ItemExists(key)) items_.emplace(key, CLanguageItem(key));
  CLanguageItem& item = items_.at(key);
  item.AddLang("0", german);
  item.AddLang("1", english);
}

bool CLanguage::ItemExists(const std::string& key) const { return items_.count(key) != 0; }

const std::string* CLanguage::GetStr(int32_t number) const {
  auto it = items_.find(std::to_string(number));
  return it == items_.end() ? nullptr : it->second.GetStr(std::to_string(language_));
}

CLanguage& libraryLanguage() {
  static CLanguage language;
  return language;
}

int32_t currentLanguage() { return libraryLanguage().Language(); }

}  // namespace ostrakit

namespace MCommon {

std::string GetLangStr(int32_t number) {
  const std::string* text = ostrakit::libraryLanguage().GetStr(number);
  return text != nullptr ? *text : std::string();
}

}  // namespace MCommon
