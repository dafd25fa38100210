// A path set into a dialog's control, shortened to the control's width.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Ostrakit/zkFile.h"
#include "gui_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

TEST(DialogItemPath, ShortensTheMiddleOfAPathToTheControlsWidth) {
  ot::app();
  QDialog dlg;
  auto* edit = new QLineEdit(&dlg);
  edit->setObjectName("1014");
  edit->setGeometry(10, 10, 220, 24);
  auto* label = new QLabel(&dlg);
  label->setObjectName("1015");
  label->setGeometry(10, 44, 400, 20);
  auto* plain = new QWidget(&dlg);
  plain->setObjectName("1016");
  dlg.resize(440, 80);
  dlg.show();

  const std::string path = "/home/user/Norvalis/Arbeitsbereiche/Projekt Alpha/Bilder/Auswertung.zkp";
  zkFile f;
  ASSERT_TRUE(f.zkPathSetDlgItemPath(&dlg, 1014, path));
  const QString shown = edit->text();
  EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(".../")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("/Auswertung.zkp")) << shown.toStdString();
  EXPECT_LT(QFontMetrics(edit->font()).horizontalAdvance(shown), 220);

  ASSERT_TRUE(f.zkPathSetDlgItemPath(&dlg, 1015, "/tmp/a.zkp"));
  EXPECT_EQ(label->text(), "/tmp/a.zkp") << "a path that fits stays whole";
  ASSERT_TRUE(f.zkPathSetDlgItemPath(&dlg, 1016, "/tmp/b.zkp"));
  EXPECT_EQ(plain->windowTitle(), "/tmp/b.zkp") << "a control without text gets it as its title";
  EXPECT_FALSE(f.zkPathSetDlgItemPath(&dlg, 1099, path));
  EXPECT_FALSE(f.zkPathSetDlgItemPath(nullptr, 1014, path));
  ot::screenshot(dlg, "dialog_item_path");
}

}  // namespace
