// A workspace cut short, the example in its text form and a binary workspace, opened as File >
// Open opens a file: one message names the file and says that it ends before the workspace does,
// and no window stays open for it.
#include <tuple>

#include "board/texts.h"
#include "params_support.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using CutWorkspace = MainWindowTest;

TEST_F(CutWorkspace, AWorkspaceCutShortIsReportedAsAFileThatEndsEarly) {
  const std::string text = norvalis::testing::readFile(MAINWIN_EXAMPLES "/Projects/Beispiel.zkp");
  const std::string binary = norvalis::testing::readFile(writeWorkspace(data, "binaer.zkp"));
  ASSERT_EQ(text.substr(0, 14), ";zkProjectFile");
  ASSERT_EQ(binary.substr(0, 8), "Norvalis");
  const std::string bytes = " Bytes lang, ihr Dateikopf nennt " + std::to_string(binary.size()) + " Bytes.";
  const size_t half = binary.size() / 2;
  const struct {
    const std::string& whole;
    size_t kept;
    std::string lacks;
  } cases[] = {
      {text, 100, "Im Abschnitt [Common] fehlt der Eintrag ScriptFile."},
      {text, 150, "Im Abschnitt [Prozessors] fehlt der Eintrag 1."},
      {text, 900, "Der Abschnitt [Prozessor3] fehlt."},
      {text, 1300, "Im Abschnitt [Connections] fehlt der Eintrag 1."},
      {text, 1760, "Der Abschnitt [Connector3] fehlt."},
      {text, 1900, "Im Abschnitt [Connector3] fehlt der Eintrag KnickV."},
      {binary, 30, "Die Datei ist 30 Bytes lang, ihr Dateikopf allein 48 Bytes."},
      {binary, half, "Die Datei ist " + std::to_string(half) + bytes},
      {binary, binary.size() - 1, "Die Datei ist " + std::to_string(binary.size() - 1) + bytes},
  };
  const std::string path = data / "Kurz.zkp";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(&c.whole == &text ? "text, " : "binary, ") + std::to_string(c.kept) + " bytes");
    ASSERT_LT(c.kept, c.whole.size());
    norvalis::testing::writeFile(path, c.whole.substr(0, c.kept));
    messages.boxes.clear();
    window->OpenDocumentFile(path);
    EXPECT_FALSE(window->HasWorkspace());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Der Arbeitsbereich \"" + path +
                                          "\" wurde nicht geladen: Die Datei endet, bevor der Arbeitsbereich zu Ende "
                                          "ist; sie ist beschädigt oder unvollständig.\r\n" +
                                          c.lacks);
    if (c.kept == 900) screenshotMessage(messages.boxes[0], "mainwin_open_cut_workspace");
  }
}

// The example cut at every byte, read on the catalogue of the libraries it uses: each cut is the
// whole workspace (it lost only its final line break or pin types that are never read) or is
// refused with the one message, never an empty workspace or one with a connection dropped or cut.
TEST(CutExample, TheExampleCutAtAnyByteLoadsWholeOrIsReportedAsEndingEarly) {
  const auto catalogue = libraryCatalogue("Fundor.so");
  ASSERT_GT(catalogue->AddFromDLL(MAINWIN_PROGRAM_FOLDER "/Pixmora.so"), 0);
  struct Findings : board::BoardListener {
    void LoadError(int32_t code, const std::string& text) override { errors.emplace_back(code, text); }
    std::vector<std::pair<int32_t, std::string>> errors;
  } findings;
  const auto boardOn = [&] {
    board::Board b;
    b.ProcessorDatabase = catalogue;
    b.Listener = &findings;
    return b;
  };
  TempDir dir;
  const std::string path = dir / "Kurz.zkp";
  const std::string whole = norvalis::testing::readFile(MAINWIN_EXAMPLES "/Projects/Beispiel.zkp");
  board::Board wholeBoard = boardOn();
  ASSERT_EQ(board::brdSave::LoadWorkspace(wholeBoard, MAINWIN_EXAMPLES "/Projects/Beispiel.zkp"),
            board::brdSave::LoadOutcome::Loaded);
  ASSERT_EQ(wholeBoard.BoxCount(), 4);
  ASSERT_EQ(wholeBoard.ConnCount(), 3);
  const std::string headline = board::Text(board::kTxtWorkspaceCutShort, {path, ""});
  for (size_t kept = 1; kept < whole.size(); ++kept) {
    SCOPED_TRACE(std::to_string(kept) + " bytes");
    norvalis::testing::writeFile(path, whole.substr(0, kept));
    board::Board loaded = boardOn();
    findings.errors.clear();
    if (board::brdSave::LoadWorkspace(loaded, path) == board::brdSave::LoadOutcome::Failed) {
      ASSERT_EQ(findings.errors.size(), 1u);
      ASSERT_EQ(findings.errors[0].second.rfind(headline, 0), 0u) << findings.errors[0].second;
      continue;
    }
    ASSERT_TRUE(findings.errors.empty()) << findings.errors[0].second;
    ASSERT_EQ(loaded.Boxes, wholeBoard.Boxes);
    ASSERT_EQ(loaded.Connections, wholeBoard.Connections);
    ASSERT_EQ(std::tie(loaded.GridWidth, loaded.PinSize, loaded.ScrollH, loaded.ScrollV, loaded.ScriptFile),
              std::tie(wholeBoard.GridWidth, wholeBoard.PinSize, wholeBoard.ScrollH, wholeBoard.ScrollV,
                       wholeBoard.ScriptFile));
  }
}

}  // namespace
}  // namespace mainwin::test
