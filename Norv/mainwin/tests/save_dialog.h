#pragma once
// Answers the next File > Save As dialog as a user does: picks a file type in the type box by
// key, enters the file name, clicks Save and, when the file is there already, confirms that it
// is to be replaced.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace mainwin::test {

// `typeDown`: how many times the type box is moved down from the type the dialog proposes.
inline void answerNextSaveDialog(const std::string& path, int typeDown = 0) {
  QTimer::singleShot(0, [path, typeDown] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    for (int i = 0; i < typeDown; ++i) QTest::keyClick(types, Qt::Key_Down);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    // The dialog's own question about an existing file, answered Yes.
    QTimer::singleShot(0, [] {
      if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    });
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    FAIL() << "no Save button";
  });
}

}  // namespace mainwin::test
