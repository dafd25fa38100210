#include "mainwin/splash.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "Ostrakit/zkScreen.h"
#include "Steuflor/zkProgressBar.h"
#include "mainwin/about.h"
#include "mainwin/pictures.h"
#include "mainwin/services.h"
#include "platform/messages.h"

namespace mainwin {

namespace {

int px(double twips) { return static_cast<int>(std::lround(twips / ostrakit::TwipsPerPixelX())); }

}  // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      image_(new QLabel(this)),
      version1a_(nullptr),
      version1b_(new QLabel(this)),
      version2_(nullptr),
      frame_(new QFrame(this)),
      label12_(new QLabel(frame_)),
      bar_(new zkProgressBar(frame_)),
      current_(new QLabel(frame_)),
      hold_(new QTimer(this)) {
  setObjectName("frmSplash");
  setAttribute(Qt::WA_DeleteOnClose);
  const int formWidth = px(6750);
  resize(formWidth, px(5955));

  // The picture fills the form's width; the form shows only the picture until a rebuild starts.
  const int designWidth = px(6750), designHeight = px(4170);
  const int pictureHeight = formWidth * designHeight / designWidth - 1;
  const int pictureWidth = formWidth - 2;
  image_->setObjectName("Image1");
  image_->setGeometry(0, 0, pictureWidth, pictureHeight);
  image_->setPixmap(ProgramPicture(pictureWidth, pictureHeight));
  image_->installEventFilter(this);

  const ProgramVersion v = Version();
  const QString version = QString("%1.%2").arg(v.Major).arg(v.Minor);
  QFont big("Arial Black");
  big.setPointSizeF(15.75);
  big.setWeight(QFont::Black);
  version1b_->setObjectName("lblVersion1b");
  version1b_->setFont(big);
  version1b_->setText(version);
  version1b_->setStyleSheet("color: #c0c0c0; background: transparent;");
  version1a_ = new QLabel(version, this);
  version1a_->setObjectName("lblVersion1a");
  version1a_->setFont(big);
  version1a_->setStyleSheet("color: black; background: transparent;");
  version2_ = new QLabel(QString("(%1)").arg(v.Revision), this);
  version2_->setObjectName("lblVersion2");
  version2_->setStyleSheet("color: white; background: transparent;");
  version1a_->adjustSize();
  version1b_->adjustSize();
  version2_->adjustSize();
  const QPoint at(pictureWidth - version1a_->width() - 24, pictureHeight - version1a_->height() - 12);
  version1a_->move(at);
  version1b_->move(at + QPoint(px(60), px(45)));
  version2_->move(at.x() + version1a_->width() + 4, at.y() + version1a_->height() - version2_->height() - 2);
  for (QLabel* l : {version1a_, version1b_, version2_}) l->setAttribute(Qt::WA_TransparentForMouseEvents);

  frame_->setObjectName("fraProcessors");
  frame_->setFrameShape(QFrame::NoFrame);
  frame_->setGeometry(0, pictureHeight, formWidth, px(1695));
  label12_->setObjectName("Label12");
  label12_->setProperty("Tag", "2493");
  QFont bold = label12_->font();
  bold.setBold(true);
  label12_->setFont(bold);
  label12_->setAlignment(Qt::AlignCenter);
  label12_->setGeometry(8, 10, formWidth - 16, 24);
  bar_->setObjectName("zkProgressBar1");
  bar_->InitProperties();
  bar_->BackColor(0x00FFFFFFu);
  bar_->BarColor(116);
  bar_->Min(0);
  bar_->Max(100);
  bar_->Value(0);
  bar_->setGeometry(16, 44, formWidth - 32, 22);
  current_->setObjectName("lblCurrentItem");
  current_->setAlignment(Qt::AlignCenter);
  current_->setGeometry(8, 74, formWidth - 16, 24);
  frame_->hide();

  hold_->setObjectName("holdTimer");
  hold_->setSingleShot(true);
  connect(hold_, &QTimer::timeout, this, &frmSplash::Unload);

  LocalizeForm(this);
  setFixedSize(formWidth, pictureHeight + 1);
  // Centred on the screen (the picture's part: the progress frame grows it downwards).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

frmSplash::~frmSplash() { SetProcDataBase(nullptr); }

void frmSplash::SetProcDataBase(procdb::zkProcDataBase* database) {
  if (ProcDataBase != nullptr) ProcDataBase->SetListener(nullptr);
  ProcDataBase = database;
  if (ProcDataBase != nullptr) ProcDataBase->SetListener(this);
}

void frmSplash::ProgressProcLoad(int32_t lValue, const std::string& sDll, int32_t) {
  const int pictureHeight = image_->height();
  if (lValue == 0) {
    setFixedSize(width(), pictureHeight + frame_->height() + 2);
    frame_->show();
    described_ = 0;
  }
  if (lValue == 100) {
    frame_->hide();
    setFixedSize(width(), pictureHeight + 2);
  }
  bar_->Value(lValue);
  QString item = QString::fromStdString(sDll);
  const int32_t count = ProcDataBase != nullptr ? ProcDataBase->Libraries().Count() : 0;
  if (!sDll.empty() && count > 0) item += QString("  (%1 / %2)").arg(++described_).arg(count);
  current_->setText(item);
  plat::pumpOneMessage();
}

void frmSplash::DescribingLibrary(const std::string& libraryName) {
  if (!frame_->isVisible()) {
    setFixedSize(width(), image_->height() + frame_->height() + 2);
    frame_->show();
  }
  current_->setText(QString::fromStdString(libraryName));
  // Painted now: the database lets the program's messages through next, and the children it
  // waits for may take their time.
  if (isVisible()) repaint();
}

void frmSplash::DataBaseDamaged(const std::string& message) { damage_.push_back(message); }

void frmSplash::Unload() {
  hold_->stop();
  SetProcDataBase(nullptr);
  close();
}

void frmSplash::HoldFor(uint32_t ms) { hold_->start(std::chrono::milliseconds(ms)); }

bool frmSplash::Form_KeyDown(int key) {
  if (key != Qt::Key_Escape) return false;
  Unload();
  return true;
}

void frmSplash::Image1_MouseDown(const QMouseEvent& mouse) {
  if (mouse.button() != Qt::LeftButton) return;
  dragging_ = false;
  dragOffset_ = mouse.globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmSplash::Image1_Click() { Unload(); }

void frmSplash::keyPressEvent(QKeyEvent* event) {
  if (!Form_KeyDown(event->key())) QWidget::keyPressEvent(event);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_) {
    // Only the mouse cases below read it; the filter also sees events of other kinds.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        Image1_MouseDown(*mouse);
        return true;
      case QEvent::MouseMove:
        if (mouse->buttons() & Qt::LeftButton) {
          dragging_ = true;
          move(mouse->globalPosition().toPoint() - dragOffset_);
        }
        return true;
      case QEvent::MouseButtonRelease:
        if (!dragging_) Image1_Click();
        dragging_ = false;
        return true;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

SplashGivesWay::SplashGivesWay(frmSplash* splash) : splash_(splash) {
  previous_ = plat::setMessageBoxHook(nullptr);
  // Without a hook the text goes to standard error: there is no box to hide.
  if (!previous_) return;
  plat::setMessageBoxHook([this](const plat::MessageBoxRequest& request) {
    // Hidden, not unloaded: the start-up still reads what the splash kept, and ends it later.
    if (!splash_.isNull()) splash_->hide();
    return previous_(request);
  });
}

SplashGivesWay::~SplashGivesWay() { plat::setMessageBoxHook(previous_); }

}  // namespace mainwin
