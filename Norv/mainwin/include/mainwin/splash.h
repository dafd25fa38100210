#pragma once
// frmSplash: the splash screen shown while the program starts: the program's picture with the
// version (major.minor twice, black and, slightly offset, silver; the revision in parentheses),
// and below it, only while the processor database is rebuilt from the libraries or libraries are
// described, the frame with "Die Prozessordatenbank wird aktualisiert" (text 2493), a progress
// bar and the name of the library being described, with its place among the libraries during a
// rebuild ("Pixmora.so  (7 / 24)").
//
// It stays above every other window. A click on the picture or Esc unloads it; pressing the left
// button on the picture lets the user drag it. It follows the database's progress events. At the
// end of the start-up it may be held for the rest of its time on screen: a timer unloads it then,
// and the program runs on beneath it meanwhile.
#include <QPointer>
#include <QWidget>

#include "platform/messagebox.h"
#include "procdb/database.h"

class QLabel;
class QFrame;
class QTimer;
class zkProgressBar;

namespace mainwin {

class frmSplash : public QWidget, public procdb::ProcDataBaseListener {
  Q_OBJECT
 public:
  frmSplash();
  ~frmSplash() override;

  // The database whose progress the form shows (it becomes the database's listener); none to
  // stop following it.
  void SetProcDataBase(procdb::zkProcDataBase* database);
  // The handler of the database's progress: 0 opens the progress frame, 100 closes it; the bar
  // takes the value and the label the library's name, followed by its number and the number of
  // libraries in the database's list.
  void ProgressProcLoad(int32_t lValue, const std::string& sDll, int32_t lLoadType) override;
  // While libraries are described in child processes: the frame is shown, the label names the
  // library waited for, and the form is painted at once.
  void DescribingLibrary(const std::string& libraryName) override;
  // Damage reports of the database files are kept for the main window's protocol pane.
  void DataBaseDamaged(const std::string& message) override;
  const std::vector<std::string>& DamageReports() const { return damage_; }

  QLabel* Image1() const { return image_; }
  QFrame* fraProcessors() const { return frame_; }
  zkProgressBar* zkProgressBar1() const { return bar_; }
  QLabel* lblCurrentItem() const { return current_; }
  QLabel* lblVersion1a() const { return version1a_; }
  QLabel* lblVersion2() const { return version2_; }
  // Unloads the form (the user's click, Esc, or the start-up's end).
  void Unload();
  // Keeps the form on screen for `ms` more milliseconds without blocking, then unloads it.
  void HoldFor(uint32_t ms);
  // The timer of the hold ("holdTimer"): active while the form is held.
  QTimer* HoldTimer() const { return hold_; }
  // Esc unloads the form; true when the key was used.
  bool Form_KeyDown(int key);
  // A left press on the picture starts a drag of the form; a click without a drag unloads it.
  void Image1_MouseDown(const QMouseEvent& mouse);
  void Image1_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* image_;
  QLabel* version1a_;
  QLabel* version1b_;
  QLabel* version2_;
  QFrame* frame_;
  QLabel* label12_;
  zkProgressBar* bar_;
  QLabel* current_;
  QTimer* hold_;
  int32_t described_ = 0;  // libraries described so far in this rebuild
  procdb::zkProcDataBase* ProcDataBase = nullptr;  // not owned
  std::vector<std::string> damage_;
  QPoint dragOffset_;
  bool dragging_ = false;
};

// While it lives, a message box asked for by any code first hides the splash, which stays above
// every other window and would hide the box beneath it. The hook of the message boxes is the one
// that was installed when it was made, and it is put back at its end.
class SplashGivesWay {
 public:
  explicit SplashGivesWay(frmSplash* splash);
  ~SplashGivesWay();
  SplashGivesWay(const SplashGivesWay&) = delete;
  SplashGivesWay& operator=(const SplashGivesWay&) = delete;

 private:
  QPointer<frmSplash> splash_;
  plat::MessageBoxHook previous_;
};

}  // namespace mainwin
