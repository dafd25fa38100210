#include "sampleeditor/app/program_language.h"

#include <QCoreApplication>
#include <cstring>

namespace stich::app {

ProgramLanguage::ProgramLanguage() { QCoreApplication::installTranslator(this); }

ProgramLanguage::~ProgramLanguage() { QCoreApplication::removeTranslator(this); }

QString ProgramLanguage::translate(const char* context, const char* sourceText, const char*, int) const {
  // The captions Qt gives its standard buttons, as the German system's boxes name them.
  static const struct {
    const char* english;
    const char* german;
  } buttons[] = {{"OK", "OK"},          {"&Yes", "&Ja"},         {"&No", "&Nein"},
                 {"Cancel", "Abbrechen"}, {"Retry", "&Wiederholen"}, {"Abort", "&Abbrechen"},
                 {"Ignore", "&Ignorieren"}, {"Close", "Schließen"}};
  if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QPlatformTheme") != 0) return {};
  for (const auto& b : buttons)
    if (std::strcmp(sourceText, b.english) == 0) return QString::fromUtf8(b.german);
  return {};
}

}  // namespace stich::app
