#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "Ostrakit/zkIniFile.h"
#include "kernel_library.h"
#include "norvalis/testing/locale.h"
#include "norvalis/testing/old_files.h"
#include "platform/codepage.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

using testing::plain;
using testing::comScript;
using testing::Rig;
using testing::ScopedSetting;

using Outcome = std::vector<std::pair<int32_t, std::string>>;

// A script's text as an editor saves it in UTF-16, its lines ended by CR LF.
std::string utf16Script(const std::string& text, bool bigEndian) {
  return norvalis::testing::utf16File(testing::crlf(text), bigEndian);
}

// Scripts written before load through the kernel as they did, those that give a section again
// among them: the board control writes a processor's section once for every work item of it, and
// other writers give [Run], a work item's section or a parameter section again, one of its values
// changed. The sections given again are one section with the keys of both.
TEST(LoadTest, ScriptsWrittenBeforeLoadThoseThatGiveASectionAgainAmongThem) {
  const auto table = norvalis::testing::oldFileValues("scripts");
  ASSERT_FALSE(table.empty());
  for (const auto& [file, rows] : table) {
    SCOPED_TRACE(file);
    Rig rig;
    rig.kernel.ProcPath(std::getenv("NORVALIS_BIN_DIR"));
    rig.kernel.Script(norvalis::testing::oldFilesFolder("scripts") + "/" + file);
    EXPECT_EQ(rig.events.initialized, (Outcome{{0, ""}}));
  }
}

// A clean load reports 0 and an empty text; every way a load can fail reports 1 and its cause.
TEST(LoadTest, TheOutcomeOfEveryLoadIsReported) {
  struct Case {
    const char* what;
    std::optional<std::string> script;  // none: no file at all
    std::string error;   // the text Initialized reports ("@" the script's path); empty for a clean load
    bool reported;       // the text reached the protocol view
  };
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  const auto with = [](std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
  };
  const std::string com = "COM = ZentrovTest.Processor\nDLL_FktName = Go";
  const std::string heading = "Bitte überprüfen Sie Ihre Prozessorbibliotheken. Folgende Prozessoren fehlen:";
  const std::string unreadable = "Das Script \"@\" kann nicht gelesen werden. ";
  std::string nested = comScript(1);
  for (int level = 0; level <= zkIniFile::kMaxDepth; ++level) nested += "{\n";
  const Case cases[] = {
      {"clean", comScript(2), "", false},
      // A first load that fails before the script was read knows no protocol view (index 0).
      {"no script file", std::nullopt, "Das Script \"@\" ist konnte nicht gefunden werden.", false},
      // A file that is found but is no script text is named as such, not as a file not found.
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + comScript(2), "", false},
      {"a comment before the first section", "; prepared by hand\n" + comScript(1), "", false},
      // A line before the first section beside a [Common] is passed over, as the ini reader passes
      // it over; its run says so.
      {"a line before the first section", "Version = 2\n" + comScript(1), "", false},
      {"a UTF-8 byte-order mark and a character Windows-1252 cannot hold",
       "\xEF\xBB\xBF" + with(comScript(1), "Test.zkw", "\xC5\x81\xC3\xB3" "d\xC5\xBA.zkw"),
       unreadable + "Das Zeichen \"\xC5\x81\" in Zeile 3 kann ein Script nicht enthalten: Der Kernel liest ein "
                    "Script in Windows-1252, die Datei ist in UTF-8 gespeichert.",
       false},
      // A script an editor saved as UTF-16 (either byte order) reads as the same script.
      {"a UTF-16 byte-order mark", utf16Script(comScript(2), false), "", false},
      {"a big-endian UTF-16 byte-order mark", utf16Script(comScript(2), true), "", false},
      {"a UTF-16 byte-order mark and a character Windows-1252 cannot hold",
       utf16Script(with(comScript(1), "Test.zkw", "\xC5\x81\xC3\xB3" "d\xC5\xBA.zkw"), false),
       unreadable + "Das Zeichen \"\xC5\x81\" in Zeile 3 kann ein Script nicht enthalten: Der Kernel liest ein "
                    "Script in Windows-1252, die Datei ist in UTF-16 gespeichert.",
       false},
      {"a UTF-16 byte-order mark and nothing else", "\xFF\xFE", unreadable + "Die Datei ist leer.", false},
      // A script of UTF-32 (either order) was read as UTF-16, or as Windows-1252 with NULs: its
      // form is named.
      {"a UTF-32 byte-order mark", norvalis::testing::utf32File(testing::crlf(comScript(2))),
       unreadable + "Die Datei ist in UTF-32 gespeichert (sie beginnt mit dessen Markierung), das sich nicht lesen "
                    "lässt. In einem Texteditor als UTF-8 oder UTF-16 gespeichert, wird sie gelesen.",
       false},
      {"a big-endian UTF-32 byte-order mark", norvalis::testing::utf32File(testing::crlf(comScript(2)), true),
       unreadable + "Die Datei ist in UTF-32 gespeichert (sie beginnt mit dessen Markierung), das sich nicht lesen "
                    "lässt. In einem Texteditor als UTF-8 oder UTF-16 gespeichert, wird sie gelesen.",
       false},
      // A mark that says UTF-8 before bytes that are not is named, not read as Windows-1252.
      {"a UTF-8 byte-order mark before a byte that is no UTF-8", "\xEF\xBB\xBF" + with(comScript(1), "Test.zkw", "T\xE4st.zkw"),
       unreadable + "Zeile 3 ist kein gültiges UTF-8, obwohl die Datei mit der Markierung für UTF-8 beginnt.", false},
      {"a NUL byte first", std::string(1, '\0') + comScript(1),
       unreadable + "Zeile 1 enthält ein Nullzeichen (Byte 0); ein Script ist eine Textdatei.", false},
      {"an empty file", "", unreadable + "Die Datei ist leer.", false},
      {"only empty lines", "\n \t\n\n", unreadable + "Die Datei enthält nur leere Zeilen.", false},
      {"a damaged [Common] line", with(comScript(1), "[Common]", "[Common"),
       unreadable + "Die Zeile \"[Common\" steht vor dem ersten Abschnitt; ein Script beginnt mit dem Abschnitt "
                    "[Common].",
       false},
      // The board compiler's text of a compiled workspace is no kernel script: its blocks are named.
      {"the board compiler's script text",
       "\n[CALL: Invertieren,1]{\n\n    [General]\n    ID = 6F1C2A30\n    DLL = Pixmora.so\n    Fkt = _Invert\n"
       "\n    [PinIn]\n    1 = 0, DT_BYTE\n\n}\n\n[Delete: 0]\nDSID = 0\n",
       unreadable + "Abschnitt [CALL: Invertieren,1]: Der Abschnitt [General] steht in einem Block; ein Script hat "
                    "keine Blöcke.",
       false},
      {"a misspelt [Common] line", with(comScript(1), "[Common]", "[Commen]"),
       unreadable + "Der Abschnitt [Common] fehlt.", false},
      {"no protocol key", with(comScript(1), "Protocol = 1\n", ""),
       unreadable + "Abschnitt [Common]: der Schlüssel \"Protocol\" fehlt.", false},
      {"an empty protocol key", with(comScript(1), "Protocol = 1", "Protocol ="),
       unreadable + "Abschnitt [Common]: der Schlüssel \"Protocol\" ist leer.", false},
      // A processor the script names but does not describe is the script's damage, not a missing
      // library or ProgID.
      {"a damaged [Run] value", with(comScript(2), "1 = P\n", "1 = P;\n"),
       unreadable + "Abschnitt [Run]: ungültiger Wert \"P;\" im Schlüssel \"1\". Der Abschnitt [P;] fehlt.", true},
      {"a lone closing brace", with(comScript(1), "[Memory]", "}\n[Memory]"),
       unreadable + "Zeile 10 \"}\" schließt einen Block; ein Script hat keine Blöcke.", true},
      {"a block without a section in it", with(comScript(1), "Caption = Item0,1\n", "Caption{\nCaption = Item0,1\n}\n"),
       unreadable + "Zeile 9 \"Caption{\" öffnet einen Block; ein Script hat keine Blöcke.", true},
      // A section met twice is one section with the keys of both, a key given again keeps its
      // last value: such scripts load (their run says what changed).
      {"a section named twice", with(comScript(2), "[Memory]", "[work0]\nCaption = Other,1\n[Memory]"), "", false},
      {"a processor's section named twice", with(comScript(1), "[Memory]", " [ P ]\nDLL_FktName = Los\n[Memory]"), "",
       false},
      {"a processor's section given again as it was",
       with(comScript(2), "[TParameter0]", "[p]\ndll_fktname =  Go\nCOM = ZentrovTest.Processor\n[TParameter0]"), "",
       false},
      {"an empty [Run] at the end", comScript(2) + "[Run]\n", "", false},
      {"a processor without its function", with(comScript(1), "\nDLL_FktName = Go", ""),
       unreadable + "Abschnitt [P]: der Schlüssel \"DLL_FktName\" fehlt.", true},
      {"a processor without library and ProgID", with(comScript(1), "COM = ZentrovTest.Processor\n", ""),
       unreadable + "Abschnitt [P]: der Schlüssel \"Lib\" und der Schlüssel \"Com\" fehlen.", true},
      {"a later parameter type code outside 0 to 5",
       comScript(1, {}, [](int) { return std::vector<std::pair<int, std::string>>{{2, "1"}, {9, "x"}}; }),
       unreadable + "Abschnitt [TParameter0]: ungültiger Wert \"9\" im Schlüssel \"1\".", true},
      {"an integer parameter in a form no writer writes",
       comScript(1, {}, [](int) { return std::vector<std::pair<int, std::string>>{{2, "1.5"}}; }),
       unreadable + "Abschnitt [Parameter0]: ungültiger Wert \"1.5\" im Schlüssel \"0\".", true},
      // Found but not readable as a script: blocks nested deeper than a settings file may have.
      {"a script that cannot be read", nested,
       unreadable + "Nicht genügend Stapelspeicher", false},
      {"protocol key -10", with(comScript(1), "Protocol = 1", "Protocol = -10"),
       unreadable + "Abschnitt [Common]: ungültiger Wert \"-10\" im Schlüssel \"Protocol\".", false},
      {"a library processor missing", with(comScript(1), com, "Lib = " + bin + "/Fehlt.so\nDLL_FktName = Go"),
       heading + "\r\nProzessor: Go; Prozessorbibliothek: ", true},
      {"an ActiveX processor missing", with(comScript(2), "ZentrovTest.Processor", "ZentrovTest.Fehlt"),
       heading + "\r\nProzessor: Go; ProgID: ZentrovTest.Fehlt", true},
      {"no work item", with(comScript(1), "0 = P\n", ""), unreadable + "Abschnitt [Run]: der Schlüssel \"0\" fehlt.",
       true},
      {"a caption missing", with(comScript(2), "Caption = Item1,1\n", ""),
       unreadable + "Abschnitt [Work1]: der Schlüssel \"Caption\" fehlt.", true},
      {"a stream released by no work item", with(comScript(2), "[Memory]\n0 = 0", "[Memory]\n0 = 5"),
       unreadable + "Abschnitt [Memory]: ungültiger Wert \"5\" im Schlüssel \"0\".", true},
      // What the run could not use is refused at the load, named by section, key and value.
      {"a gap in the work items", with(comScript(3), "1 = P\n", ""),
       unreadable + "Abschnitt [Run]: der Schlüssel \"1\" fehlt.", true},
      {"a processor's section inside a block", with(comScript(1), "[P]\n", "[Q]\n{\n[P]\n") + "}\n",
       unreadable + "Abschnitt [Q]: Der Abschnitt [P] steht in einem Block; ein Script hat keine Blöcke.", true},
      // A [Common] damaged too names no protocol view; the blocks stay the cause reported.
      {"a block, and a protocol key that is no number",
       with(with(comScript(1), "[P]\n", "[Q]\n{\n[P]\n") + "}\n", "Protocol = 1", "Protocol = x"),
       unreadable + "Abschnitt [Q]: Der Abschnitt [P] steht in einem Block; ein Script hat keine Blöcke.", false},
      {"a lone closing brace, and a protocol key that is no number",
       with(with(comScript(1), "[Memory]", "}\n[Memory]"), "Protocol = 1", "Protocol = x"),
       unreadable + "Zeile 10 \"}\" schließt einen Block; ein Script hat keine Blöcke.", false},
      {"a protocol view beyond the client's views", with(comScript(1), "Protocol = 1", "Protocol = 2"),
       unreadable + "Abschnitt [Common]: ungültiger Wert \"2\" im Schlüssel \"Protocol\". "
                    "Übergeben wurden die Ansichten 0 bis 1.",
       false},
      {"an output view beyond the client's views",
       with(comScript(2), "Caption = Item1,1", "TxtOut = 2000000000\nCaption = Item1,1"),
       unreadable + "Abschnitt [Work1]: ungültiger Wert \"2000000000\" im Schlüssel \"TxtOut\". "
                    "Übergeben wurden die Ansichten 0 bis 1.",
       true},
      {"an output processor's library missing", with(comScript(1), com, "Lib = Fehlt.so\nDLL_FktName = TxtOut"),
       "Die Biliothek  konnte nicht geladen werden!", true},
      {"an output processor's function missing", with(comScript(1), com, "Lib = " + bin + "/Fundor.so\nDLL_FktName = TxtOut"),
       "Die Funktion TxtOut konnte nicht in der Biliothek " + bin + "/Fundor.so gefunden werden!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const std::string path = rig.dir / "s.zkr";
    std::string error = c.error;
    if (const size_t at = error.find('@'); at != std::string::npos) error.replace(at, 1, path);
    if (!c.script) {
      rig.kernel.Script(path);
    } else if (c.script->starts_with("\xFF\xFE") || c.script->starts_with("\xFE\xFF")) {
      norvalis::testing::writeFile(path, *c.script);  // its line ends are in it, in UTF-16
      rig.kernel.Script(path);
    } else {
      rig.load(*c.script);
    }
    EXPECT_EQ(rig.events.initialized, (Outcome{{error.empty() ? 0 : 1, error}}));
    const std::string protocol = plain(rig.protocol.protocol());
    EXPECT_EQ(protocol, c.reported ? plain("\r\nFehler während Workspaceausführung: \r\n" + error) : "");
    // A run of a script that did not load says why.
    if (!error.empty()) {
      EXPECT_FALSE(rig.run());
      EXPECT_EQ(rig.kernel.RunError(), error);
    }
  }
}

// A script saved as UTF-8 with its byte-order mark holds UTF-8 after the mark: its characters
// reach the run as written, where the same script in Windows-1252 gives the same run.
TEST(LoadTest, AScriptInUtf8WithItsByteOrderMarkRunsAsWritten) {
  const std::string name = "K\xC3\xB6ln \xE2\x82\xAC.zkw";  // "Köln €.zkw"
  std::string script = comScript(1);
  script.replace(script.find("Test.zkw"), 8, name);
  for (const std::string& file : {"\xEF\xBB\xBF" + script, plat::encodeCp1252(script).bytes}) {
    SCOPED_TRACE(file.starts_with("\xEF") ? "UTF-8" : "Windows-1252");
    Rig rig;
    rig.load(file);
    ASSERT_EQ(rig.events.initialized, (Outcome{{0, ""}}));
    EXPECT_TRUE(rig.run());
    EXPECT_NE(rig.protocol.protocol().find("Workspace \"" + name + "\" gestartet"), std::string::npos)
        << rig.protocol.protocol();
  }
}

// A client may hand its views over after the script: the load takes the script, and the run
// checks its view indexes against the views kept then, refusing with the text a load gives.
TEST(LoadTest, TheViewsMayComeAfterTheScript) {
  testing::TestView protocol{"txtProtocol"};
  testing::TestView text{"text"};
  struct Case {
    const char* what;
    ViewArray views;    // handed over after the load; empty: none at all
    std::string error;  // the run's error, empty for a normal end
  };
  const std::string unreadable = "Das Script \"@\" kann nicht gelesen werden. ";
  const Case cases[] = {
      {"every view the script names", {nullptr, &protocol, &text}, ""},
      {"too few views",
       {nullptr, &protocol},
       unreadable + "Abschnitt [Work1]: ungültiger Wert \"2\" im Schlüssel \"TxtOut\". "
                    "Übergeben wurden die Ansichten 0 bis 1."},
      {"no views",
       {},
       unreadable + "Abschnitt [Common]: ungültiger Wert \"1\" im Schlüssel \"Protocol\". "
                    "Es wurden keine Ansichten übergeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    protocol.text.clear();
    norvalis::testing::TempDir dir;
    Kernel::g_sDir() = dir.path();
    Kernel kernel;
    kernel.AppPath(dir.path());
    testing::EventLog events;
    events.connect(kernel);
    const std::string path = dir / "s.zkr";
    std::string error = c.error;
    if (const size_t at = error.find('@'); at != std::string::npos) error.replace(at, 1, path);
    testing::writeScript(path, comScript(2, [](int i) { return i == 1 ? std::string("TxtOut = 2\n") : std::string(); }));
    kernel.Script(path);
    EXPECT_EQ(events.initialized, (Outcome{{0, ""}}));
    ViewArray views = c.views;
    kernel.SetoView(views);
    bool load = false;
    EXPECT_NO_THROW(EXPECT_EQ(kernel.Start(load), error.empty()));
    EXPECT_EQ(kernel.RunError(), error);
    EXPECT_EQ(events.finished, (std::vector<std::vector<int32_t>>{{error.empty() ? 0 : 1, 0, 0}}));
    if (!error.empty() && c.views.size() > 1) {
      EXPECT_EQ(plain(protocol.protocol()), plain("\r\nFehler während Workspaceausführung: \r\n" + error));
    }
    Kernel::g_sDir().clear();
  }
}

// Only a regular file is read as a script: a folder or a named pipe (which would hold the load
// until a writer came) is refused at once with what it is.
TEST(LoadTest, AScriptThatIsNoFileIsRefusedAtOnce) {
  Rig rig;
  const std::string folder = rig.dir / "Ordner.zkr";
  const std::string pipe = rig.dir / "pipe.zkr";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Should the load open the pipe, a writer that comes and goes ends the wait, so that the test
  // fails rather than hangs.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int k = 0; k < 400 && !done; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (k < 100) continue;
      if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    }
  });
  struct Case {
    std::string path;
    const char* what;
  } cases[] = {{folder, "ein Ordner"}, {pipe, "eine benannte Pipe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.events.initialized.clear();
    rig.kernel.Script(c.path);
    EXPECT_EQ(rig.events.initialized,
              (Outcome{{1, "Das Script \"" + c.path + "\" kann nicht gelesen werden. \"" + c.path +
                               "\" ist keine Datei, sondern " + c.what + "."}}));
  }
  done = true;
  writer.join();
}

// A failing load whose script names a protocol view beyond the client's views reports through
// Initialized alone and raises nothing.
TEST(LoadTest, AProtocolViewTheClientDidNotGiveIsPassedOver) {
  std::string script = comScript(2);
  script.replace(script.find("ZentrovTest.Processor"), 21, "ZentrovTest.Fehlt");
  script.replace(script.find("Protocol = 1"), 12, "Protocol = 7");
  Rig rig;
  EXPECT_NO_THROW(rig.load(script));
  EXPECT_EQ(rig.events.initialized,
            (Outcome{{1, "Bitte überprüfen Sie Ihre Prozessorbibliotheken. Folgende Prozessoren fehlen:"
                         "\r\nProzessor: Go; ProgID: ZentrovTest.Fehlt"}}));
  EXPECT_EQ(rig.protocol.protocol(), "");
}

// The kernel library's check raising inside the processor check: the load fails with the error's
// text after the processors listed so far.
class CheckRaises : public KernelLibrary {
 public:
  bool checkLibFn(const std::string& library, const std::string& name) override {
    if (name == "Kaputt") throw plat::AutomationError(5, "Test", "Ungültiger Prozeduraufruf");
    return KernelLibrary::checkLibFn(library, name);
  }
};

TEST(LoadTest, AnErrorInsideTheProcessorCheckIsTheLoadsCause) {
  Rig rig;
  Kernel kernel(std::make_unique<CheckRaises>());
  testing::EventLog events;
  events.connect(kernel);
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  std::string script = comScript(2);
  script.replace(script.find("1 = P"), 5, "1 = Q");
  script += "[Q]\nLib = " + bin + "/Fundor.so\nDLL_FktName = Kaputt\n";
  script.replace(script.find("ZentrovTest.Processor"), 21, "ZentrovTest.Fehlt");
  testing::writeScript(rig.dir / "s.zkr", script);
  kernel.Script(rig.dir / "s.zkr");
  EXPECT_EQ(events.initialized,
            (Outcome{{1, "Bitte überprüfen Sie Ihre Prozessorbibliotheken. Folgende Prozessoren fehlen:"
                         "\r\nProzessor: Go; ProgID: ZentrovTest.Fehlt"
                         "\r\nDie Prozessoren des Scripts konnten nicht geprüft werden: Ungültiger Prozeduraufruf"}}));
}

TEST(LoadTest, AMissingScriptIsReportedOnlyWhereTheProtocolViewIsKnown) {
  Rig rig;
  rig.kernel.Script("fehlt.zkr");
  // A new object's protocol index is 0, an empty element: nothing is written.
  EXPECT_EQ(rig.events.initialized,
            (Outcome{{1, "Das Script \"fehlt.zkr\" ist konnte nicht gefunden werden."}}));
  EXPECT_EQ(rig.protocol.protocol(), "");

  // After a script was read, the protocol view is known.
  rig.load(comScript(1));
  rig.kernel.Script("fehlt.zkr");
  EXPECT_EQ(plain(rig.protocol.protocol()),
            "\nFehler während Workspaceausführung: \nDas Script \"fehlt.zkr\" ist konnte nicht gefunden werden.");

  // A relative path is found under the working folder, one beginning with a backslash as well.
  testing::writeScript(rig.dir / "rel.zkr", comScript(1));
  rig.events.initialized.clear();
  rig.kernel.Script("rel.zkr");
  rig.kernel.Script("\\rel.zkr");
  EXPECT_EQ(rig.events.initialized, (Outcome{{0, ""}, {0, ""}}));
}

// The stamp is the time of day as "HH:MM:SS" and the seconds with a point, whatever the user's
// locale: the protocol's numbers never follow it.
TEST(LoadTest, WithTimeOnTheReportGivesTheSecondsSinceTheLoad) {
  norvalis::testing::GermanLocale german;
  NORVALIS_REQUIRE_GERMAN_LOCALE(german);
  ScopedSetting time("Time", "True");
  uint32_t now = 1000;
  const plat::ClockSource previous = plat::setClockSource([&] { return now; });
  Rig rig;
  rig.load(comScript(1));
  now += 1500;
  rig.kernel.Script("fehlt.zkr");  // Time was read by the first load; the start time is kept
  plat::setClockSource(previous);
  const std::string protocol = plain(rig.protocol.protocol());
  const size_t at = protocol.find(", 1.5 s\n");
  ASSERT_NE(at, std::string::npos) << protocol;
  EXPECT_EQ(protocol.substr(at - 10, 2), "\n\n");  // two line breaks, then HH:MM:SS
  const std::string stamp = protocol.substr(at - 8, 8);
  for (size_t i = 0; i < stamp.size(); ++i)
    EXPECT_TRUE(i % 3 == 2 ? stamp[i] == ':' : std::isdigit(static_cast<unsigned char>(stamp[i])) != 0) << stamp;
}

// The kernel library as a test sees it: only the calls that decide the calling mode replaced.
class WithoutStreamDeletion : public KernelLibrary {
 public:
  bool offersStreamDeletion() override { return false; }
  void deleteStream(int32_t) override { ++deleted; }
  void deleteAll() override { ++deletedAll; }
  void* loadFunction(const std::string&, const std::string&, void*&) override {
    ++resolved;
    return nullptr;
  }
  bool callByName(const std::string& library, const std::string& name) override {
    byName.push_back(library + ":" + name);
    return true;
  }
  int deleted = 0, deletedAll = 0, resolved = 0;
  std::vector<std::string> byName;
};

TEST(LoadTest, WithoutStreamDeletionLibrariesAreCalledByNameAndNothingIsFreed) {
  auto library = std::make_unique<WithoutStreamDeletion>();
  WithoutStreamDeletion& fake = *library;
  Rig rig;
  Kernel kernel(std::move(library));
  testing::EventLog events;
  events.connect(kernel);
  kernel.SetoView(rig.views);
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  std::string script = comScript(2);
  script.replace(script.find("COM = ZentrovTest.Processor\nDLL_FktName = Go"), 44,
                 "Lib = " + bin + "/Fundor.so\nDLL_FktName = FileInput");
  testing::writeScript(rig.dir / "lib.zkr", script);
  kernel.Script(rig.dir / "lib.zkr");
  ASSERT_EQ(events.initialized, (Outcome{{0, ""}}));
  bool load = false;
  EXPECT_TRUE(kernel.Start(load));
  EXPECT_EQ(fake.byName, (std::vector<std::string>{bin + "/Fundor.so:FileInput", bin + "/Fundor.so:FileInput"}));
  EXPECT_EQ(fake.resolved + fake.deleted + fake.deletedAll, 0);
}

}  // namespace
}  // namespace zentrov
