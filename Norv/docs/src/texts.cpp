#include "docs/texts.h"

#include "procdb/texts.h"
#include "texts/texts.h"

namespace docs {

namespace {

constexpr texts::TextEntry kOwnTexts[] = {
    {kTxtPictureSaveFilter, "Bitmap Datei (*.bmp)|*.bmp|JPEG Datei (*.jpg)|*.jpg",
     "Bitmap file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg"},
    {kTxtPictureFormatRefused,
     "Die Datei |a|1|a kann nicht gespeichert werden: Bilder werden als Bitmap (.bmp) oder JPEG "
     "(.jpg, .jpeg) gespeichert.",
     "The file |a|1|a cannot be saved: pictures are saved as bitmap (.bmp) or JPEG (.jpg, "
     ".jpeg)."},
    {kTxtInvalidPicture, "Ungültiges Bild", "Invalid picture"},
    {kTxtChartFormatRefused,
     "Die Datei |a|1|a kann nicht gespeichert werden: Diagramme werden als Bitmap (.bmp), "
     "Windows-Metadatei (.wmf) oder Diagramm-Datei (.vtc) gespeichert.",
     "The file |a|1|a cannot be saved: charts are saved as bitmap (.bmp), Windows metafile (.wmf) "
     "or chart file (.vtc)."},
    {kTxtChartUndrawableValues,
     "Das Chart enthält Werte, die es nicht darstellen kann: Unendliche Werte stehen am Rand der "
     "Werteachse, Werte, die keine Zahl sind (NaN), fehlen.",
     "The chart holds values it cannot draw: infinite values stand at the edge of the value axis, "
     "values that are not a number (NaN) are left out."},
    {kTxtChartLegendLimited, "Die Legende nennt die ersten |1 von |2 Reihen; gezeichnet sind alle |2.",
     "The legend names the first |1 of |2 series; all |2 are drawn."},
    {kTxtChartLabelRefused,
     "Die Beschriftung |a|1|a enthält einen Zeilenumbruch, den eine Diagramm-Datei nicht halten "
     "kann.",
     "The label |a|1|a holds a line break, which a chart file cannot hold."},
    {kTxtTextCodePageRefused,
     "Die Datei |a|1|a wurde nicht gespeichert: Das Zeichen |a|2|a in Zeile |3 gibt es in einer "
     "Textdatei (Windows-1252) nicht. Als RTF-Datei (.rtf) gespeichert bleibt es erhalten.",
     "The file |a|1|a was not saved: the character |a|2|a in line |3 does not exist in a text "
     "file (Windows-1252). Saved as an RTF file (.rtf) it is kept."},
    {kTxtPathNotHeld,
     "|a|1|a kann nicht als Parameter gespeichert werden: Der Arbeitsbereich kann das Zeichen |a|2|a "
     "nicht speichern. Bitte wählen Sie einen anderen Namen.",
     "|a|1|a cannot be stored as a parameter: the workspace cannot hold the character |a|2|a. Please "
     "choose another name."},
    {kTxtUserInterruptInPass, "Abbruch durch Nutzer bei Objekt |1, Merkmal |2 im |3. Durchlauf|n",
     "User interrupt at object |1, feature |2 in pass |3|n"},
};

}  // namespace

std::string GetResString(int32_t id) {
  return id > kOwnTextsStart ? texts::LookUp(kOwnTexts, id) : texts::GetResString(id);
}

std::string Text(int32_t id, std::initializer_list<std::string_view> values) {
  return procdb::Insert(GetResString(id), values);
}

}  // namespace docs
