#include "sampleeditor/app/mStichMain.h"

#include <QApplication>

#include "platform/c_numbers.h"
#include "platform/messagebox.h"
#include "platform/qt/param_dialog.h"
#include "sampleeditor/app/program_language.h"
#include "sampleeditor/app/frmStich.h"

namespace stich::app {

std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

std::unique_ptr<frmStich> Start(const std::string& programFolder, const std::string& commandLine) {
  auto form = std::make_unique<frmStich>(programFolder);
  form->InitToolbar();
  form->ReadProp();
  form->TabStrip1_Click();
  if (!form->StartUp(commandLine)) return nullptr;
  return form;
}

int Main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::resetNumericLocale();
  QApplication::setApplicationName("Samplora");
  const ProgramLanguage german;
  plat::setMessageBoxHook(plat::qt::showMessageBox);
  const std::unique_ptr<frmStich> form =
      Start(QCoreApplication::applicationDirPath().toStdString(), CommandLine(argc, argv));
  if (!form) return 0;
  form->show();
  return app.exec();
}

}  // namespace stich::app
