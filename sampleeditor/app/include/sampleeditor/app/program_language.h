#pragma once
// The editor speaks German: the buttons of its message boxes (Qt's standard buttons) carry the
// German captions of the system's boxes, so that "Änderungen speichern?" is answered with "Ja",
// "Nein" or "Abbrechen", not with English buttons under a German text.
#include <QTranslator>

namespace stich::app {

// Installed into the application while it lives.
class ProgramLanguage : public QTranslator {
 public:
  ProgramLanguage();
  ~ProgramLanguage() override;
  ProgramLanguage(const ProgramLanguage&) = delete;
  ProgramLanguage& operator=(const ProgramLanguage&) = delete;

  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override;
};

}  // namespace stich::app
