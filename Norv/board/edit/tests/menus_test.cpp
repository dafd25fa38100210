// The box menu, the data-type menu, comments, the keys and the tool tips.
#include "edit_support.h"

#include <QKeyEvent>
#include <QLabel>

#include "board/boxes.h"
#include "board/geometry.h"
#include "board/view/pin_text.h"
#include "texts/texts.h"

namespace board::edit::test {
namespace {

using Menus = EditorTest;

TEST_F(Menus, TheBoxMenuSwitchesDeletesAndOpensParameters) {
  const int32_t thr = place(kThresholdId, 60, 60);
  const int32_t neg = place(kNegateId, 240, 60);
  std::vector<QString> shown;
  QObject::connect(control.get(), &view::zkBoard::ShowProperty,
                   [&](QString& funId, procdb::VariantArray& v) {
                     shown.push_back(funId);
                     v[1] = 99.0;
                   });
  const int32_t undo = control->UndoCount();

  whenMenu([](QMenu* menu) {
    EXPECT_TRUE(entry(menu, "Parameter")->isEnabled());
    EXPECT_TRUE(entry(menu, "Aktiv")->isChecked());
    screenshot(*menu, "edit_box_menu");
    entry(menu, "Aktiv")->trigger();
  });
  press(Qt::RightButton, middle(state().box(thr).Caption.R));
  release(Qt::RightButton, middle(state().box(thr).Caption.R));
  EXPECT_FALSE(state().box(thr).Enabled());
  EXPECT_EQ(control->UndoCount(), undo + 1);
  EXPECT_EQ(st().Mode, EditMode::Idle);

  // "Parameter" is greyed for a box without a dialog; for one with a dialog the host edits the
  // box's own parameters, which is one step.
  whenMenu([](QMenu* menu) { EXPECT_FALSE(entry(menu, "Parameter")->isEnabled()); });
  press(Qt::RightButton, middle(state().box(neg).Caption.R));
  release(Qt::RightButton, middle(state().box(neg).Caption.R));
  whenMenu([](QMenu* menu) { entry(menu, "Parameter")->trigger(); });
  press(Qt::RightButton, middle(state().box(thr).Caption.R));
  release(Qt::RightButton, middle(state().box(thr).Caption.R));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], kThresholdId);
  EXPECT_EQ(state().box(thr).Param[1].doubleVal(), 99.0);
  EXPECT_EQ(control->UndoCount(), undo + 2);

  // "Löschen" deletes the box under the mouse even when it is not selected.
  const QPoint negCaption = middle(state().box(neg).Caption.R);
  whenMenu([](QMenu* menu) { entry(menu, QString::fromUtf8("Löschen"))->trigger(); });
  press(Qt::RightButton, negCaption);
  release(Qt::RightButton, negCaption);
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(state().box(1).FunID, kThresholdId);
}

TEST_F(Menus, ANewCommentIsOneStepAndCanBeEmptied) {
  const int32_t thr = place(kThresholdId, 60, 60);
  control->setSaved(true);
  const int32_t undo = control->UndoCount();
  const int changes = changed;
  const auto comment = [&](std::optional<QString> answer) {
    whenMenu([&, answer](QMenu* menu) {
      whenInput(answer);
      entry(menu, "Kommentar")->trigger();
    });
    press(Qt::RightButton, middle(state().box(thr).Caption.R));
    release(Qt::RightButton, middle(state().box(thr).Caption.R));
  };

  comment(QString("Schwelle für Kanten"));
  EXPECT_EQ(state().box(thr).Comment, "Schwelle für Kanten");
  EXPECT_FALSE(control->Saved());
  EXPECT_EQ(control->UndoCount(), undo + 1);
  EXPECT_EQ(changed, changes + 1);
  // The box's tip shows it.
  move(middle(state().box(thr).Caption.R));
  EXPECT_EQ(editor.LastTipText(), "Schwelle,1\r\nSchwelle für Kanten");

  comment(std::nullopt);  // Cancel keeps it
  EXPECT_EQ(state().box(thr).Comment, "Schwelle für Kanten");
  comment(QString());
  EXPECT_EQ(state().box(thr).Comment, "");
  EXPECT_EQ(control->UndoCount(), undo + 2);
  control->Undo();
  EXPECT_EQ(state().box(thr).Comment, "Schwelle für Kanten");

  // A comment the workspace's files cannot hold is refused as it is typed, naming the character.
  messages.boxes.clear();
  const int32_t steps = control->UndoCount();
  comment(QString::fromUtf8("Łódź 😀 end"));
  EXPECT_EQ(state().box(thr).Comment, "Schwelle für Kanten");
  EXPECT_EQ(control->UndoCount(), steps);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text,
            "Der Kommentar wurde nicht übernommen: Der Arbeitsbereich kann das Zeichen \"Ł\" nicht speichern.");
}

TEST_F(Menus, TheDataTypeMenuOffersWhatEveryPinOfTheNetAccepts) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t a = place(kNegateId, 240, 60);
  const int32_t b = place(kNegateId, 240, 180);
  wire(src, a);
  wire(src, b);
  ASSERT_EQ(state().ConnCount(), 2);
  ASSERT_EQ(state().conn(1).DataType, 4);  // both pins prefer double
  const int32_t undo = control->UndoCount();
  runErrors.clear();

  whenMenu([](QMenu* menu) {
    EXPECT_FALSE(entry(menu, "Integer")->isVisible());
    EXPECT_TRUE(entry(menu, "Double")->isChecked());
    EXPECT_FALSE(entry(menu, "Long")->isEnabled());
    EXPECT_FALSE(entry(menu, "Float")->isEnabled());
    screenshot(*menu, "edit_type_menu");
    entry(menu, "Byte")->trigger();
  });
  press(Qt::RightButton, middle(state().conn(1).Segments[0]));
  release(Qt::RightButton, middle(state().conn(1).Segments[0]));
  EXPECT_EQ(state().conn(1).DataType, 0);
  EXPECT_EQ(state().conn(2).DataType, 0);  // every wire of the output pin
  EXPECT_EQ(control->UndoCount(), undo + 1);
  EXPECT_TRUE(runErrors.empty());  // no compile follows

  // The type it has already changes nothing; "Löschen" deletes the wire.
  whenMenu([](QMenu* menu) { entry(menu, "Byte")->trigger(); });
  press(Qt::RightButton, middle(state().conn(2).Segments[0]));
  release(Qt::RightButton, middle(state().conn(2).Segments[0]));
  EXPECT_EQ(control->UndoCount(), undo + 1);
  const QPoint wire = middle(state().conn(1).Segments[0]);
  whenMenu([](QMenu* menu) { entry(menu, QString::fromUtf8("Löschen"))->trigger(); });
  press(Qt::RightButton, wire);
  release(Qt::RightButton, wire);
  EXPECT_EQ(state().ConnCount(), 1);
}

// The menus speak the program's language, which is chosen before any board is made.
class MenuLanguage : public ::testing::TestWithParam<texts::Language> {
 protected:
  struct LanguageFirst {
    explicit LanguageFirst(texts::Language language) { texts::SetLanguage(language); }
    ~LanguageFirst() { texts::SetLanguage(texts::Language::German); }
  };
  struct Board : LanguageFirst, EditorTest {
    explicit Board(texts::Language language) : LanguageFirst(language) {}
    void TestBody() override {}
    using EditorTest::middle;
    using EditorTest::place;
    using EditorTest::press;
    using EditorTest::release;
    using EditorTest::state;
    using EditorTest::whenMenu;
    using EditorTest::wire;
  };
  static QStringList captions(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isVisible()) out << a->text();
    return out;
  }
};

TEST_P(MenuLanguage, TheConnectionAndBoxMenusSpeakTheProgramsLanguage) {
  const bool english = GetParam() == texts::Language::English;
  Board board(GetParam());
  const int32_t src = board.place(kSourceId, 60, 60);
  const int32_t neg = board.place(kNegateId, 240, 60);
  board.wire(src, neg);
  ASSERT_EQ(board.state().ConnCount(), 1);

  const QStringList typeMenu = english ? QStringList{"Delete", "Byte", "Long", "Float", "Double"}
                                       : QStringList{"Löschen", "Byte", "Long", "Float", "Double"};
  QStringList shown;
  QString title;
  const std::string suffix = english ? "en" : "de";
  board.whenMenu([&](QMenu* menu) {
    shown = captions(menu);
    title = menu->title();
    screenshot(*menu, "edit_type_menu_" + suffix);
  });
  const QPoint onWire = board.middle(board.state().conn(1).Segments[0]);
  board.press(Qt::RightButton, onWire);
  board.release(Qt::RightButton, onWire);
  EXPECT_EQ(shown, typeMenu);
  // The menu's own name, which it carries where it stands as a sub-menu.
  EXPECT_EQ(title.toStdString(), english ? "Data types" : "Datentypen");

  const QStringList boxMenu = english ? QStringList{"Parameters", "Active", "Comment", "Delete", "Info"}
                                      : QStringList{"Parameter", "Aktiv", "Kommentar", "Löschen", "Info"};
  shown.clear();
  board.whenMenu([&](QMenu* menu) {
    shown = captions(menu);
    screenshot(*menu, "edit_box_menu_" + suffix);
  });
  const QPoint onCaption = board.middle(board.state().box(neg).Caption.R);
  board.press(Qt::RightButton, onCaption);
  board.release(Qt::RightButton, onCaption);
  EXPECT_EQ(shown, boxMenu);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MenuLanguage,
                         ::testing::Values(texts::Language::German, texts::Language::English),
                         [](const auto& info) {
                           return std::string(info.param == texts::Language::English ? "English" : "German");
                         });

TEST_F(Menus, KeysScrollSelectDeleteAndAskForParameters) {
  const int32_t thr = place(kThresholdId, 60, 60);
  place(kNegateId, 240, 60);
  std::vector<QString> properties, infos;
  QObject::connect(control.get(), &view::zkBoard::ShowProperty,
                   [&](QString& id, procdb::VariantArray&) { properties.push_back(id); });
  QObject::connect(control.get(), &view::zkBoard::ShowInfo,
                   [&](QString& id, procdb::VariantArray&) { infos.push_back(id); });
  const int32_t undo = control->UndoCount();

  QTest::keyClick(control.get(), Qt::Key_Left);
  QTest::keyClick(control.get(), Qt::Key_Down);
  EXPECT_EQ(state().ScrollH, 30);
  EXPECT_EQ(state().ScrollV, -30);

  state().box(thr).Selected = true;
  QTest::keyClick(control.get(), Qt::Key_Return);
  QTest::keyClick(control.get(), Qt::Key_Return, Qt::AltModifier);
  QTest::keyClick(control.get(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(properties, std::vector<QString>{kThresholdId});
  EXPECT_EQ(infos, std::vector<QString>{kThresholdId});
  EXPECT_EQ(control->UndoCount(), undo);

  QTest::keyClick(control.get(), Qt::Key_Escape);
  EXPECT_FALSE(state().box(thr).Selected);
  state().box(2).Selected = true;
  QTest::keyClick(control.get(), Qt::Key_Delete);
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(state().box(1).FunID, kThresholdId);
  EXPECT_EQ(control->UndoCount(), undo + 1);
}

TEST_F(Menus, AltEnterCommitsWhatTheParameterDialogChanged) {
  const int32_t thr = place(kThresholdId, 60, 60);
  QObject::connect(control.get(), &view::zkBoard::ShowProperty,
                   [](QString&, procdb::VariantArray& v) { v[1] = 7.0; });
  control->setSaved(true);
  const int32_t undo = control->UndoCount();
  const int changes = changed;
  state().box(thr).Selected = true;
  QTest::keyClick(control.get(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(state().box(thr).Param[1].doubleVal(), 7.0);
  EXPECT_FALSE(control->Saved()) << "a close must ask before the change is lost";
  EXPECT_EQ(control->UndoCount(), undo + 1);
  EXPECT_EQ(changed, changes + 1);
}

TEST_F(Menus, ToolTipsNameWhatIsUnderThePointer) {
  const int32_t src = place(kSourceId, 60, 60);
  const int32_t thr = place(kThresholdId, 240, 150);
  wire(src, thr);
  const pbProcessor& box = state().box(thr);
  struct Case {
    QPoint at;
    std::string tip;
  };
  const Case cases[] = {
      {middle(box.InPin(1).R), view::PinTypeText(procdb::testing::kByteOrDouble, 0, "Bilddaten")},
      {middle(state().conn(1).Segments[2]), "  Byte  "},
      {middle(box.CloseButton), "löschen"},
      {middle(box.EnableSwitch), "deaktivieren"},
      {middle(box.InfoButton), "Parameter einstellen"},
      {middle(box.Caption.R), "Schwelle,1"},
      {view(500, 350), ""},
  };
  for (const Case& c : cases) {
    move(c.at);
    EXPECT_EQ(editor.LastTipText(), c.tip) << c.tip;
  }
  // The margin of a box (its frame outside the caption, the pins and the buttons) shows the box's
  // tip, the first box's as every other's.
  for (const int32_t k : {src, thr}) {
    SCOPED_TRACE(k);
    const pbRect& f = state().box(k).Frame;
    QPoint margin;
    for (int32_t y = f.Y2 - 1; y > f.Y1 && margin.isNull(); --y) {
      for (int32_t x = f.X1 + 1; x < f.X2; ++x) {
        const HitInfo hit = brdCommFun::HitTest(state(), static_cast<float>(x), static_cast<float>(y));
        if (hit.Box == k && !hit.OnCaption && !hit.InPin && !hit.OutPin && !hit.OnClose && !hit.OnSwitch &&
            !hit.OnInfo && !hit.Conn) {
          margin = view(x, y);
          break;
        }
      }
    }
    ASSERT_FALSE(margin.isNull()) << "the box has a margin";
    move(view(500, 350));
    move(margin);
    EXPECT_EQ(editor.LastTipText(), brdProz::GetProcName(state(), k));
  }
  move(middle(state().conn(1).Segments[2]));
  EXPECT_EQ(st().HotConnection, 1);
  screenshot(*control, "edit_highlighted_wire");
  move(view(500, 350));
  EXPECT_EQ(st().HotConnection, 0);

  control->setShowTipText(false);
  move(middle(box.CloseButton));
  EXPECT_EQ(editor.LastTipText(), "");
}

// The tip over a box with a long comment: both lines whole in the tip window, neither wrapped.
TEST_F(Menus, TheTipOfABoxWithALongCommentShowsItsLinesWhole) {
  const int32_t thr = place(kThresholdId, 60, 60);
  const QString comment = QString::fromUtf8(
      "Schwelle für die Kanten der Probe /daten/bilder/probe_0001_links_oben.bmp, danach werden "
      "die Regionen gezählt");
  state().box(thr).Comment = comment.toStdString();
  move(middle(state().box(thr).Caption.R));
  QWidget* tip = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "qtooltip_label" && w->isVisible()) tip = w;
    return tip != nullptr;
  }, 2000));
  auto* label = qobject_cast<QLabel*>(tip);
  ASSERT_NE(label, nullptr);
  const QFontMetrics fm = label->fontMetrics();
  const int room = label->contentsRect().width() - fm.horizontalAdvance('x');
  EXPECT_EQ((label->contentsRect().height() + fm.leading()) / fm.lineSpacing(), 2);
  for (const QString& line : {QString("Schwelle,1"), comment}) EXPECT_GE(room, fm.horizontalAdvance(line)) << line.toStdString();
  screenshot(*label, "edit_box_tip_long_comment");
  move(view(500, 350));
}

}  // namespace
}  // namespace board::edit::test
