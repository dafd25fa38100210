// The board control: construction, properties and their store, the preview processor, adding and
// selecting boxes, the compile and commit steps, and the forwarding of the model's events.
#include "board/view/zkBoard.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include "board/boxes.h"
#include "board_view.h"
#include "engine/compile.h"
#include "engine/texts.h"
#include "engine/unexpected_error.h"
#include "procdb/catalogue.h"

namespace board::view {

// The model's events, raised as the control's signals. The load events are reported where a
// handler fails, so that a faulty handler never stops a load half-way.
class zkBoard::Events : public board::BoardListener {
 public:
  explicit Events(zkBoard& board) : board_(board) {}

  void LoadProgress(int32_t percent) override {
    board_.trap("brd_SaveClass_LoadProgress", [&] { Q_EMIT board_.LoadProgress(percent); });
  }
  void LoadError(int32_t code, const std::string& text) override {
    board_.trap("brd_SaveClass_LoadError", [&] {
      // The header's version findings are the control's own LoadError; every other finding is
      // a reader's.
      if (code == LE_VERSION_2NEW || code == LE_VERSION_UNKNOWN)
        Q_EMIT board_.LoadError(code, QString::fromStdString(text));
      else
        Q_EMIT board_.LoadErrorExt(code, QString::fromStdString(text));
    });
  }
  void Changed() override {
    board_.compileAndReport();
    Q_EMIT board_.Changed();
  }
  bool AcceptConnection(int32_t n) override { return board_.acceptConnection(n); }
  // The refused cycle is the compiler's finding until the next compile, as its own loop test
  // would have left it.
  void LoopRefused() override {
    board_.compiler().ScriptError = engine::GetResString(engine::kTxtCycle);
  }

 private:
  zkBoard& board_;
};

namespace {

// The board's fonts: the control's, and the smaller one of every text on the board.
QFont boardFont(double points) {
  QFont font;
  font.setFamilies({"Tahoma", "DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial"});
  font.setPointSizeF(points);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

zkBoard::zkBoard(QWidget* parent) : QWidget(parent), events_(std::make_unique<Events>(*this)) {
  state_.Listener = events_.get();
  state_.FileVersion = ZKP_BIN_20;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    state_.ScaleX = static_cast<float>(screen->logicalDotsPerInchX() / 96.0);
    state_.ScaleY = static_cast<float>(screen->logicalDotsPerInchY() / 96.0);
    LowColour = screen->depth() < 15;
  }
  setFont(boardFont(8.25));
  setAcceptDrops(true);

  view_ = new BoardView(*this);
  view_->setFont(boardFont(6.75));
  QPalette colours = view_->palette();
  colours.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Dark));
  view_->setPalette(colours);

  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  hScroll_->setObjectName("HScroll1");
  vScroll_->setObjectName("VScroll1");
  for (QScrollBar* bar : {hScroll_, vScroll_}) {
    bar->setTracking(false);  // the view follows when the thumb is released
    bar->setRange(-state_.GridWidth, state_.GridWidth);
  }
  connect(hScroll_, &QScrollBar::valueChanged, this, &zkBoard::HScroll1_Change);
  connect(vScroll_, &QScrollBar::valueChanged, this, &zkBoard::VScroll1_Change);
  connect(hScroll_, &QScrollBar::sliderMoved, this, &zkBoard::HScroll1_Scroll);
  connect(vScroll_, &QScrollBar::sliderMoved, this, &zkBoard::VScroll1_Scroll);
  createPalette();
}

zkBoard::~zkBoard() {
  state_.Listener = nullptr;
  ReleaseBackBuffer();
}

QWidget* zkBoard::picView() const { return view_; }

// --- properties --------------------------------------------------------------------------------

void zkBoard::setGridWidth(short v) { store(state_.GridWidth, int32_t{v}, "GridWidth"); }
void zkBoard::setGridStyle(short v) { store(state_.GridStyle, int32_t{v}, "GridStyle"); }
void zkBoard::setGridSnap(bool v) { store(state_.GridSnap, v, "GridSnap"); }
void zkBoard::setNewProz(const QString& v) { store(newProz_, v, "NewProz"); }
void zkBoard::setPinSize(int v) { store(state_.PinSize, int32_t{v}, "PinSize"); }
void zkBoard::setFileName(const QString& v) { store(state_.FileName, v.toStdString(), "FileName"); }
void zkBoard::setSaved(bool v) { store(state_.Saved, v, "Saved"); }
void zkBoard::setShowTipText(bool v) { store(state_.ShowTipText, v, "ShowTipText"); }
void zkBoard::setSkin(int v) { store(state_.Skin, int32_t{v}, "Skin"); }
void zkBoard::setMainHWnd(int v) { store(mainHWnd_, v, "MainHWnd"); }
void zkBoard::setAppPath(const QString& v) { store(state_.AppPath, v.toStdString(), "AppPath"); }
void zkBoard::setProjPath(const QString& v) { store(state_.ProjPath, v.toStdString(), "ProjPath"); }

void zkBoard::setProzFile(const QString& v) {
  store(prozFile_, v, "ProzFile");
  if (state_.ProcessorDatabase) state_.ProcessorDatabase->Clear();
  state_.ProcessorDatabase.reset();
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->Clear();
  state_.ProcessorDatabase = catalogue;
  catalogue->SetDataBaseFile(v.toStdString());
}

void zkBoard::setConnectorColorByDatatype(bool v) {
  store(state_.ConnectorColorByDatatype, v, "ConnectorColorByDatatype");
  Draw([](BoardCanvas& c) { c.DrawAll(false); });
  Refresh();
}

std::shared_ptr<procdb::zkProcessors> zkBoard::ProcessorDatabase() const {
  return state_.ProcessorDatabase;
}

void zkBoard::setProcessorDatabase(std::shared_ptr<procdb::zkProcessors> catalogue) {
  state_.ProcessorDatabase = std::move(catalogue);
}

QVariantMap zkBoard::WriteProperties() const {
  return {
      {"GridWidth", GridWidth()},
      {"GridStyle", GridStyle()},
      {"GridSnap", GridSnap()},
      {"ProzFile", ProzFile()},
      {"NewProz", NewProz()},
      {"PinSize", PinSize()},
      {"FileName", FileName()},
      {"Saved", Saved()},
      {"ShowTipText", ShowTipText()},
      {"ConnectorColorByDatatype", ConnectorColorByDatatype()},
      {"Skin", Skin()},
      {"MainHWnd", MainHWnd()},
      {"AppPath", AppPath()},
  };
}

void zkBoard::ReadProperties(const QVariantMap& bag) {
  state_.GridWidth = static_cast<short>(bag.value("GridWidth", 30).toInt());
  state_.GridStyle = static_cast<short>(bag.value("GridStyle", 1).toInt());
  state_.GridSnap = bag.value("GridSnap", true).toBool();
  const QString prozFile = bag.value("ProzFile", QString()).toString();
  if (prozFile != prozFile_) setProzFile(prozFile);
  newProz_ = bag.value("NewProz", QString()).toString();
  state_.PinSize = bag.value("PinSize", 11).toInt();
  state_.FileName = bag.value("FileName", QString()).toString().toStdString();
  state_.Saved = bag.value("Saved", false).toBool();
  state_.ShowTipText = bag.value("ShowTipText", true).toBool();
  state_.ConnectorColorByDatatype = bag.value("ConnectorColorByDatatype", true).toBool();
  state_.Skin = bag.value("Skin", 0).toInt();
  mainHWnd_ = bag.value("MainHWnd", 0).toInt();
  state_.AppPath = bag.value("AppPath", QString()).toString().toStdString();
  state_.ProjPath = bag.value("ProjPath", QString()).toString().toStdString();
  createPalette();
}

void zkBoard::createPalette() { palette_ = CreatePalette(BoardGdi(), state_.Skin); }

void zkBoard::setDemoProcessor(std::shared_ptr<procdb::zkProcessor> description) {
  demo_ = std::move(description);
  if (demo_) {
    hScroll_->hide();
    vScroll_->hide();
    pbProcessor box;
    box.Caption.Caption = demo_->Caption;
    box.EnableSwitch.Pressed = true;
    // The preview shows a processor of the catalogue: drawn as a known one, not in red.
    box.Known = true;
    box.HasDialog = demo_->Config() && !demo_->Config()->DllType.empty();
    const auto copyPins = [](const procdb::zkPins* from, std::vector<pbPin>& to) {
      if (!from) return;
      for (const auto& p : *from) {
        pbPin pin;
        pin.Required = p->Required != 0;
        pin.TipText = p->TipText;
        pin.DataType = p->DataType;
        to.push_back(std::move(pin));
      }
    };
    copyPins(demo_->PinIn().get(), box.InPins);
    copyPins(demo_->PinOut().get(), box.OutPins);
    state_.Boxes.assign(1, std::move(box));
    state_.Connections.clear();
    brdProz::LayoutBox(state_, state_.Boxes.front());
    const pbRect& f = state_.Boxes.front().Frame;
    resize(f.X2 - f.X1, f.Y2 - f.Y1);
  } else {
    hScroll_->show();
    vScroll_->show();
  }
  UserControl_Resize();
  UserControl_Show();
}

std::shared_ptr<engine::knlScript> zkBoard::Script() { return compiler().Script(); }

// --- methods -----------------------------------------------------------------------------------

void zkBoard::Proz_Add(const QString& FunID) {
  if (!brdProz::AddBox(state_, FunID.toStdString())) {
    // An identifier the catalogue does not know would leave an empty box without identifier,
    // which no file could bring back: nothing is added.
    state_.Boxes.pop_back();
    return;
  }
  // Boxes added one after another stand side by side, not on one another.
  brdProz::PlaceClear(state_, state_.Boxes.back(), picView()->width() - state_.ScrollH);
  UserControl_Show();
  Commit();
}

bool zkBoard::CreateScript(QString&, QString&) { return false; }

void zkBoard::SelectAll() {
  for (int32_t k = state_.BoxCount(); k >= 1; --k) state_.box(k).Selected = true;
  Refresh();
}

void zkBoard::Unload() { demo_.reset(); }

engine::brdScriptCode& zkBoard::compiler() {
  if (!compiler_) compiler_ = std::make_unique<engine::brdScriptCode>();
  return *compiler_;
}

bool zkBoard::Compile() { return compiler().Compile(state_); }

bool zkBoard::FindLoops() { return compiler().FindLoops(state_); }

bool zkBoard::compileAndReport() {
  const bool compiled = Compile();
  Q_EMIT RunError(compiled ? 0 : -1);
  return compiled;
}

bool zkBoard::acceptConnection(int32_t) { return true; }

bool zkBoard::Commit() { return board::Commit(state_); }

bool zkBoard::CheckError(QString& sStream) {
  const QDateTime now = QDateTime::currentDateTime();
  QString text = QLocale().toString(now.date(), QLocale::ShortFormat) + ", " +
                 QLocale().toString(now.time(), QLocale::LongFormat) + "\r\n\r\n";
  const bool compiled = Compile();
  text += QString::fromStdString(compiler().ScriptError);
  Q_EMIT RunError(compiled ? 0 : -1);
  sStream = text;
  return compiled;
}

QString zkBoard::ErrorScript() { return QString::fromStdString(compiler().ScriptError); }

QString zkBoard::ScriptWarning() { return QString::fromStdString(compiler().ScriptWarning); }

void zkBoard::setEditing(std::unique_ptr<zkBoardEditing> editing) { editing_ = std::move(editing); }

void zkBoard::Copy() {
  if (editing_) editing_->Copy();
}
void zkBoard::Cut() {
  if (editing_) editing_->Cut();
}
void zkBoard::Paste() {
  if (editing_) editing_->Paste();
}
void zkBoard::Copy2() {
  if (editing_) editing_->Copy2();
}
bool zkBoard::Undo(int32_t) { return editing_ ? editing_->Undo() : false; }

void zkBoard::trap(const char* procedure, const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    engine::ShowUnexpectedError(e.description, e.number, std::string("zkBoard::") + procedure);
  }
}

QString zkBoard::parentCaption() const {
  const QWidget* top = window();
  return top && top != this ? top->windowTitle() : QString();
}

}  // namespace board::view
