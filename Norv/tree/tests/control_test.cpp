// The control with its real widgets: views and tool bar, clicks and keys in the tree, the
// context menu, the list view, hovering and focus.
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QToolTip>
#include <QWindow>
#include <filesystem>

#include "control_support.h"
#include "platform/qt/testing/wait.h"
#include "sampleeditor/set_file.h"
#include "texts/texts.h"

namespace tree::test {
namespace {

using Control = ControlTest;

TEST_F(Control, ShowsTheBranchesAndSwitchesBetweenTreeAndList) {
  TreeNode* filter = node({"Prozessoren", "Test", "Filter"});
  ASSERT_NE(filter, nullptr);
  node({"Stichproben", "Autos"});
  screenshot(control, "tree_control");
  EXPECT_TRUE(control.Tree1()->isVisible());
  EXPECT_GT(control.Tree1()->y(), control.ToolBar1()->height());

  const struct {
    const char* key;
    const char* tip;
  } buttons[] = {{"btnSearch", "Suchen"}, {"btnTree", "Baumansicht"}, {"btnList", "Listenanssicht"},
                 {"btnDelete", "Löschen"}, {"btnStich", "Stichprobeneditor"}};
  for (const auto& b : buttons) EXPECT_EQ(control.ToolButton(b.key)->toolTip().toStdString(), b.tip);
  // The view buttons are the bar's third and fourth buttons, separators counted.
  EXPECT_EQ(control.ToolBar1()->actions().at(2), control.ToolButton("btnTree"));
  EXPECT_EQ(control.ToolBar1()->actions().at(3), control.ToolButton("btnList"));
  EXPECT_TRUE(control.ToolButton("btnTree")->isChecked());

  // Expanding in the view reads the folder, and the view shows what was read.
  const QModelIndex projects = control.ItemModel().IndexOf(model().ProjectsNode());
  control.Tree1()->expand(projects);
  EXPECT_TRUE(model().ProjectsNode()->Expanded);
  EXPECT_EQ(texts(model().ProjectsNode()), (std::vector<std::string>{"Beta", "Alpha.zkp"}));
  EXPECT_EQ(control.ItemModel().rowCount(projects), 2);
  EXPECT_EQ(control.ItemModel().index(1, 0, projects).data().toString().toStdString(), "Alpha.zkp");
  control.Tree1()->collapse(projects);
  EXPECT_EQ(model().ProjectsNode()->Image, kImgFolderClosed);

  control.ToolButton("btnList")->trigger();
  EXPECT_EQ(control.View(), 1);
  EXPECT_TRUE(control.ListView1()->isVisible());
  EXPECT_FALSE(control.Tree1()->isVisible());
  EXPECT_TRUE(control.ToolButton("btnList")->isChecked());
  ASSERT_EQ(control.ListView1()->topLevelItemCount(), 4);
  EXPECT_EQ(control.ListView1()->headerItem()->text(0).toStdString(), "Prozessor");
  EXPECT_EQ(control.ListView1()->headerItem()->text(1).toStdString(), "ToolBox");
  EXPECT_EQ(control.ListView1()->topLevelItem(1)->text(1).toStdString(), "Test\\Filter");
  screenshot(control, "tree_control_list");

  control.setView(1);
  control.setView(2);
  EXPECT_EQ(control.View(), 1);
  EXPECT_EQ(control.ListView1()->topLevelItemCount(), 4);  // filled once
  control.ToolButton("btnTree")->trigger();
  EXPECT_EQ(control.View(), 0);
  EXPECT_TRUE(control.Tree1()->isVisible());

  control.ToolButton("btnSearch")->trigger();
  control.ToolButton("btnStich")->trigger();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"ToolBarButton btnSearch", "ToolBarButton btnStich"}));
  EXPECT_EQ(control.GetColumnCount(), 2);
  EXPECT_EQ(control.SetColumnWidth(1, 90), 90);
  EXPECT_EQ(control.ProcList().ColumnWidth(1), 90);
}

// The tips of the tool bar, as a pointer resting on each button shows them, come in the program's
// language, which is chosen before the control is made, and without the accelerators' "&".
TEST(ControlToolBar, TheTipsSpeakTheProgramsLanguageWithoutAccelerators) {
  struct LanguageScope {
    ~LanguageScope() { texts::SetLanguage(texts::Language::German); }
  } language;
  application();
  TempDir programFolder;
  const struct {
    texts::Language language;
    std::vector<std::string> tips;
  } cases[] = {
      {texts::Language::German, {"Suchen", "Baumansicht", "Listenanssicht", "Löschen", "Stichprobeneditor"}},
      {texts::Language::English, {"Search", "Tree view", "List view", "Delete", "Sample set editor"}},
  };
  const char* const keys[] = {"btnSearch", "btnTree", "btnList", "btnDelete", "btnStich"};
  for (const auto& c : cases) {
    texts::SetLanguage(c.language);
    nTree control(nullptr, programFolder.path());
    control.resize(260, 420);
    control.show();
    QApplication::processEvents();
    std::vector<std::string> shown;
    for (const char* key : keys) {
      QWidget* button = control.ToolBar1()->widgetForAction(control.ToolButton(key));
      ASSERT_NE(button, nullptr) << key;
      const QPoint middle = button->rect().center();
      QHelpEvent rest(QEvent::ToolTip, middle, button->mapToGlobal(middle));
      QApplication::sendEvent(button, &rest);
      shown.push_back(QToolTip::text().toStdString());
      QToolTip::hideText();
    }
    EXPECT_EQ(shown, c.tips);
  }
}

TEST_F(Control, TheListSortsAsPeopleReadNames) {
  for (const char* caption : {"Über", "zahl"}) {
    const auto p = catalogue->Add("77777777-0000-0000-0000-00000000000" + std::to_string(catalogue->Count()));
    p->Caption = caption;
  }
  control.ToolButton("btnList")->trigger();
  QHeaderView* header = control.ListView1()->header();
  const QPoint second(header->sectionViewportPosition(1) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
  const QPoint first(header->sectionViewportPosition(0) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
  std::vector<std::string> shown;
  for (int k = 0; k < control.ListView1()->topLevelItemCount(); ++k)
    shown.push_back(control.ListView1()->topLevelItem(k)->text(0).toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"Anzeige", "Bild lesen", "Negation", "Schwelle", "Über", "zahl"}));
}

TEST_F(Control, NodeClicksRaiseTheirEventsOnceAndNotWhileAnArrowKeyIsDown) {
  TreeNode* negation = node({"Prozessoren", "Test", "Filter", "Negation"});
  TreeNode* picture = node({"Stichproben", "Autos", "b.bmp"});
  TreeNode* workspace = node({"Projekte", "Alpha.zkp"});
  ASSERT_NE(negation, nullptr);
  ASSERT_NE(picture, nullptr);

  click(negation);
  click(negation);  // within 150 ms of the first
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{std::string("ProzAdd ") + kNegateId}));

  plat::qt::testing::waitPast(200);
  click(picture, Qt::ShiftModifier);
  plat::qt::testing::waitPast(200);
  click(workspace);
  plat::qt::testing::waitPast(200);
  click(model().Root());
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"ShowItem " + (data.dir / "Picture/b.bmp") + " | Autos | 1",
                                      "LoadProject " + (data.dir / "Projects/Alpha.zkp"), "ShowWorkspace "}));

  // An arrow key held down locks the clicks; letting it go frees them.
  plat::qt::testing::waitPast(200);
  QTest::keyPress(control.Tree1(), Qt::Key_Down);
  click(negation);
  EXPECT_TRUE(takeEvents().empty());
  QTest::keyRelease(control.Tree1(), Qt::Key_Down);
  click(negation);
  EXPECT_EQ(takeEvents().size(), 1u);

  // Enter acts as a click on the selected node; on a tool box it toggles.
  plat::qt::testing::waitPast(200);
  model().Select(negation);
  QTest::keyClick(control.Tree1(), Qt::Key_Return);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{std::string("ProzAdd ") + kNegateId}));
  TreeNode* filter = negation->Parent;
  model().Select(filter);
  QTest::keyClick(control.Tree1(), Qt::Key_Return);
  EXPECT_FALSE(filter->Expanded);
  EXPECT_FALSE(control.Tree1()->isExpanded(control.ItemModel().IndexOf(filter)));
  EXPECT_TRUE(takeEvents().empty());
}

TEST_F(Control, EveryClickOnAToolBoxTogglesItAlsoInQuickSuccession) {
  TreeNode* filter = node({"Prozessoren", "Test", "Filter"});
  ASSERT_NE(filter, nullptr);
  const bool was = filter->Expanded;
  click(filter);
  EXPECT_NE(filter->Expanded, was);
  // The next click, past the lock but within the double-click time, arrives as a double click.
  plat::qt::testing::waitPast(200);
  const QPoint p = at(filter);
  QMouseEvent second(QEvent::MouseButtonDblClick, p, treeSurface()->mapToGlobal(p), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(treeSurface(), &second);
  release(treeSurface(), Qt::LeftButton, p);
  EXPECT_EQ(filter->Expanded, was);
  EXPECT_EQ(control.Tree1()->isExpanded(control.ItemModel().IndexOf(filter)), was);
}

TEST_F(Control, AWorkspaceSavedIntoAShownProjectFolderAppearsAtOnce) {
  TreeNode* projects = model().ProjectsNode();
  click(projects);
  ASSERT_TRUE(projects->Expanded);
  TreeNode* beta = node({"Projekte", "Beta"});
  plat::qt::testing::waitPast(200);  // past the lock after a click
  click(beta);
  ASSERT_TRUE(beta->Expanded);

  writeFile(data.dir / "Projects/Neu.zkp", "x");
  writeFile(data.dir / "Projects/Beta/Zweites.zkp", "x");
  EXPECT_TRUE(QTest::qWaitFor([&] { return projects->ChildCount() == 3 && beta->ChildCount() == 2; }, 3000));
  EXPECT_EQ(texts(projects), (std::vector<std::string>{"Beta", "Alpha.zkp", "Neu.zkp"}));
  EXPECT_EQ(texts(beta), (std::vector<std::string>{"inner.zkp", "Zweites.zkp"}));
  EXPECT_TRUE(beta->Expanded) << "the folder keeps its state";
  EXPECT_TRUE(control.Tree1()->isExpanded(control.ItemModel().IndexOf(beta)));

  // A workspace deleted outside the program goes as well.
  std::filesystem::remove(data.dir / "Projects/Alpha.zkp");
  EXPECT_TRUE(QTest::qWaitFor([&] { return projects->ChildCount() == 2; }, 3000));
  EXPECT_EQ(texts(projects), (std::vector<std::string>{"Beta", "Neu.zkp"}));
  screenshot(control, "tree_saved_workspace_appears");
}

TEST_F(Control, ARightPressShowsTheEntriesOfTheNodeAndTheirActions) {
  TreeNode* picture = node({"Stichproben", "Autos", "b.bmp"});
  TreeNode* set = picture->Parent;
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});

  std::vector<std::string> shown;
  whenMenu([&](QMenu* menu) {
    shown = visibleEntries(menu);
    screenshot(*menu, "tree_context_menu");
    control.mnuM(kMenuOpen)->trigger();
  });
  press(treeSurface(), Qt::RightButton, at(picture));
  release(treeSurface(), Qt::RightButton, at(picture));
  EXPECT_EQ(shown, (std::vector<std::string>{"&Öffnen"}));
  EXPECT_EQ(model().Selected(), picture);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"ShowItem \\Picture\\b.bmp | Autos | 0"}));

  whenMenu([&](QMenu* menu) {
    shown = visibleEntries(menu);
    control.mnuM(kMenuEdit)->trigger();
  });
  press(treeSurface(), Qt::RightButton, at(set));
  EXPECT_EQ(shown, (std::vector<std::string>{"&Bearbeiten", "&Löschen"}));
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"EditTestSet " + (data.dir / "TestSets/Autos.zks")}));

  whenMenu([&](QMenu* menu) {
    shown = visibleEntries(menu);
    control.mnuM(kMenuInfo)->trigger();
  });
  press(treeSurface(), Qt::RightButton, at(schwelle));
  release(treeSurface(), Qt::RightButton, at(schwelle));
  EXPECT_EQ(shown, (std::vector<std::string>{"Hinzufügen", "Info"}));
  // The node click after a right press does nothing: only the menu's entry acted.
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Info Schwelle"}));

  // A tool box has no menu.
  press(treeSurface(), Qt::RightButton, at(schwelle->Parent));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(takeEvents().empty());
}

TEST_F(Control, DeletingAPictureRemovesItFromItsSetFile) {
  TreeNode* picture = node({"Stichproben", "Autos", "b.bmp"});
  model().Select(picture);
  messages.answerWith(plat::IDOK);
  QTest::keyClick(control.Tree1(), Qt::Key_Delete);
  ASSERT_EQ(messages.texts(),
            (std::vector<std::string>{"Soll das Bild \"b.bmp\" aus der Stichprobe \"Autos\" entfernt werden?"}));
  const stich::SampleSetReader set(data.dir / "TestSets/Autos.zks");
  EXPECT_EQ(set.Number("Common", "Items", -1), 1);
  EXPECT_EQ(set.Text("Items", "1"), ".\\Picture\\a.bmp");
  EXPECT_EQ(set.Text("ItemDescr", "1"), "Bild 1");
  TreeNode* autos = node({"Stichproben", "Autos"});
  EXPECT_EQ(texts(autos), (std::vector<std::string>{"a.bmp"}));
  EXPECT_TRUE(autos->Expanded);
}

// The delete rewrote the set through the editor's set model: a set with ROIs=0 failed with error 9
// ("Fehler beim Löschen: ..."), keys the model does not know were dropped and ".\Picture\x.bmp"
// became "Picture\x.bmp". Only the picture's lines go now.
TEST_F(Control, DeletingAPictureKeepsTheRestOfItsSetFileAsItWas) {
  const std::string file = data.dir / "TestSets/Autos.zks";
  writeFile(file,
            "[Common]\r\nClasses=1\r\nROIs=0\r\nItems=3\r\nDoubleSelection=0\r\nVersion=7\r\n[Class1]\r\nName=Klasse1\r\n"
            "[Items]\r\n1=.\\Picture\\a.bmp\r\n2=\\Picture\\b.bmp\r\n3=.\\Picture\\a.bmp\r\n"
            "[ItemDescr]\r\n1=Bild 1\r\n2=Bild 2\r\n3=Bild 3\r\n");
  TreeNode* picture = node({"Stichproben", "Autos", "b.bmp"});
  model().Select(picture);
  messages.answerWith(plat::IDOK);
  QTest::keyClick(control.Tree1(), Qt::Key_Delete);
  EXPECT_EQ(messages.texts(),
            (std::vector<std::string>{"Soll das Bild \"b.bmp\" aus der Stichprobe \"Autos\" entfernt werden?"}));
  EXPECT_EQ(readFile(file),
            "[Common]\r\nClasses=1\r\nROIs=0\r\nItems=2\r\nDoubleSelection=0\r\nVersion=7\r\n[Class1]\r\nName=Klasse1\r\n"
            "[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\a.bmp\r\n[ItemDescr]\r\n1=Bild 1\r\n2=Bild 3\r\n");
  EXPECT_EQ(texts(node({"Stichproben", "Autos"})), (std::vector<std::string>{"a.bmp", "a.bmp"}));
}

// A set an editor saved as UTF-8 or UTF-16 after its mark loses the picture's lines and stays in its
// form, whole; one whose bytes are not of the form its mark says is named with the line and the form
// and left as it was.
TEST_F(Control, DeletingAPictureKeepsTheFormOfItsSetFile) {
  const std::string file = data.dir / "TestSets/Autos.zks";
  const std::string before = "[Common]\r\nItems=3\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n2=\\Picture\\b.bmp\r\n"
                             "3=.\\Picture\\a.bmp\r\n[ItemDescr]\r\n1=Äpfel\r\n2=Bild 2\r\n3=Größe €\r\n";
  const std::string after = "[Common]\r\nItems=2\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\a.bmp\r\n"
                            "[ItemDescr]\r\n1=Äpfel\r\n2=Größe €\r\n";
  const struct {
    const char* form;
    std::string bytes, written;
  } forms[] = {
      {"UTF-8", "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
      {"UTF-16", norvalis::testing::utf16File(before), norvalis::testing::utf16File(after)},
      {"big-endian UTF-16", norvalis::testing::utf16File(before, true), norvalis::testing::utf16File(after, true)},
  };
  const std::string question = "Soll das Bild \"b.bmp\" aus der Stichprobe \"Autos\" entfernt werden?";
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    writeFile(file, f.bytes);
    control.Tree_ini(data.path());
    model().Select(node({"Stichproben", "Autos", "b.bmp"}));
    messages.boxes.clear();
    messages.answerWith(plat::IDOK);
    QTest::keyClick(control.Tree1(), Qt::Key_Delete);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{question}));
    EXPECT_EQ(readFile(file), f.written);
  }
  for (const auto& flaw : norvalis::testing::kFlawedForms) {
    SCOPED_TRACE(flaw.name);
    const norvalis::testing::FlawedFile flawed = flaw.file(before, 9);
    writeFile(file, flawed.bytes);
    control.Tree_ini(data.path());
    model().Select(node({"Stichproben", "Autos", "b.bmp"}));
    messages.boxes.clear();
    messages.answerWith(plat::IDOK);
    QTest::keyClick(control.Tree1(), Qt::Key_Delete);
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(messages.texts()[1].find("Zeile " + std::to_string(flawed.line) + " ist kein gültiges " + flaw.form),
              std::string::npos)
        << messages.texts()[1];
    EXPECT_EQ(readFile(file), flawed.bytes);
  }
}

// The menu takes the release of the right press that showed it. Once it is closed, whether an
// entry was chosen or not, Enter on the selected node acts again as a node click.
TEST_F(Control, EnterActsAgainOnceTheContextMenuIsClosed) {
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    plat::qt::testing::waitPast(200);
    whenMenu([&](QMenu*) {
      if (chosen) control.mnuM(kMenuInfo)->trigger();
    });
    press(treeSurface(), Qt::RightButton, at(schwelle));
    EXPECT_EQ(model().Selected(), schwelle);
    EXPECT_EQ(takeEvents(), chosen ? std::vector<std::string>{"Info Schwelle"} : std::vector<std::string>{});
    QTest::keyClick(control.Tree1(), Qt::Key_Return);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{std::string("ProzAdd ") + kThresholdId}));
  }
}

TEST_F(Control, InTheListAClickAddsAndAMoveBeyondTheDragDistanceDrags) {
  control.setView(1);
  QTreeWidget* list = control.ListView1();
  const QPoint second = list->visualItemRect(list->topLevelItem(1)).center();
  press(listSurface(), Qt::LeftButton, second);
  release(listSurface(), Qt::LeftButton, second);
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{std::string("ProzAdd ") + kThresholdId}));

  std::vector<std::string> dragged;
  control.setDragRunner([&](QDrag& d, Qt::DropActions) {
    dragged.push_back(d.mimeData()->text().toStdString());
    return Qt::IgnoreAction;
  });
  const QPoint third = list->visualItemRect(list->topLevelItem(2)).center();
  press(listSurface(), Qt::LeftButton, third);
  move(listSurface(), third + QPoint(0, QApplication::startDragDistance() + 1), Qt::LeftButton);
  release(listSurface(), Qt::LeftButton, third);
  EXPECT_EQ(dragged, (std::vector<std::string>{kNegateId}));
  EXPECT_TRUE(takeEvents().empty());

  std::vector<std::string> shown;
  whenMenu([&](QMenu* menu) {
    shown = visibleEntries(menu);
    control.mnuM(kMenuAdd)->trigger();
  });
  press(listSurface(), Qt::RightButton, list->visualItemRect(list->topLevelItem(3)).center());
  EXPECT_EQ(shown, (std::vector<std::string>{"Hinzufügen", "Info"}));
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{std::string("ProzAdd ") + kViewId}));

  // A click on a column heading makes it the sort column.
  QHeaderView* header = list->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  EXPECT_EQ(control.ProcList().SortKey(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "Test\\Ausgabe");
}

// Resting the pointer on a node marks it after the hover time, without an event and without
// selecting it; moving to empty space or out of the tree before that marks nothing, and takes a
// mark away.
TEST_F(Control, RestingOnANodeMarksItWithoutSelectingIt) {
  TreeNode* schwelle = node({"Prozessoren", "Test", "Filter", "Schwelle"});
  TreeNode* negation = child(schwelle->Parent, "Negation");
  model().Select(negation);
  QApplication::processEvents();
  const auto marked = [this] { return control.ItemModel().NodeAt(control.ItemModel().HoverMark()); };
  QWindow* window = control.windowHandle();
  const auto inWindow = [this](QPoint p) { return treeSurface()->mapTo(&control, p); };

  QTest::mouseMove(window, inWindow(at(schwelle)));
  QTest::mouseMove(window, inWindow(at(schwelle) + QPoint(3, 0)));
  plat::qt::testing::waitPast(800);
  EXPECT_EQ(marked(), schwelle);
  EXPECT_EQ(model().Selected(), negation);
  EXPECT_TRUE(control.ItemModel().IndexOf(schwelle).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(control.ItemModel().IndexOf(negation).data(Qt::BackgroundRole).isValid());
  EXPECT_TRUE(takeEvents().empty());
  screenshot(control, "tree_hover_mark");

  const struct {
    const char* away;
    QPoint to;
  } aways[] = {
      {"empty space", inWindow(QPoint(5, treeSurface()->height() - 5))},
      {"out of the tree, onto its tool bar", control.ToolBar1()->geometry().center()},
  };
  for (const auto& a : aways) {
    SCOPED_TRACE(a.away);
    QTest::mouseMove(window, inWindow(at(schwelle)));
    plat::qt::testing::waitPast(800);
    ASSERT_EQ(marked(), schwelle);
    QTest::mouseMove(window, inWindow(at(negation)));  // a pending mark for Negation
    EXPECT_EQ(marked(), nullptr) << "the mark stays with the node the pointer rests on";
    QTest::mouseMove(window, a.to);
    plat::qt::testing::waitPast(800);
    EXPECT_EQ(marked(), nullptr);
    EXPECT_EQ(model().Selected(), negation);
  }
}

// Delete acts on the node the user chose by a click or a key, wherever the pointer rested before
// or while the question was up, and OK deletes the set the question named. The pointer moves as a
// real one does, through the control's window, so that an open menu takes them. Test sets A
// ("Autos") and B ("Blumen").
TEST_F(Control, DeleteActsOnTheNodeTheUserChoseWhereverThePointerRested) {
  QWindow* window = control.windowHandle();
  const auto inWindow = [this](QPoint p) { return treeSurface()->mapTo(&control, p); };
  const auto set = [this](const char* name) { return node({"Stichproben", name}); };
  const QPoint deleteButton =
      control.ToolBar1()->widgetForAction(control.ToolButton("btnDelete"))->geometry().center() +
      control.ToolBar1()->pos();
  const auto clickOn = [&](const char* name) {
    QTest::mouseMove(window, inWindow(at(set(name))));
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(at(set(name))));
  };

  QTimer menuWatch;
  enum class Chosen { ClickOnA, ClickOnBThenUpToA };
  enum class Command { DeleteKey, ToolBarDelete, MenuDelete };
  const struct Case {
    const char* path;
    Chosen chosen;
    bool restOnB;        // the pointer rests on B past the hover time before the command
    Command command;
    int questionUpMs;    // how long the question stays up before OK
  } cases[] = {
      {"click A, rest on B, Delete", Chosen::ClickOnA, true, Command::DeleteKey, 0},
      {"click A, cross B on the way to the tool bar, its delete", Chosen::ClickOnA, false,
       Command::ToolBarDelete, 0},
      {"click A, onto B, Delete at once, the question up past the hover time", Chosen::ClickOnA, false,
       Command::DeleteKey, 800},
      {"click A, onto B, Delete at once, answered at once", Chosen::ClickOnA, false, Command::DeleteKey, 0},
      {"A by the keyboard, the pointer resting on B", Chosen::ClickOnBThenUpToA, true, Command::DeleteKey, 0},
      {"the context menu of A, the pointer resting on B while it is open", Chosen::ClickOnA, true,
       Command::MenuDelete, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    plat::qt::testing::waitPast(200);  // past the click lock of the row before
    if (c.chosen == Chosen::ClickOnA) {
      clickOn("Autos");
      QTest::mouseMove(window, inWindow(at(set("Blumen"))));
    } else {
      clickOn("Blumen");
      QTest::keyClick(control.Tree1(), Qt::Key_Up);
    }
    ASSERT_EQ(model().Selected(), set("Autos"));

    std::vector<std::string> questions;
    const plat::MessageBoxHook previous = plat::setMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      questions.push_back(r.text);
      if (c.questionUpMs > 0) plat::qt::testing::waitPast(c.questionUpMs);
      return plat::IDOK;
    });
    switch (c.command) {
      case Command::DeleteKey:
        if (c.restOnB) plat::qt::testing::waitPast(800);
        QTest::keyClick(control.Tree1(), Qt::Key_Delete);
        break;
      case Command::ToolBarDelete:
        QTest::mouseMove(window, deleteButton);
        plat::qt::testing::waitPast(800);
        QTest::mouseClick(window, Qt::LeftButton, {}, deleteButton);
        break;
      case Command::MenuDelete:
        QTest::mouseMove(window, inWindow(at(set("Autos"))));
        // Acts once the menu is up (the press lets events through before it shows the menu).
        QObject::connect(&menuWatch, &QTimer::timeout, [&] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (menu == nullptr) return;
          menuWatch.stop();
          QTest::mouseMove(window, inWindow(at(set("Blumen"))));
          plat::qt::testing::waitPast(800);
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(control.mnuM(kMenuDelete)).center());
        });
        menuWatch.start(10);
        QTest::mousePress(window, Qt::RightButton, {}, inWindow(at(set("Autos"))));
        EXPECT_FALSE(menuWatch.isActive()) << "the menu was shown";
        QTestPrivate::qtestMouseButtons = Qt::NoButton;  // the menu took the release
        menuWatch.stop();
        QObject::disconnect(&menuWatch, nullptr, nullptr, nullptr);
        break;
    }
    plat::setMessageBoxHook(previous);
    QTest::mouseMove(window, inWindow(QPoint(5, treeSurface()->height() - 5)));

    EXPECT_EQ(questions, (std::vector<std::string>{"Soll die Stichprobe \"Autos\" gelöscht werden?"}));
    EXPECT_FALSE(std::filesystem::exists(data.dir / "TestSets/Autos.zks"));
    EXPECT_TRUE(std::filesystem::exists(data.dir / "TestSets/Blumen.zks"));
    EXPECT_EQ(texts(model().TestSetsNode()), (std::vector<std::string>{"Blumen"}));
    // A again for the next row.
    writeSet(data.dir / "TestSets/Autos.zks", {".\\Picture\\a.bmp", "\\Picture\\b.bmp"});
    model().UpdateTestSets();
    QApplication::processEvents();
  }
}

TEST_F(Control, TheFocusEnteringOrLeavingTheControlActivatesItsBar) {
  QWidget other;
  other.show();
  other.activateWindow();
  other.setFocus();
  QApplication::processEvents();
  std::vector<bool> activated;
  QObject::connect(&control, &nTree::ActivatedChanged, [&](bool a) { activated.push_back(a); });
  control.activateWindow();
  control.Tree1()->setFocus();
  QApplication::processEvents();
  other.activateWindow();
  other.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(activated, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tree::test
