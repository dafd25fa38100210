#include <gtest/gtest.h>

#include <QTextCursor>
#include <filesystem>
#include <optional>

#include "KorvundEntry.h"
#include "zkInterface.h"
#include "zkNMessages.h"
#include "platform/testing/messagebox_recorder.h"
#include "platform/testing/recording_window.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

using testing::plain;
using testing::comLog;
using testing::comScript;
using testing::Rig;
using testing::ScopedSetting;
using testing::TestView;

// The colour of the protocol text at the start of the first occurrence of `text`.
QColor colourOf(const TestView& view, const std::string& text) {
  const QString all = view.text.toPlainText();
  const qsizetype at = all.indexOf(QString::fromStdString(text).replace("\r\n", "\n"));
  if (at < 0) return {};
  QTextCursor cursor(view.text.document());
  cursor.setPosition(static_cast<int>(at) + 1);
  return cursor.charFormat().foreground().color();
}

TEST(RunTest, ProgressIsReportedPerWorkItem) {
  struct Case {
    int items;
    std::vector<int32_t> events;
    std::vector<WPARAM> messages;
  };
  for (const Case& c : {Case{5, {0, 20, 20, 40, 60, 80, 100, 100}, {0, 25, 50, 75, 100}},
                        Case{1, {0, 100, 100, 100}, {100}}}) {
    Rig rig;
    plat::testing::RecordingWindow client;
    HWND hwnd = client.hwnd;
    rig.kernel.AddClient(hwnd);
    rig.load(comScript(c.items));
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.events.progress, c.events);
    std::vector<WPARAM> got;
    for (const plat::testing::Seen& s : client.seen)
      if (s.msg == WM_RUNPROGRESS) got.push_back(s.wParam);
    EXPECT_EQ(got, c.messages);
    EXPECT_EQ(rig.events.started, 1);
    EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
    EXPECT_EQ(plain(rig.protocol.protocol()), "Workspace \"Test.zkw\" gestartet\n\n\n0 Fehler, 0 Warnung(en)");
  }
}

TEST(RunTest, AContinuousRunStopsAtTheNextWorkItemWhenAnEventAsksForIt) {
  Rig rig;
  rig.load(comScript(5));
  rig.kernel.fLoop(true);
  int calls = 0;
  comLog().act = [&](const std::string& call) {
    if (call.starts_with("zkDllEntry")) ++calls;
  };
  // Item 4 of the second pass: the event after it asks to stop.
  rig.events.onProgress = [&](int32_t) {
    if (calls == 9) rig.kernel.StopKernel();
  };
  EXPECT_TRUE(rig.run());
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
  const std::string protocol = plain(rig.protocol.protocol());
  EXPECT_TRUE(protocol.ends_with("\nAusführung durch Benutzer abgebrochen, 0 Warnung(en)")) << protocol;
  EXPECT_EQ(rig.events.progress.back(), 100);
}

TEST(RunTest, ActiveXProcessorsAreTriedTwice) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> act;
    bool result;
    std::vector<std::string> calls;
  };
  int failures = 0;
  const Case cases[] = {
      {"works at once", {}, true, {"SetDir D", "zkDllEntry Go"}},
      {"fails once",
       [&](const std::string& c) {
         if (c.starts_with("zkDllEntry") && failures++ == 0) throw std::runtime_error("busy");
       },
       true,
       {"SetDir D", "zkDllEntry Go", "SetDir D", "zkDllEntry Go"}},
      {"SetDir always fails",
       [](const std::string& c) {
         if (c.starts_with("SetDir")) throw std::runtime_error("no");
       },
       false,
       {"SetDir D", "SetDir D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.load(comScript(1));
    comLog().act = c.act;
    const bool result = rig.run();
    EXPECT_EQ(result, c.result);
    std::vector<std::string> calls = comLog().calls;
    for (std::string& call : calls)
      if (call.starts_with("SetDir ")) call = call == "SetDir " + rig.dir.path() ? "SetDir D" : call;
    EXPECT_EQ(calls, c.calls);
    if (!result) {
      EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{1, 0, 0}}));
      const std::string block = "\r\nFehler während Workspaceausführung: \r\n"
                                "Unerwarteter Prozessorfehler\r\nProzessor: Item0,1; Prozessorbibliothek: ActivX-Dll";
      EXPECT_NE(plain(rig.protocol.protocol()).find(plain(block)), std::string::npos) << rig.protocol.protocol();
      EXPECT_EQ(colourOf(rig.protocol, "Unerwarteter"), QColor(192, 0, 0));
    }
  }
}

TEST(RunTest, AViewThatCannotStartIsReportedAndCountedAndTheRunGoesOn) {
  struct Case {
    bool advanced;
    std::string line;  // what the view's error writes
  };
  for (const Case& c : {Case{false, "Item1,1: keine Daten\n"}, Case{true, "Item1,1 gestartet\nkeine Daten\n"}}) {
    ScopedSetting adv("AdvProt", c.advanced ? "True" : "False");
    Rig rig;
    TestView watch("watch");
    watch.startResult = "keine Daten";
    rig.addView(&watch);
    rig.load(comScript(3, [](int i) { return i == 1 ? std::string("NWatch = 2\n") : std::string(); }));
    EXPECT_TRUE(rig.run());
    EXPECT_EQ(watch.calls, (std::vector<std::string>{"Reset", "Start"}));
    EXPECT_EQ(comLog().calls.size(), 4u);  // items 0 and 2; the view replaces the call of item 1
    const std::string protocol = plain(rig.protocol.protocol());
    EXPECT_NE(protocol.find(c.line), std::string::npos) << protocol;
    EXPECT_TRUE(protocol.ends_with("\n1 Fehler, 0 Warnung(en)")) << protocol;
    EXPECT_EQ(colourOf(rig.protocol, "1 Fehler"), QColor(192, 0, 0));
    if (c.advanced) {
      // Each item's line says its own outcome; the summary counts the run's errors.
      for (const char* line : {"Item0,1 erfolgreich\n", "Item1,1 gescheitert\n", "Item2,1 erfolgreich\n"})
        EXPECT_NE(protocol.find(line), std::string::npos) << line << protocol;
      EXPECT_NE(colourOf(rig.protocol, "Item2,1 erfolgreich"), QColor(192, 0, 0));
    }
  }
}

TEST(RunTest, OutputViewsAreFilledAndShown) {
  Rig rig;
  TestView text("text");
  TestView console("console");
  rig.addView(&text);
  rig.addView(&console);
  rig.addView(nullptr);  // an element the client never set is skipped
  rig.load(comScript(3, [](int i) {
    return i == 0 ? std::string("TxtOut = 2\n") : i == 1 ? std::string("TextOut = 3\n") : std::string("Chart = 4\n");
  }));
  EXPECT_TRUE(rig.run());
  EXPECT_EQ(text.calls, (std::vector<std::string>{"Start", "Show"}));
  EXPECT_EQ(console.calls, (std::vector<std::string>{"Show"}));
  EXPECT_EQ(console.console.toPlainText(), "Error");  // the kernel library holds no console text
  EXPECT_EQ(rig.protocol.count("ZOrder 0"), 4);

  // Without pop-up no view is shown, but the protocol is still brought to the front.
  rig.kernel.PopUpOutputWindow(false);
  text.calls.clear();
  console.calls.clear();
  EXPECT_TRUE(rig.run());
  EXPECT_EQ(text.calls, (std::vector<std::string>{"Start"}));
  EXPECT_TRUE(console.calls.empty());
  EXPECT_EQ(rig.protocol.count("ZOrder 0"), 8);
}

TEST(RunTest, ThePictureStepLoadsTheFileTheDisplayNamedAndDeletesIt) {
  for (const bool remove : {true, false}) {
    Rig rig;
    TestView picture("picture");
    rig.addView(&picture);
    norvalis::testing::writeFile(rig.dir / "show.bmp", "BM");
    // Parameter 3 of the display names its picture file relative to the working folder.
    rig.load(comScript(1, [](int) { return std::string("GraficOut = 2\n"); },
                       [](int) {
                         return std::vector<std::pair<int, std::string>>{
                             {2, "0"}, {2, "0"}, {2, "0"}, {5, "wfile://\\show.bmp"}};
                       }));
    rig.kernel.DeleteTempFile(remove);
    EXPECT_TRUE(rig.run());
    EXPECT_EQ(picture.calls, (std::vector<std::string>{"LoadPic", "Show"}));
    EXPECT_TRUE(picture.loadedFlag);
    EXPECT_EQ(std::filesystem::exists(rig.dir / "show.bmp"), !remove);
    EXPECT_EQ(rig.kernel.TempFile().empty(), remove);
    if (!remove) {
      EXPECT_TRUE(std::filesystem::equivalent(rig.kernel.TempFile(), rig.dir / "show.bmp"));
    }
  }

  // A picture that is not there is reported and counted; the run goes on.
  Rig rig;
  TestView picture("picture");
  rig.addView(&picture);
  rig.load(comScript(1, [](int) { return std::string("GraficOut = 2\n"); },
                     [](int) { return std::vector<std::pair<int, std::string>>{{2, "0"}, {2, "0"}, {2, "0"}, {5, "wfile://"}}; }));
  EXPECT_TRUE(rig.run());
  EXPECT_TRUE(picture.calls.empty());
  const std::string protocol = plain(rig.protocol.protocol());
  EXPECT_NE(protocol.find("Prozessor-Fehler: Die Anzeige des Bildes ist gescheitert.\nProzessor: Item0,1\n"),
            std::string::npos)
      << protocol;
  EXPECT_TRUE(protocol.ends_with("1 Fehler, 0 Warnung(en)"));
}

TEST(RunTest, RunTimeErrorsOfViewsEndTheRunAsAProcessorError) {
  // A view index outside views the client took back during the run (after its start checked
  // them): the report names the error, not an unexpected processor error.
  Rig rig;
  TestView text("text");
  rig.addView(&text);
  rig.load(comScript(2, [](int i) { return i == 1 ? std::string("TxtOut = 2\n") : std::string(); }));
  ASSERT_EQ(rig.events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  ViewArray fewer{nullptr, &rig.protocol};
  // The progress of the first item comes after the check.
  rig.events.onProgress = [&](int32_t percent) {
    if (percent > 0) rig.kernel.SetoView(fewer);
  };
  EXPECT_FALSE(rig.run());
  rig.events.onProgress = {};
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{1, 1, 0}}));
  const std::string report = "Index außerhalb des gültigen Bereichs\r\nProzessor: Item1,1; Prozessorbibliothek: ActivX-Dll";
  EXPECT_EQ(rig.kernel.RunError(), report);
  EXPECT_TRUE(plain(rig.protocol.protocol()).ends_with(plain(report))) << plain(rig.protocol.protocol());

  // The protocol view taken back as well, before the run: the run refuses the script before its
  // first item, as the load would have, the report has no view to reach, and nothing but the
  // result and the event leaves the run.
  ViewArray none{nullptr};
  rig.kernel.SetoView(none);
  rig.events.finished.clear();
  EXPECT_NO_THROW(EXPECT_FALSE(rig.run()));
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{1, 0, 0}}));
  EXPECT_EQ(rig.kernel.RunError(), "Das Script \"" + rig.dir / "s.zkr" +
                                       "\" kann nicht gelesen werden. Abschnitt [Common]: ungültiger Wert \"1\" im "
                                       "Schlüssel \"Protocol\". Übergeben wurden die Ansichten 0 bis 0.");

  // A protocol view without the text members: the report of the run-time error fails in its
  // turn and ends in the global error, still inside the run.
  struct Mute : OutputView {
    std::string Name() const override { return "mute"; }
  } mute;
  ViewArray muted{nullptr, &mute};
  rig.kernel.SetoView(muted);
  rig.kernel.ShowOutput(false);
  plat::testing::MessageBoxRecorder boxes;
  rig.events.finished.clear();
  EXPECT_NO_THROW(EXPECT_FALSE(rig.run()));
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{2, 0, 0}}));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The protocol view taken back during a continuous run: the next pass goes on without a
// protocol, as with an empty protocol element.
TEST(RunTest, AProtocolViewTakenBackDuringTheRunLeavesTheNextPassWithoutAProtocol) {
  Rig rig;
  rig.load(comScript(2));
  rig.kernel.fLoop(true);
  int calls = 0;
  comLog().act = [&](const std::string& call) {
    if (call.starts_with("zkDllEntry")) ++calls;
  };
  ViewArray none{nullptr};
  rig.events.onProgress = [&](int32_t percent) {
    if (percent > 0) rig.kernel.SetoView(none);
    if (calls == 4) rig.kernel.StopKernel();
  };
  EXPECT_NO_THROW(EXPECT_TRUE(rig.run()));
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
  EXPECT_EQ(rig.kernel.RunError(), "");
}

// A picture that is not there, in a run whose protocol view the client left empty: the run ends
// as the item's error, and RunError names the picture's failure.
TEST(RunTest, APictureFailureWithoutAProtocolViewIsTheRunsError) {
  Rig rig;
  TestView picture("picture");
  rig.views[1] = nullptr;
  rig.addView(&picture);
  rig.load(comScript(2, [](int i) { return i == 0 ? std::string("GraficOut = 2\n") : std::string(); },
                     [](int) { return std::vector<std::pair<int, std::string>>{{2, "0"}, {2, "0"}, {2, "0"}, {5, "wfile://"}}; }));
  EXPECT_FALSE(rig.run());
  EXPECT_EQ(rig.kernel.RunError(), "Prozessor-Fehler: Die Anzeige des Bildes ist gescheitert.\r\nProzessor: Item0,1");
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{1, 0, 0}}));
  EXPECT_EQ(comLog().calls.size(), 2u);  // the second item did not run
}

TEST(RunTest, AFailedReportAfterAFailedCallEndsInTheGlobalError) {
  // A protocol view without the text members: reporting the processor's failure fails too.
  struct Mute : OutputView {
    std::string Name() const override { return "mute"; }
  } mute;
  Rig rig;
  ViewArray views{nullptr, &mute};
  rig.kernel.SetoView(views);
  rig.kernel.ShowOutput(false);
  rig.load(comScript(1));
  comLog().act = [](const std::string&) { throw std::runtime_error("no"); };
  plat::testing::MessageBoxRecorder boxes;
  EXPECT_FALSE(rig.run());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Unerwarteter globaler Prozessorfehler!");
  EXPECT_EQ(boxes.boxes[0].caption, "Norvalis - Hinweis");
  EXPECT_EQ(boxes.boxes[0].flags, plat::MB_ICONHAND);
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{2, 0, 0}}));
}

// The client takes its views back during the run and hands over a protocol view without the text
// members; the next item fails. Reporting that failure fails in its turn: Start still raises
// nothing and ends in the global error.
TEST(RunTest, AProtocolViewWithoutTextHandedOverDuringTheRunEndsInTheGlobalError) {
  struct Mute : OutputView {
    std::string Name() const override { return "mute"; }
  } mute;
  Rig rig;
  rig.load(comScript(2));
  ViewArray muted{nullptr, &mute};
  bool swapped = false;
  rig.events.onProgress = [&](int32_t percent) {
    // After the first item has run.
    if (percent != 50 || swapped || comLog().calls.empty()) return;
    rig.kernel.SetoView(muted);
    swapped = true;
  };
  comLog().act = [&](const std::string& call) {
    if (swapped && call.starts_with("zkDllEntry")) throw std::runtime_error("no");
  };
  plat::testing::MessageBoxRecorder boxes;
  bool result = true;
  EXPECT_NO_THROW(result = rig.run());
  EXPECT_FALSE(result);
  EXPECT_TRUE(swapped);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Unerwarteter globaler Prozessorfehler!");
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{2, 1, 0}}));
}

}  // namespace
}  // namespace zentrov

namespace zentrov {
namespace {

TEST(RunTest, WarningsAreWrittenWithTheProcessorAndCounted) {
  Rig rig;
  rig.load(testing::comScript(2));
  testing::comLog().act = [](const std::string& call) {
    if (call.starts_with("zkDllEntry")) vbSetWarning("zu dunkel");
  };
  EXPECT_TRUE(rig.run());
  const std::string protocol = plain(rig.protocol.protocol());
  EXPECT_NE(protocol.find("Warnung:\nzu dunkel\nProzessor: Item1,1; Prozessorbibliothek: ActivX-Dll\n"), std::string::npos)
      << protocol;
  EXPECT_TRUE(protocol.ends_with("\n0 Fehler, 2 Warnung(en)")) << protocol;
  EXPECT_EQ(colourOf(rig.protocol, "Warnung:"), QColor(192, 0, 0));
  EXPECT_EQ(colourOf(rig.protocol, "0 Fehler"), QColor(192, 0, 0));
}

// A section met twice is one section with the keys of both, and a key given again keeps its last
// value: a script that repeats its [Run] empty at the end, a work item's section with a new key
// and a processor's section with another function runs with the merged sections, and its
// protocol says once per run which values were given over, counted as a warning.
TEST(RunTest, AScriptWithSectionsGivenAgainRunsWithTheLastValueOfEachKeyAndSaysWhichChanged) {
  Rig rig;
  rig.load(testing::comScript(2) + "[Run]\n[Work1]\nGraficOut = -1\n[P]\nDLL_FktName = Los\n");
  ASSERT_EQ(rig.events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    rig.protocol.text.clear();
    testing::comLog().calls.clear();
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(testing::comLog().calls, (std::vector<std::string>{"SetDir " + rig.dir.path(), "zkDllEntry Los",
                                                                 "SetDir " + rig.dir.path(), "zkDllEntry Los"}));
    const std::string protocol = plain(rig.protocol.protocol());
    EXPECT_NE(protocol.find("Warnung:\nDas Script gibt Schlüssel mehrmals mit verschiedenen Werten; jeder behält "
                            "seinen letzten Wert.\nAbschnitt [P], Schlüssel \"DLL_FktName\": Es gilt \"Los\" aus "
                            "Zeile 28, nicht \"Go\" aus Zeile 19.\nScript: " +
                                rig.dir / "s.zkr" + "\n"),
              std::string::npos)
        << protocol;
    EXPECT_TRUE(protocol.ends_with("\n0 Fehler, 1 Warnung(en)")) << protocol;
  }
}

// A line before the first section, beside a [Common] of its own, is no line the run reads: the
// ini reader keeps it outside every section. Such a script loads and runs as it did, and its
// protocol says once per run which line was passed over, counted as a warning.
TEST(RunTest, AScriptWithALineBeforeItsFirstSectionRunsAndSaysItWasPassedOver) {
  Rig rig;
  rig.load("Version = 2\n" + testing::comScript(1));
  ASSERT_EQ(rig.events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  ASSERT_TRUE(rig.run());
  const std::string protocol = plain(rig.protocol.protocol());
  EXPECT_NE(protocol.find("Warnung:\nDie Zeile \"Version = 2\" steht vor dem ersten Abschnitt und wird nicht "
                          "gelesen.\nScript: " +
                              rig.dir / "s.zkr" + "\n"),
            std::string::npos)
      << protocol;
  EXPECT_TRUE(protocol.ends_with("\n0 Fehler, 1 Warnung(en)")) << protocol;
}

// A single or double that is no number in the forms the writers write runs as the kernel always
// read it: its leading number, the first comma as the decimal point, or 0 when it starts with
// none; the run's protocol says once what was read, counted as a warning. A number whose digits
// before the separator are missing is read without a word. Integers in another form, and
// numbers beyond their type, stay refused, naming section, key and value.
TEST(RunTest, ARealParameterThatIsNoWrittenNumberRunsAsItsLeadingNumberAndIsSaid) {
  const auto leading = [](const char* number) {
    return std::string("ist keine Zahl; gelesen wird die Zahl an seinem Anfang, ") + number + ".";
  };
  const std::string none = "beginnt mit keiner Zahl; gelesen wird 0.";
  const struct {
    int code;
    const char* text;
    std::optional<double> read;  // none: refused
    std::string says;            // what the protocol says after value and key; empty: nothing
  } cases[] = {
      {4, ".5", 0.5, ""},
      {4, "-.5", -0.5, ""},
      {3, ",25", 0.25, ""},
      {4, "1.5 mm", 1.5, leading("1.5")},
      {4, "2,5x", 2.5, leading("2.5")},
      {4, "1.5.2", 1.5, leading("1.5")},
      {3, "1.1 mm", 1.1f, leading("1.1")},
      {4, "abc", 0, none},
      {4, "", 0, none},
      {3, "abc", 0, none},
      // As before the mend: a number in the writers' form, and refusals.
      {4, "1,25e2", 125, ""},
      {4, "2e999 mm", std::nullopt, ""},
      {3, "1e39 mm", std::nullopt, ""},
      {2, "1.5 mm", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " \"" + c.text + "\"");
    Rig rig;
    rig.load(comScript(1, {}, [&](int) { return std::vector<std::pair<int, std::string>>{{c.code, c.text}}; }));
    const std::string script = rig.dir / "s.zkr";
    if (!c.read) {
      EXPECT_EQ(rig.events.initialized,
                (std::vector<std::pair<int32_t, std::string>>{
                    {1, "Das Script \"" + script + "\" kann nicht gelesen werden. Abschnitt [Parameter0]: ungültiger Wert \"" +
                            c.text + "\" im Schlüssel \"0\"."}}));
      continue;
    }
    const std::vector<std::pair<int32_t, std::string>> loaded{{0, ""}};
    EXPECT_EQ(rig.events.initialized, loaded);
    if (rig.events.initialized != loaded) continue;
    std::optional<VARIANT> given;  // the parameter as the processor reads it
    comLog().act = [&](const std::string& call) {
      if (call.starts_with("zkDllEntry")) given = Parameter::zkGetParameter(0);
    };
    EXPECT_TRUE(rig.run());
    EXPECT_TRUE(given.has_value());
    if (!given) continue;
    if (c.code == 3) {
      EXPECT_EQ(given->vt, VT_R4);
      EXPECT_EQ(given->fltVal, static_cast<float>(*c.read));
    } else {
      EXPECT_EQ(given->vt, VT_R8);
      EXPECT_EQ(given->dblVal, *c.read);
    }
    const std::string protocol = plain(rig.protocol.protocol());
    if (c.says.empty()) {
      EXPECT_TRUE(protocol.ends_with("\n0 Fehler, 0 Warnung(en)")) << protocol;
      continue;
    }
    EXPECT_NE(protocol.find(std::string("Warnung:\nAbschnitt [Parameter0]: Der Wert \"") + c.text +
                            "\" im Schlüssel \"0\" " + c.says + "\nScript: " + script + "\n"),
              std::string::npos)
        << protocol;
    EXPECT_TRUE(protocol.ends_with("\n0 Fehler, 1 Warnung(en)")) << protocol;
  }
}

// A handler that starts the run again gets false; one that assigns another script gets an error
// it can read, and the run goes on with its own script.
TEST(RunTest, ARunStartedOrReloadedFromItsOwnEventIsRefused) {
  Rig rig;
  rig.load(testing::comScript(3));
  std::vector<bool> nested;
  std::vector<std::string> refused;
  rig.events.onProgress = [&](int32_t value) {
    if (value != 67) return;
    bool load = true;
    nested.push_back(rig.kernel.Start(load));
    try {
      rig.kernel.Script("fehlt.zkr");
    } catch (const plat::AutomationError& e) {
      refused.push_back(std::to_string(e.number()) + " " + e.description());
    }
  };
  EXPECT_TRUE(rig.run());
  EXPECT_EQ(nested, (std::vector<bool>{false}));
  EXPECT_EQ(refused, (std::vector<std::string>{"5 Das Script \"fehlt.zkr\" kann nicht geladen werden, solange das "
                                               "Script \"" + rig.dir / "s.zkr" + "\" läuft."}));
  EXPECT_EQ(rig.kernel.Script(), rig.dir / "s.zkr");
  EXPECT_EQ(testing::comLog().calls.size(), 6u);
  EXPECT_EQ(rig.events.finished.size(), 1u);
}

// A run that fails leaves the failing item's texts in the kernel library, and a normal end frees
// the program folder the load handed over. Every further run of the same load shows none of the
// failed run's texts under its own items and gives its processors the program folder again.
TEST(RunTest, EveryRunStartsWithTheLoadsProgramFolderAndNoTextsOfAnEarlierRun) {
  Rig rig;
  rig.load(comScript(2));
  int calls = 0;
  std::vector<std::string> folders;  // the program folder each item's processor was given
  comLog().act = [&](const std::string& call) {
    if (!call.starts_with("zkDllEntry")) return;
    folders.emplace_back(static_cast<const char*>(zkInterface::zkGetAppPath()));
    if (++calls < 2) return;
    // Item 1 writes a protocol text and a warning, then fails at both tries.
    if (calls == 2) {
      zkNMessages::zkWriteProtocol("%s", "Text des gescheiterten Laufs");
      vbSetWarning("Warnung des gescheiterten Laufs");
    }
    throw std::runtime_error("kaputt");
  };
  EXPECT_FALSE(rig.run());
  EXPECT_EQ(rig.events.finished, (std::vector<std::vector<int32_t>>{{1, 1, 0}}));

  calls = -100;  // no more failures
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    rig.protocol.text.clear();
    EXPECT_TRUE(rig.run());
    EXPECT_EQ(plain(rig.protocol.protocol()), "Workspace \"Test.zkw\" gestartet\n\n\n0 Fehler, 0 Warnung(en)");
  }
  EXPECT_EQ(folders, std::vector<std::string>(7, rig.dir.path()));
}

}  // namespace
}  // namespace zentrov
