// Tool bar 2 with the display state of scatter views, the View menu's ZizuziZedidar submenu that
// mirrors it, the copies between the state and a scatter view, and the scatter-view bar's events.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "docs/watch_view.h"
#include "mainwin/main_window.h"
#include "mainwin/pictures.h"
#include "mainwin/services.h"
#include "mainwin/watch_bar.h"
#include "platform/messages.h"

namespace mainwin {

namespace {

struct Entry {
  const char* key;
  int32_t text;
  int picture;
};

struct DropDown {
  const char* key;
  int32_t tip;
  int picture;          // when built
  const char* submenu;  // the View/ZizuziZedidar item array that mirrors it
  const char* setting;
  std::vector<Entry> entries;
};

const std::array<DropDown, 3>& dropDowns() {
  static const std::array<DropDown, 3> table{{
      {"btnPointNN", 2241, 53, "mnuViewWWNNsub", "wwPointNN",
       {{"btnNNnon", 2211, 53}, {"btnNNray", 2221, 52}, {"btnNNpoly", 2231, 51}}},
      {"btnPointStyle", 2261, 39, "mnuViewWWPointStylesub", "wwPointStyle",
       {{"btnObjNames", 1451, 38}, {"btnObjNumbers", 1461, 39}, {"btnClassNumber", 1471, 41},
        {"btnFlake", 1481, 40}}},
      {"btnGrid", 2141, 48, "mnuViewWWGridsub", "wwVoronoi",
       {{"btnNoLine", 2151, 48}, {"btnVoronoiLine", 2161, 47}, {"btnClassLine", 2171, 44},
        {"btnVoronoiSurf", 2181, 45}, {"btnClassSurf", 2191, 46}, {"btnDelaugnay", 2201, 49}}},
  }};
  return table;
}

struct Switch {
  const char* key;
  int32_t tip;
  int picture;  // released (pressed picture in pressedPicture, 0 when it keeps one)
  int pressedPicture;
  const char* item;
  const char* setting;
};

constexpr std::array<Switch, 4> kSwitches{{
    {"btnTipText", 1441, 37, 0, "mnuViewWWTipText", "wwTipText"},
    {"btnSelector", 1201, 56, 0, "mnuViewWWSelector", "wwSelector"},
    {"btnPointText", 2251, 55, 54, "mnuViewWWPointText", "wwPointText"},
    {"btnPointTransparent", 2281, 57, 58, "mnuViewWWPointTransparent", "wwPointTransparent"},
}};

// The grid table: (VoronoiGrid, DelaunayGrid, ClassAreas) of btnGrid's entries 1 to 6.
constexpr std::array<std::array<int32_t, 3>, 6> kGrid{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}, {2, 0, 1}, {0, 1, 0}}};

int tagOf(const QAction* button) { return button->property("Tag").toString().toInt(); }

// The picture of a switch that shows its state (point captions, transparency), else 0.
int switchPicture(const QAction* button) {
  for (const Switch& s : kSwitches)
    if (s.pressedPicture != 0 && button->objectName() == s.key) return button->isChecked() ? s.pressedPicture : s.picture;
  return 0;
}

}  // namespace

void MainWindow::createToolBar2() {
  toolBar2_ = addToolBar(QStringLiteral("ToolBar2"));
  toolBar2_->setObjectName("ToolBar2");
  toolBar2_->setIconSize(QSize(24, 24));
  for (const Switch& s : kSwitches) {
    QAction* a = toolBar2_->addAction(ResText(s.tip));
    a->setObjectName(s.key);
    a->setToolTip(ResText(s.tip).remove('&'));
    a->setCheckable(true);
    SetPicture(a, s.picture);
    connect(a, &QAction::triggered, this, [this, a] { ToolBar2_ButtonClick(a); });
  }
  toolBar2_->addSeparator();
  for (const DropDown& d : dropDowns()) {
    auto* face = new QAction(ResText(d.tip), toolBar2_);
    face->setObjectName(d.key);
    face->setToolTip(ResText(d.tip).remove('&'));
    face->setProperty("Tag", 1);
    SetPicture(face, d.picture);
    auto* menu = new QMenu(this);
    menu->setObjectName(QString(d.key) + "Menu");
    int index = 0;
    for (const Entry& e : d.entries) {
      QAction* entry = menu->addAction(ToolBarPicture(e.picture), ResText(e.text));
      entry->setObjectName(e.key);
      entry->setProperty("Tag", e.picture);
      entry->setProperty("Index", ++index);
      entry->setProperty("Button", d.key);
      connect(entry, &QAction::triggered, this, [this, entry] { ToolBar2_ButtonMenuClick(entry); });
    }
    face->setMenu(menu);
    auto* button = new QToolButton(toolBar2_);
    button->setObjectName(QString(d.key) + "Button");
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setDefaultAction(face);
    toolBar2_->addWidget(button);
    connect(face, &QAction::triggered, this, [this, face] { ToolBar2_ButtonClick(face); });
  }
  nWatchBar1_ = new nWatchBar(this);
  addToolBarBreak();
  addToolBar(nWatchBar1_);
  nWatchBar1_->ChangeZoom = [this](int32_t& v) { NWatchBar1_ChangeZoom(v); };
  nWatchBar1_->ChangeX = [this](int32_t& v) { NWatchBar1_ChangeX(v); };
  nWatchBar1_->ChangeY = [this](int32_t& v) { NWatchBar1_ChangeY(v); };
  nWatchBar1_->ChangeZ = [this](int32_t& v) { NWatchBar1_ChangeZ(v); };
  nWatchBar1_->ChangeSize = [this](int32_t& v) { NWatchBar1_ChangeSize(v); };

  // View/ZizuziZedidar, below the connector-colour item.
  auto* ww = new QMenu(ResText(2271), this);
  ww->setObjectName("mnuViewWW");
  items_["mnuViewWW"] = ww->menuAction();
  for (const Switch& s : kSwitches) {
    QAction* item = addItem(s.item, s.tip, {}, nullptr);
    item->setCheckable(true);
    ww->addAction(item);
  }
  connect(Item("mnuViewWWTipText"), &QAction::triggered, this, &MainWindow::mnuViewWWTipText_Click);
  connect(Item("mnuViewWWSelector"), &QAction::triggered, this, &MainWindow::mnuViewWWSelector_Click);
  connect(Item("mnuViewWWPointText"), &QAction::triggered, this, &MainWindow::mnuViewWWPointText_Click);
  connect(Item("mnuViewWWPointTransparent"), &QAction::triggered, this,
          &MainWindow::mnuViewWWPointTransparent_Click);
  using Handler = void (MainWindow::*)(int16_t);
  const std::array<std::pair<const char*, Handler>, 3> subs{{{"mnuViewWWNN", &MainWindow::mnuViewWWNNsub_Click},
                                                             {"mnuViewWWPointStyle", &MainWindow::mnuViewWWPointStylesub_Click},
                                                             {"mnuViewWWGrid", &MainWindow::mnuViewWWGridsub_Click}}};
  for (size_t i = 0; i < subs.size(); ++i) {
    const DropDown& d = dropDowns()[i];
    QMenu* sub = ww->addMenu(ResText(d.tip));
    sub->setObjectName(subs[i].first);
    items_[subs[i].first] = sub->menuAction();
    int16_t n = 0;
    for (const Entry& e : d.entries) {
      ++n;
      QAction* item = addItem(std::string(d.submenu) + std::to_string(n), e.text, {}, nullptr);
      item->setCheckable(true);
      sub->addAction(item);
      const Handler handler = subs[i].second;
      connect(item, &QAction::triggered, this, [this, handler, n] { (this->*handler)(n); });
    }
  }
  if (auto* view = menuBar()->findChild<QMenu*>("mnuView")) {
    QAction* before = nullptr;
    const QList<QAction*> actions = view->actions();
    for (int i = 0; i + 1 < actions.size(); ++i)
      if (actions[i] == Item("mnuViewConnectorColorByDatatype")) before = actions[i + 1];
    view->insertMenu(before, ww);
  }
  // The state at start: tool tips, selector and point captions on, point style 2.
  for (const char* key : {"btnTipText", "btnSelector", "btnPointText"}) ToolBar2Button(key)->setChecked(true);
  SetPicture(ToolBar2Button("btnPointText"), 54);
  ToolBar2Button("btnPointStyle")->setProperty("Tag", 2);
  TB2Menu();
}

QAction* MainWindow::ToolBar2Button(const QString& key) const {
  for (QAction* a : toolBar2_->findChildren<QAction*>())
    if (a->objectName().compare(key, Qt::CaseInsensitive) == 0 && a->property("Button").isNull()) return a;
  return nullptr;
}

QAction* MainWindow::ToolBar2Entry(const QString& buttonKey, int index) const {
  QAction* button = ToolBar2Button(buttonKey);
  if (button == nullptr || button->menu() == nullptr) return nullptr;
  const QList<QAction*> entries = button->menu()->actions();
  return index >= 1 && index <= entries.size() ? entries[index - 1] : nullptr;
}

void MainWindow::ToolBar2_ButtonClick(QAction* Button) {
  trap("ToolBar2_ButtonClick", [&] {
    const QString key = Button->objectName();
    const auto is = [&](const char* k) { return key.compare(k, Qt::CaseInsensitive) == 0; };
    if (is("btnSelector")) {
      nWatchBar1_->Selector(Button->isChecked());
    } else if (is("btnPointText")) {
      SetPicture(Button, Button->isChecked() ? 54 : 55);
    } else if (is("btnPointTransparent")) {
      SetPicture(Button, Button->isChecked() ? 58 : 57);
    } else if (is("btnPointNN") || is("btnPointStyle") || is("btnGrid")) {
      int n = tagOf(Button) + 1;
      if (Button->menu() == nullptr || n > Button->menu()->actions().size()) n = 1;
      ToolBar2_ButtonMenuClick(Button->menu()->actions()[n - 1]);
      return;
    } else if (!is("btnTipText")) {
      return;
    }
    TB2NW(activeDocWindow_, true);
    TB2Menu();
  });
}

void MainWindow::ToolBar2_ButtonMenuClick(QAction* ButtonMenu) {
  trap("ToolBar2_ButtonMenuClick", [&] {
    QAction* button = ToolBar2Button(ButtonMenu->property("Button").toString());
    button->setProperty("Tag", ButtonMenu->property("Index").toInt());
    SetPicture(button, ButtonMenu->property("Tag").toInt());
    TB2NW(activeDocWindow_, true);
    TB2Menu();
  });
}

void MainWindow::TB2NW(docs::DocWindow* form, bool refresh) {
  trap("TB2NW", [&] {
    if (form == nullptr || form->Kind() != docs::DocKind::Watch) return;
    auto* watch = dynamic_cast<docs::WatchWindow*>(form);
    if (watch == nullptr) return;
    docs::nWatch& v = watch->NWatch1();
    const auto pressed = [this](const char* key) { return ToolBar2Button(key)->isChecked(); };
    v.SetShowTipText(pressed("btnTipText"));
    if (pressed("btnSelector")) {
      v.SetSelector(true);
    } else {
      v.SetAutoRefresh(false);
      v.SetAxis_X(-1);
      v.SetAxis_Y(-1);
      v.SetAutoRefresh(true);
      v.SetSelector(false);
    }
    v.SetPointText(pressed("btnPointText"));
    v.SetPointTransparent(pressed("btnPointTransparent"));
    v.SetNNStyle(tagOf(ToolBar2Button("btnPointNN")) - 1);
    v.SetPointStyle(tagOf(ToolBar2Button("btnPointStyle")) - 1);
    const int grid = tagOf(ToolBar2Button("btnGrid"));
    if (grid >= 1 && grid <= 6) {
      v.SetVoronoiGrid(kGrid[grid - 1][0]);
      v.SetDelaunayGrid(kGrid[grid - 1][1]);
      v.SetClassAreas(kGrid[grid - 1][2]);
    }
    plat::pumpOneMessage();
    if (refresh) v.Refresh();
  });
}

void MainWindow::TB2Menu() {
  trap("TB2Menu", [&] {
    for (const Switch& s : kSwitches) Item(s.item)->setChecked(ToolBar2Button(s.key)->isChecked());
    for (const DropDown& d : dropDowns()) {
      const int tag = tagOf(ToolBar2Button(d.key));
      for (size_t n = 1; n <= d.entries.size(); ++n)
        Item(std::string(d.submenu) + std::to_string(n))->setChecked(static_cast<int>(n) == tag);
    }
  });
}

void MainWindow::NW2TB(docs::nWatch& view) {
  trap("NW2TB", [&] {
    const auto take = [this](const char* key, const char* item, bool on) {
      QAction* button = ToolBar2Button(key);
      button->setChecked(on);
      Item(item)->setChecked(on);
      if (const int picture = switchPicture(button)) SetPicture(button, picture);
    };
    take("btnTipText", "mnuViewWWTipText", view.ShowTipText());
    take("btnSelector", "mnuViewWWSelector", view.Selector());
    nWatchBar1_->Selector(Item("mnuViewWWSelector")->isChecked());
    take("btnPointText", "mnuViewWWPointText", view.PointText());
    take("btnPointTransparent", "mnuViewWWPointTransparent", view.PointTransparent());
    const auto choose = [this](const DropDown& d, int tag) {
      QAction* entry = ToolBar2Entry(d.key, tag);
      if (entry == nullptr) throw std::out_of_range(std::string(d.key) + ": no entry " + std::to_string(tag));
      QAction* button = ToolBar2Button(d.key);
      button->setProperty("Tag", tag);
      SetPicture(button, entry->property("Tag").toInt());
      for (size_t n = 1; n <= d.entries.size(); ++n)
        Item(std::string(d.submenu) + std::to_string(n))->setChecked(static_cast<int>(n) == tag);
    };
    choose(dropDowns()[0], view.NNStyle() + 1);
    choose(dropDowns()[1], view.PointStyle() + 1);
    const std::array<int32_t, 3> grid{view.VoronoiGrid(), view.DelaunayGrid(), view.ClassAreas()};
    for (size_t n = 0; n < kGrid.size(); ++n)
      if (kGrid[n] == grid) choose(dropDowns()[2], static_cast<int>(n) + 1);
  });
}

// --- View/ZizuziZedidar ---------------------------------------------------------------------------

void MainWindow::wwSwitch(const char* button, const char* item, const char* procedure) {
  trap(procedure, [&] {
    QAction* b = ToolBar2Button(button);
    b->setChecked(!b->isChecked());
    if (const int picture = switchPicture(b)) SetPicture(b, picture);
    Item(item)->setChecked(b->isChecked());
    if (std::string(item) == "mnuViewWWSelector") nWatchBar1_->Selector(Item(item)->isChecked());
    TB2NW(activeDocWindow_, true);
  });
}

void MainWindow::mnuViewWWTipText_Click() { wwSwitch("btnTipText", "mnuViewWWTipText", "mnuViewWWTipText_Click"); }
void MainWindow::mnuViewWWSelector_Click() { wwSwitch("btnSelector", "mnuViewWWSelector", "mnuViewWWSelector_Click"); }
void MainWindow::mnuViewWWPointText_Click() {
  wwSwitch("btnPointText", "mnuViewWWPointText", "mnuViewWWPointText_Click");
}
void MainWindow::mnuViewWWPointTransparent_Click() {
  wwSwitch("btnPointTransparent", "mnuViewWWPointTransparent", "mnuViewWWPointTransparent_Click");
}

void MainWindow::mnuViewWWNNsub_Click(int16_t Index) {
  trap("mnuViewWWNNsub_Click", [&] { ToolBar2_ButtonMenuClick(ToolBar2Entry("btnPointNN", Index)); });
}
void MainWindow::mnuViewWWPointStylesub_Click(int16_t Index) {
  trap("mnuViewWWPointStylesub_Click", [&] { ToolBar2_ButtonMenuClick(ToolBar2Entry("btnPointStyle", Index)); });
}
void MainWindow::mnuViewWWGridsub_Click(int16_t Index) {
  trap("mnuViewWWGridsub_Click", [&] { ToolBar2_ButtonMenuClick(ToolBar2Entry("btnGrid", Index)); });
}

// --- settings ---------------------------------------------------------------------------------------

void MainWindow::ReadToolBar2Settings() {
  for (const Switch& s : kSwitches) {
    const bool defaultOn = std::string(s.key) != "btnPointTransparent";
    QAction* button = ToolBar2Button(s.key);
    // Stored as "1" (pressed) or "0"; the Boolean words are read as well.
    const std::string stored = m_Save.ReadS(s.setting, "");
    const bool on = stored == "1" ? true : stored == "0" ? false : m_Save.ReadF(s.setting, defaultOn ? "True" : "False");
    button->setChecked(on);
    if (const int picture = switchPicture(button)) SetPicture(button, picture);
  }
  for (const DropDown& d : dropDowns()) {
    QAction* button = ToolBar2Button(d.key);
    // The stored choice is the number its text spells. One that names no entry of the button (a
    // damaged or hand-edited setting) is not taken: the button keeps its choice, since a face
    // click could not step from it and the scatter views would get a style no entry shows.
    const long tag = std::strtol(m_Save.ReadS(d.setting, std::string(d.key) == "btnPointStyle" ? "2" : "1").c_str(),
                                 nullptr, 10);
    if (tag < 1 || tag > static_cast<long>(d.entries.size())) continue;
    button->setProperty("Tag", static_cast<int>(tag));
    SetPicture(button, ToolBar2Entry(d.key, static_cast<int>(tag))->property("Tag").toInt());
  }
  nWatchBar1_->Selector(ToolBar2Button("btnSelector")->isChecked());
  TB2Menu();
  const std::string size = m_Save.ReadS("wwPointSize", std::to_string(nWatchBar1_->PointSize()));
  int32_t pointSize = 0;
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), pointSize);
  if (error == std::errc() && end == size.data() + size.size()) nWatchBar1_->PointSize(pointSize);
}

void MainWindow::StoreToolBar2Settings() {
  for (const Switch& s : kSwitches) m_Save.WriteS(s.setting, ToolBar2Button(s.key)->isChecked() ? "1" : "0");
  for (const DropDown& d : dropDowns()) m_Save.WriteS(d.setting, std::to_string(tagOf(ToolBar2Button(d.key))));
  m_Save.WriteS("wwPointSize", std::to_string(nWatchBar1_->PointSize()));
}

// --- the scatter-view bar ------------------------------------------------------------------------------

void MainWindow::NWatchBar1_ChangeZoom(int32_t& zoom) {
  try {
    // The zoom box serves the picture windows too: the current document window when it zooms,
    // else the feature-space window activated last.
    docs::DocWindow* w = activeDocWindow_;
    if (w == nullptr || !w->Answers(docs::kZoom)) w = ActiveDocWatch();
    if (w == nullptr || !w->Answers(docs::kZoom)) return;
    w->SetZoom(zoom);
    zoom = w->Zoom();
  } catch (...) {
  }
}

namespace {

// Applies f to the scatter view of the window (the feature-space window activated last); without
// one nothing changes. The bar's events ignore every error.
template <class F>
void onView(docs::DocWindow* window, F f) {
  try {
    if (auto* watch = dynamic_cast<docs::WatchWindow*>(window)) f(watch->NWatch1());
  } catch (...) {
  }
}

}  // namespace

void MainWindow::ShowZoom(int32_t percent) { nWatchBar1_->Zoom(percent); }
void MainWindow::EnableZoom(bool on) { nWatchBar1_->EnableZoom(on); }
void MainWindow::EnableZ(bool on) { nWatchBar1_->EnableZ(on); }

void MainWindow::NWatchBar1_ChangeX(int32_t& x) { onView(ActiveDocWatch(), [&](docs::nWatch& v) { v.SetAxis_X(x); }); }
void MainWindow::NWatchBar1_ChangeY(int32_t& y) { onView(ActiveDocWatch(), [&](docs::nWatch& v) { v.SetAxis_Y(y); }); }
void MainWindow::NWatchBar1_ChangeZ(int32_t& z) { onView(ActiveDocWatch(), [&](docs::nWatch& v) { v.SetZ(z); }); }
void MainWindow::NWatchBar1_ChangeSize(int32_t& size) {
  onView(ActiveDocWatch(), [&](docs::nWatch& v) { v.SetPointSize(size); });
}

}  // namespace mainwin
