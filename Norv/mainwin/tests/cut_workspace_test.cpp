// A workspace cut short, the example in its text form and a binary workspace, opened as File >
// Open opens a file: one message names the file and says that it ends before the workspace does,
// and no window stays open for it.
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
      {text, 150, "Im Abschnitt [Prozessors] fehlt der Eintrag 1."},
      {text, 900, "Der Abschnitt [Prozessor3] fehlt."},
      {text, 1300, "Im Abschnitt [Connections] fehlt der Eintrag 1."},
      {text, 1760, "Der Abschnitt [Connector3] fehlt."},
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

}  // namespace
}  // namespace mainwin::test
