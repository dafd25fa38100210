#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "KorvundEntry.h"
#include "platform/qt/testing/dialog_driver.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

using testing::plain;
using testing::ScopedSetting;
using testing::TestView;

std::string binDir() {
  const char* bin = std::getenv("NORVALIS_BIN_DIR");
  return bin != nullptr ? bin : ".";
}

// A working folder with the script the board control wrote from a board "read a picture, negate
// it, write it" (file reader of Fundor, negation of Pixmora, file writer of Fundor), its picture
// in Data\Bild.bmp, and a Kernel pointed at it as the sample-set editor sets it up.
struct NegateRun {
  norvalis::testing::TempDir dir;
  Kernel kernel;
  testing::EventLog events;
  TestView protocol{"txtProtocol"};
  ViewArray views{nullptr, &protocol};
  std::string script = dir / "FileNegate.zkr";
  QImage picture{5, 3, QImage::Format_Grayscale8};

  explicit NegateRun(const std::function<std::string(std::string)>& edit = {}) {
    std::string text = norvalis::testing::readFile(std::string(ZENTROV_TEST_DATA) + "/FileNegate.zkr");
    if (edit) text = edit(text);
    norvalis::testing::writeFile(script, text);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.scanLine(y)[x] = static_cast<uchar>(40 * y + 10 * x);
    std::filesystem::create_directories(dir / "Data");
    EXPECT_TRUE(picture.save(QString::fromStdString(dir / "Data/Bild.bmp"), "BMP"));

    events.connect(kernel);
    kernel.PopUpOutputWindow(false);
    std::string folder = dir.path();
    kernel.SetDir(folder);
    kernel.ProcPath(binDir());
    kernel.SetoView(views);
  }
  ~NegateRun() {
    Kernel::g_sDir().clear();
    std::filesystem::current_path(binDir());
  }
};

TEST(EndToEndTest, AScriptOfRealProcessorsRunsOnce) {
  ScopedSetting adv("AdvProt", "True");
  NegateRun r;
  r.kernel.Script(r.script);
  ASSERT_EQ(r.events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  bool load = false;
  EXPECT_TRUE(r.kernel.Start(load));
  EXPECT_EQ(r.events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
  // The processors were called by their resolved addresses and the run freed its streams.
  EXPECT_EQ(vbGetDSUBound(), 0);

  QImage written(QString::fromStdString(r.dir / "Data/Negativ.bmp"));
  ASSERT_EQ(written.size(), r.picture.size()) << plain(r.protocol.protocol());
  for (int y = 0; y < written.height(); ++y)
    for (int x = 0; x < written.width(); ++x)
      EXPECT_EQ(qGray(written.pixel(x, y)), 255 - r.picture.scanLine(y)[x]) << x << "," << y;

  EXPECT_EQ(plain(r.protocol.protocol()),
            "Workspace \"FileNegate.zkp\" gestartet\n\n"
            "Input (Datei),1 gestartet\nInput (Datei),1 erfolgreich\n"
            "Negate,1 gestartet\nNegate,1 erfolgreich\n"
            "Speichern (Datei),1 gestartet\nSpeichern (Datei),1 erfolgreich\n"
            "\n0 Fehler, 0 Warnung(en)");
  plat::qt::testing::screenshot(r.protocol.text, "zentrov_protocol");

  // The same script runs again without loading; with loading it is resolved anew.
  std::filesystem::remove(r.dir / "Data/Negativ.bmp");
  EXPECT_TRUE(r.kernel.Start(load));
  load = true;
  EXPECT_TRUE(r.kernel.Start(load));
  EXPECT_TRUE(std::filesystem::exists(r.dir / "Data/Negativ.bmp"));
}

// Whether the process has the library mapped, asked without loading it.
bool mapped(const std::string& library) {
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

// A reload by Start gives the previous load's libraries back before it resolves them anew, so
// the one release of the next Script assignment unloads them.
TEST(EndToEndTest, AReloadGivesThePreviousLoadsLibrariesBack) {
  const std::string libraries[] = {binDir() + "/Fundor.so", binDir() + "/Pixmora.so"};
  for (const std::string& library : libraries) ASSERT_FALSE(mapped(library)) << library;
  NegateRun r;
  r.kernel.Script(r.script);
  for (const std::string& library : libraries) EXPECT_TRUE(mapped(library)) << library;
  bool load = true;
  EXPECT_TRUE(r.kernel.Start(load));
  EXPECT_TRUE(r.kernel.Start(load));
  for (const std::string& library : libraries) EXPECT_TRUE(mapped(library)) << library;
  r.kernel.Script(r.dir / "fehlt.zkr");
  for (const std::string& library : libraries) EXPECT_FALSE(mapped(library)) << library;
}

TEST(EndToEndTest, ARunAfterAFailedReloadRefusesInsteadOfCallingTheFreedLibraries) {
  // The sample-set editor's order for every region: Script, then Start(false). The second load
  // frees the first load's libraries and fails before it resolves anything.
  struct Case {
    const char* what;
    std::function<std::string(std::string)> second;  // the second script's text; null: no file
  };
  const Case cases[] = {
      {"script missing", {}},
      {"[Common] Protocol missing",
       [](std::string text) { return text.replace(text.find("Protocol = 1"), 12, "Protocol = -10"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NegateRun r;
    r.kernel.Script(r.script);
    bool load = false;
    ASSERT_TRUE(r.kernel.Start(load));
    std::string second = r.dir / "Zweites.zkr";
    if (c.second) norvalis::testing::writeFile(second, c.second(norvalis::testing::readFile(r.script)));
    r.kernel.Script(second);
    ASSERT_EQ(r.events.initialized.size(), 2u);
    EXPECT_EQ(r.events.initialized[1].first, 1);
    r.events.finished.clear();
    std::filesystem::remove(r.dir / "Data/Negativ.bmp");

    EXPECT_FALSE(r.kernel.Start(load));
    EXPECT_EQ(r.events.finished, (std::vector<std::vector<int32_t>>{{1, 0, 0}}));
    const std::string protocol = plain(r.protocol.protocol());
    EXPECT_TRUE(protocol.ends_with("Es ist kein Script geladen: Das Laden von \"" + second + "\" ist gescheitert."))
        << protocol;
    EXPECT_EQ(r.kernel.RunError(), r.events.initialized[1].second);  // why the run had no script
    EXPECT_FALSE(std::filesystem::exists(r.dir / "Data/Negativ.bmp"));
    // Loading with the run fails the same way; a good script runs again afterwards.
    load = true;
    EXPECT_FALSE(r.kernel.Start(load));
    r.kernel.Script(r.script);
    load = false;
    EXPECT_TRUE(r.kernel.Start(load));
    // Every run's first message starts a line of its own, after a refused run as after a good one.
    const std::string all = plain(r.protocol.protocol());
    int starts = 0;
    for (size_t at = all.find("Workspace \""); at != std::string::npos; at = all.find("Workspace \"", at + 1)) {
      EXPECT_TRUE(at == 0 || all[at - 1] == '\n') << all;
      ++starts;
    }
    EXPECT_EQ(starts, 2) << all;
  }
}

TEST(EndToEndTest, AFailingProcessorEndsTheRunWithItsErrorText) {
  NegateRun r;
  std::filesystem::remove(r.dir / "Data/Bild.bmp");
  r.kernel.Script(r.script);
  bool load = false;
  EXPECT_FALSE(r.kernel.Start(load));
  EXPECT_EQ(r.events.finished, (std::vector<std::vector<int32_t>>{{1, 0, 0}}));
  const std::string protocol = plain(r.protocol.protocol());
  const std::string tail = "\nProzessor: Input (Datei),1; Prozessorbibliothek: " + binDir() + "/Fundor.so";
  EXPECT_NE(protocol.find("\nFehler während Workspaceausführung: \n"), std::string::npos) << protocol;
  EXPECT_TRUE(protocol.ends_with(tail)) << protocol;
  EXPECT_FALSE(std::filesystem::exists(r.dir / "Data/Negativ.bmp"));
  // The client gets the same text without the protocol view; a good run clears it.
  EXPECT_TRUE(plain(r.kernel.RunError()).ends_with(tail)) << r.kernel.RunError();
  EXPECT_NE(protocol.find("\n" + plain(r.kernel.RunError())), std::string::npos) << protocol;
  EXPECT_TRUE(r.picture.save(QString::fromStdString(r.dir / "Data/Bild.bmp"), "BMP"));
  EXPECT_TRUE(r.kernel.Start(load));
  EXPECT_EQ(r.kernel.RunError(), "");
}

// A run that fails leaves its streams in the kernel library; the next run starts without them,
// so that no matrix of the failed run reaches it.
TEST(EndToEndTest, ARunStartsWithoutTheStreamsAFailedRunLeft) {
  NegateRun r;
  // The writer's target is a folder: the third item fails after the negation wrote its stream.
  std::filesystem::create_directories(r.dir / "Data/Negativ.bmp");
  r.kernel.Script(r.script);
  bool load = false;
  EXPECT_FALSE(r.kernel.Start(load));
  EXPECT_EQ(r.events.finished, (std::vector<std::vector<int32_t>>{{1, 2, 0}}));
  EXPECT_GT(vbGetDSUBound(), 0);
  // The next run fails at its first item, before it writes a stream of its own.
  std::filesystem::remove(r.dir / "Data/Bild.bmp");
  EXPECT_FALSE(r.kernel.Start(load));
  EXPECT_EQ(vbGetDSUBound(), 0);
}

TEST(EndToEndTest, MissingProcessorsAreListedWhenTheScriptLoads) {
  NegateRun r([](std::string text) {
    text.replace(text.find("Lib = Pixmora.so"), 16, "Lib = Fehlt.so");
    text.replace(text.find("DLL_FktName = FileOutput"), 24, "DLL_FktName = FileMissing");
    return text;
  });
  r.kernel.Script(r.script);
  const std::string expected = "Bitte überprüfen Sie Ihre Prozessorbibliotheken. Folgende Prozessoren fehlen:"
                               "\r\nProzessor: _Negate; Prozessorbibliothek: "
                               "\r\nProzessor: FileMissing; Prozessorbibliothek: " + binDir() + "/Fundor.so";
  EXPECT_EQ(r.events.initialized, (std::vector<std::pair<int32_t, std::string>>{{1, expected}}));
  EXPECT_EQ(plain(r.protocol.protocol()), plain("\r\nFehler während Workspaceausführung: \r\n" + expected));
}

}  // namespace
}  // namespace zentrov
