// The box menu and the data-type menu of a connection, and their commands.
#include <QInputDialog>
#include <QMenu>

#include "board/boxes.h"
#include "board/connections.h"
#include "board/edit/editor.h"
#include "board/texts.h"
#include "board/wiring.h"
#include "engine/texts.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "texts/texts.h"

namespace board::edit {

namespace {

QAction* addEntry(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

// The captions of the data-type entries; index = zkType code. The 16-bit type is never offered.
const char* const kTypeCaptions[5] = {"Byte", "Integer", "Long", "Float", "Double"};

// The captions of the menus and their commands in both languages; the data types are named alike
// in both.
enum MenuTextId : int32_t {
  kMenuBox = 1,
  kMenuParameters,
  kMenuEnabled,
  kMenuComment,
  kMenuDelete,
  kMenuInfo,
  kMenuTypes,
};

constexpr texts::TextEntry kMenuTexts[] = {
    {kMenuBox, "Prozessor", "Processor"},   {kMenuParameters, "Parameter", "Parameters"},
    {kMenuEnabled, "Aktiv", "Active"},      {kMenuComment, "Kommentar", "Comment"},
    {kMenuDelete, "Löschen", "Delete"},     {kMenuInfo, "Info", "Info"},
    {kMenuTypes, "Datentypen", "Data types"},
};

QString menuText(MenuTextId id) { return QString::fromStdString(texts::LookUp(kMenuTexts, id)); }

}  // namespace

QMenu* Editor::makeBoxMenu() {
  auto* menu = new QMenu(menuText(kMenuBox), control_.picView());
  menu->setObjectName("mnuProc");
  connect(addEntry(menu, "mnuProcParam", menuText(kMenuParameters)), &QAction::triggered, this,
          &Editor::mnuProcParam_Click);
  QAction* enabled = addEntry(menu, "mnuProcEnabled", menuText(kMenuEnabled));
  enabled->setCheckable(true);
  connect(enabled, &QAction::triggered, this, &Editor::mnuProcEnabled_Click);
  connect(addEntry(menu, "mnuProcComment", menuText(kMenuComment)), &QAction::triggered, this,
          &Editor::mnuProcComment_Click);
  menu->addSeparator()->setObjectName("mnuP1");
  connect(addEntry(menu, "mnuProcDel", menuText(kMenuDelete)), &QAction::triggered, this,
          &Editor::mnuProcDel_Click);
  menu->addSeparator()->setObjectName("mnuP2");
  connect(addEntry(menu, "mnuProcInfo", menuText(kMenuInfo)), &QAction::triggered, this,
          &Editor::mnuProcInfo_Click);
  return menu;
}

QMenu* Editor::makeTypeMenu() {
  auto* menu = new QMenu(menuText(kMenuTypes), control_.picView());
  menu->setObjectName("mnuDataType");
  connect(addEntry(menu, "mnuDelete", menuText(kMenuDelete)), &QAction::triggered, this,
          &Editor::mnuDelete_Click);
  menu->addSeparator()->setObjectName("mnu1");
  for (int32_t t = 0; t < 5; ++t) {
    QAction* a = addEntry(menu, "mnuType", kTypeCaptions[t]);
    a->setData(t);
    a->setCheckable(true);
    a->setVisible(t != 1);
    connect(a, &QAction::triggered, this, [this, t] { mnuType_Click(t); });
  }
  return menu;
}

void Editor::MenuProc_Show(int32_t k, bool atBox) {
  control_.trap("MenuProc_Show", [&] {
    const Board& b = State();
    const pbProcessor& box = b.box(k);
    int32_t selected = 0;
    for (const pbProcessor& other : b.Boxes) selected += other.Selected ? 1 : 0;
    boxMenu_->findChild<QAction*>("mnuProcParam")->setEnabled(selected < 2 && box.HasDialog);
    boxMenu_->findChild<QAction*>("mnuProcEnabled")->setChecked(box.Enabled());
    st_.MenuBox = k;
    const QPoint at = atBox ? control_.picView()->mapToGlobal(
                                  QPoint(box.Frame.X1 + b.ScrollH, box.Frame.Y2 + b.ScrollV))
                            : QCursor::pos();
    openMenu_ = boxMenu_;
    boxMenu_->exec(at);
    openMenu_ = nullptr;
  });
  openMenu_ = nullptr;
  ClearPress();
}

void Editor::MenuDT_Show(int32_t n) {
  control_.trap("MenuDT_Show", [&] {
    const std::array<bool, 5> allowed = brdConn::AllowedTypes(State(), n);
    const int32_t current = State().conn(n).DataType;
    for (QAction* a : typeMenu_->actions()) {
      if (a->objectName() != "mnuType") continue;
      const int32_t t = a->data().toInt();
      a->setEnabled(allowed[static_cast<size_t>(t)]);
      a->setChecked(t == current);
    }
    openMenu_ = typeMenu_;
    typeMenu_->exec(QCursor::pos());
    openMenu_ = nullptr;
  });
  openMenu_ = nullptr;
  st_.PressHit.MouseDown = false;
}

void Editor::mnuProcDel_Click() {
  control_.trap("mnuProcDel_Click", [&] {
    st_.HotConnection = 0;
    DeleteBoxes(st_.MenuBox, true);
    st_.MenuBox = 0;
    plat::pumpOneMessage();
    Commit();
    control_.TakeContentExtent();
    ClearPress();
  });
}

void Editor::mnuProcEnabled_Click() {
  control_.trap("mnuProcEnabled_Click", [&] {
    Board& b = State();
    pbProcessor& menuBox = b.box(st_.MenuBox);
    const bool enable = !menuBox.Enabled();
    if (menuBox.Selected) {
      for (pbProcessor& box : b.Boxes)
        if (box.Selected) box.EnableSwitch.Pressed = enable;
    } else {
      menuBox.EnableSwitch.Pressed = enable;
      boxMenu_->findChild<QAction*>("mnuProcEnabled")->setChecked(enable);
    }
    control_.Redraw();
    plat::pumpOneMessage();
    Commit();
    ClearPress();
  });
}

void Editor::mnuProcParam_Click() {
  control_.trap("mnuProcParam_Click", [&] {
    ShowBoxProperties(st_.MenuBox);
    ClearPress();
  });
}

void Editor::mnuProcInfo_Click() {
  control_.trap("mnuProcInfo_Click", [&] {
    pbProcessor& box = State().box(st_.MenuBox);
    if (!box.Known) return;
    QString funId = QString::fromStdString(box.FunID);
    Q_EMIT control_.ShowInfo(funId, box.Param);
  });
}

void Editor::mnuProcComment_Click() {
  control_.trap("mnuProcComment_Click", [&] {
    const int32_t k = st_.MenuBox;
    const QString old = QString::fromStdString(State().box(k).Comment);
    bool ok = false;
    const QString text = QInputDialog::getText(
        control_.picView(), QString::fromStdString(engine::GetResString(engine::kTxtProgramCaption)),
        QString::fromStdString(GetResString(kTxtCommentPrompt)), QLineEdit::Normal, old, &ok);
    // Cancel keeps the comment; an empty answer empties it. A new comment is one undo step and
    // marks the workspace as changed, although the comparison of snapshots does not look at it.
    if (!ok || text == old) return;
    // The workspace's files hold Windows-1252: a comment they cannot hold is refused as it is
    // entered, naming the character, and the box keeps its comment.
    const std::string comment = text.toStdString();
    if (const plat::Cp1252Encoding encoded = plat::encodeCp1252(comment); !encoded.ok()) {
      plat::messageBox(Text(kTxtCommentNotHeld, {encoded.unheld}), engine::GetResString(engine::kTxtProgramCaption),
                       plat::MB_OK | plat::MB_ICONEXCLAMATION);
      return;
    }
    Board& b = State();
    b.box(k).Comment = comment;
    control_.Draw([&](view::BoardCanvas& c) { c.DrawBox(k); });
    control_.Refresh();
    b.Snapshots.PushSnapshot(b);
    b.RaiseChanged();
  });
}

void Editor::mnuDelete_Click() {
  control_.trap("mnuDelete_Click", [&] {
    const int32_t n = st_.MenuConnection;
    control_.Draw([&](view::BoardCanvas& c) { c.EraseConnection(n, false); });
    brdConn::Delete(State(), n);
    st_.HotConnection = 0;
    control_.Redraw();
    Commit();
  });
}

void Editor::mnuType_Click(int32_t index) {
  control_.trap("mnuType_Click", [&] {
    Board& b = State();
    const int32_t n = st_.MenuConnection;
    const int32_t before = b.conn(n).DataType;
    brdCommFun::ChooseConnectionType(b, n, index);
    if (b.conn(n).DataType == before) return;
    control_.Redraw();
    b.Snapshots.TakeSnapshot(b);
    Q_EMIT control_.Changed();
  });
}

}  // namespace board::edit
