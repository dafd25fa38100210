// The main module's services: data folder, base folder of relative paths, relative paths, form
// translation, the stop watch, the kernel's error message and the help file's language.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "Steuflor/zkBar.h"
#include "platform/automation_error.h"
#include "platform/messages.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

TEST(DataPath, ComesFromTheSettingsAndFallsBackToTheProgramFolder) {
  SettingsScope settings;
  TempDir program, custom;
  EXPECT_EQ(GetDataPath(program.path()), program.path());  // "DataPath" missing: "0"

  settings.Set("DataPath", "1");
  settings.Set("DataPathCustom", custom.path() + "/");
  EXPECT_EQ(GetDataPath(program.path()), custom.path());
  EXPECT_EQ(settings.Get("Settings", "DataPath"), "1");

  // A folder missing for the moment serves as the program folder while it is missing, and the
  // setting stays; the first use says so, the later ones say nothing.
  plat::testing::MessageBoxRecorder messages;
  const std::string missing = custom.path() + "/gibt-es-noch-nicht";
  settings.Set("DataPathCustom", missing);
  for (int use = 0; use < 3; ++use) EXPECT_EQ(GetDataPath(program.path()), program.path()) << use;
  EXPECT_EQ(settings.Get("Settings", "DataPath"), "1");
  EXPECT_EQ(settings.Get("Settings", "DataPathCustom"), missing);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Der Datenordner \"" + missing +
                                                       "\" ist nicht da. Solange er fehlt, wird der Programmordner \"" +
                                                       program.path() +
                                                       "\" verwendet; die Einstellung bleibt erhalten."});
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].caption, "Norvalis");
  std::filesystem::create_directory(missing);
  EXPECT_EQ(GetDataPath(program.path()), missing) << "the folder back, the setting takes it";
  EXPECT_EQ(messages.boxes.size(), 1u);

  // A setting that names no folder is put right.
  settings.Set("DataPath", "7");
  EXPECT_EQ(GetDataPath(program.path()), program.path());
  EXPECT_EQ(settings.Get("Settings", "DataPath"), "0");
}

TEST(RelPathBase, FollowsRelPathSave) {
  SettingsScope settings;
  const std::string workspace = "/arbeit/projekte/a.zkp";
  EXPECT_EQ(GetRelPathBase("/prog", &workspace), "/prog");
  settings.Set("DataPath", "1");
  settings.Set("DataPathCustom", "/nicht/geprüft/");
  EXPECT_EQ(GetRelPathBase("/prog", nullptr), "/nicht/geprüft");  // no existence test here
  settings.Set("RelPathSave", "1");
  EXPECT_EQ(GetRelPathBase("/prog", &workspace), "/arbeit/projekte");
  try {
    GetRelPathBase("/prog", nullptr);
    ADD_FAILURE() << "no workspace window must raise";
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 91);
  }
  settings.Set("RelPathSave", "2");
  EXPECT_EQ(GetRelPathBase("/prog", &workspace), "");
}

TEST(RelativePath, LeadsFromTheBaseOrKeepsThePath) {
  EXPECT_EQ(MakeRelativePath("/data", "/data/Projects/a.zkp", 16, 0), "./Projects/a.zkp");
  EXPECT_EQ(MakeRelativePath("/data/", "/data/Picture", 16, 16), "./Picture");
  EXPECT_EQ(MakeRelativePath("/data/x", "/data/y/b.bmp", 16, 0), "../y/b.bmp");
  EXPECT_EQ(MakeRelativePath("C:\\data", "D:\\b.bmp", 16, 0), "D:\\b.bmp");
}

TEST(LocalizeForm, TranslatesNumberedTextsAndKeepsEverythingElse) {
  application();
  texts::SetLanguage(texts::Language::German);
  QWidget form;
  form.setWindowTitle("Entwurf");
  form.setProperty("Tag", "1171");
  auto* label = new QLabel("Beschriftung", &form);
  label->setProperty("Tag", "abc");
  auto* numbered = new QLabel("x", &form);
  numbered->setProperty("Tag", "2444");
  auto* button = new QPushButton("b", &form);
  button->setProperty("Tag", "2447.6");  // rounds to 2448
  button->setProperty("ToolTipText", "1211");
  auto* menu = new QMenu("1031", &form);
  QAction* known = menu->addAction("1051");
  QAction* unknown = menu->addAction("9999");
  auto* toolBar = new QToolBar(&form);
  toolBar->setProperty("Tag", "1051");
  QAction* tool = toolBar->addAction("1061");
  auto* bar = new zkBar(&form);
  bar->InitProperties();
  bar->Caption("Protokoll");
  bar->setProperty("Tag", "1191");

  LocalizeForm(&form);
  EXPECT_EQ(form.windowTitle(), "S&tatusleiste");
  EXPECT_EQ(label->text(), "Beschriftung");
  EXPECT_EQ(numbered->text(), "Version:");
  EXPECT_EQ(button->text(), "Schließen");
  EXPECT_EQ(button->toolTip(), "&Ausführen");
  EXPECT_EQ(menu->title(), "&Projekt");
  EXPECT_EQ(known->text(), "&Neu");
  EXPECT_EQ(unknown->text(), "9999");
  EXPECT_EQ(bar->Caption(), "Protokollfenster");
  // A tool bar keeps its texts, and so does its action (it is the tool bar's, not the form's).
  EXPECT_EQ(tool->text(), "1061");

  form.setProperty("Tag", "40001");  // above 32767: no caption change
  form.setWindowTitle("bleibt");
  LocalizeForm(&form);
  EXPECT_EQ(form.windowTitle(), "bleibt");
}

TEST(StopWatch, MeasuresSinceTheLastCallAcrossTheClocksSignBit) {
  uint32_t now = 1000;
  const plat::ClockSource previous = plat::setClockSource([&now] { return now; });
  EXPECT_EQ(StopWatch(""), 0);
  now += 50;
  EXPECT_EQ(StopWatch("DrawQ: "), 50);
  now = 0x7FFFFFF0u;
  StopWatch("");
  now = 0x80000010u;  // the clock passed 2^31 ms: still 32 ms, no overflow
  EXPECT_EQ(StopWatch("DrawQ: "), 32);
  plat::setClockSource(previous);
}

TEST(KernelError, ShowsThePendingTextOrTheGivenOneOrNothing) {
  texts::SetLanguage(texts::Language::German);
  plat::testing::MessageBoxRecorder boxes;
  engine::testing::FakeKernelPort port;
  ShowKernelError(port, "");
  EXPECT_TRUE(boxes.boxes.empty());
  ShowKernelError(port, "Ersatz");
  port.error = "Prozessor-Fehler: kaputt";
  ShowKernelError(port, "Ersatz");
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].text, "Ersatz");
  EXPECT_EQ(boxes.boxes[1].text, "Prozessor-Fehler: kaputt");
  EXPECT_EQ(boxes.boxes[1].caption, "Norvalis-Fehler");
  EXPECT_EQ(boxes.boxes[1].flags, plat::MB_OK | plat::MB_ICONERROR);
}

TEST(HelpFile, OnlyGermanyGetsTheGermanFile) {
  EXPECT_EQ(HelpFileOfLocale("de_DE"), "HilforDe.chm");
  EXPECT_EQ(HelpFileOfLocale("de_DE.UTF-8"), "HilforDe.chm");
  EXPECT_EQ(HelpFileOfLocale("de_CH"), "HilforEn.chm");
  EXPECT_EQ(HelpFileOfLocale("en_US"), "HilforEn.chm");
}

}  // namespace
}  // namespace mainwin::test
