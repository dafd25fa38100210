// The workspace window on a host of the test's own: the close question with a Save As that is
// cancelled, the messages to the outside client window, and the reports of the parameter editing.
#include "board/view/zkBoard.h"
#include "docs/doc_host.h"
#include "docs/workspace_window.h"
#include "params_support.h"

namespace mainwin::test {
namespace {

class FakeHost : public docs::DocHost {
 public:
  FakeHost() {
    layout.Application = "Norvalis2";
    layout.Section = "Main";
    client = plat::CreateMessageWindow("client", [this](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
      clientMessages.push_back(msg);
      return 0;
    });
  }
  ~FakeHost() override { plat::DestroyMessageWindow(client); }

  std::string ProgramFolder() const override { return program.path(); }
  std::string RelPathBase() override { return program.path(); }
  bool ConnectorColorByDatatype() const override { return true; }
  bool KernelRunning() const override { return false; }
  zkSave& LayoutStore() override { return layout; }
  void AppendProtocol(const std::string&) override {}
  void SetProgress(int32_t) override {}
  void WorkspaceLoaded() override {}
  void WorkspaceCompiled(bool) override {}
  void WorkspaceUnloaded(docs::DocWindow&) override {}
  void DocWindowUnloaded(docs::DocWindow&) override {}
  // Plays File/Save As: `saveAs` gives the chosen file, "" for a cancelled dialog.
  void FileSaveAs(docs::DocWindow& window) override {
    ++saveAsCalls;
    if (!saveAs.empty()) window.Save(saveAs);
  }
  HWND ClientWindow() const override { return client; }

  TempDir program;
  zkSave layout;
  HWND client = nullptr;
  std::vector<UINT> clientMessages;
  std::string saveAs;
  int saveAsCalls = 0;
};

class WorkspaceWindowTest : public ::testing::Test {
 protected:
  WorkspaceWindowTest() {
    application();
    texts::SetLanguage(texts::Language::German);
  }
  // A new, unsaved workspace window holding one box.
  docs::WorkspaceWindow* unsavedWindow() {
    auto* w = new docs::WorkspaceWindow(host);
    w->Load();
    w->zkBoard1().setProcessorDatabase(procdb::testing::smallTestingCatalogue());
    w->SetCaption("Project1");
    w->zkBoard1().Proz_Add(kThresholdId);
    EXPECT_FALSE(w->Saved());
    return w;
  }

  SettingsScope settings;
  plat::testing::MessageBoxRecorder messages;
  FakeHost host;
};

TEST_F(WorkspaceWindowTest, YesToSavingANeverSavedWorkspaceKeepsItOpenWhenSaveAsIsCancelled) {
  docs::WorkspaceWindow* w = unsavedWindow();
  messages.answerWith(plat::IDYES);
  EXPECT_FALSE(w->Unload());
  EXPECT_EQ(host.saveAsCalls, 1);
  EXPECT_FALSE(w->Unloaded());
  EXPECT_EQ(w->zkBoard1().State().BoxCount(), 1);

  host.saveAs = host.program / "neu.zkp";
  EXPECT_TRUE(w->Unload()) << "a Save As that wrote the file lets it close";
  EXPECT_TRUE(std::filesystem::exists(host.saveAs));
  EXPECT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Soll die Datei 'Project1' gespeichert werden?");
}

TEST_F(WorkspaceWindowTest, TheClientWindowHearsOfTheWindowsMakingAndUnloading) {
  docs::WorkspaceWindow* w = unsavedWindow();
  EXPECT_EQ(host.clientMessages, (std::vector<UINT>{1027}));
  messages.answerWith(plat::IDNO);
  EXPECT_TRUE(w->Unload());
  EXPECT_EQ(host.clientMessages, (std::vector<UINT>{1027, 1028}));
  EXPECT_EQ(settings.Get("Main", "ChildWindowState"), "0");
}

TEST_F(WorkspaceWindowTest, CheckErrorCompilesWithTheHostsBaseFolder) {
  docs::WorkspaceWindow* w = unsavedWindow();
  std::string findings;
  EXPECT_FALSE(w->CheckError(findings)) << "the box's required input is not connected";
  EXPECT_FALSE(findings.empty());
  EXPECT_EQ(w->zkBoard1().ProjPath().toStdString(), host.program.path());
  messages.answerWith(plat::IDNO);
  w->Unload();
}

TEST_F(WorkspaceWindowTest, AnEditForAProcessorTheCatalogueLacksEndsInTheErrorReport) {
  docs::WorkspaceWindow* w = unsavedWindow();
  procdb::VariantArray V{procdb::Variant(int16_t{0})};
  QString unknown = "99999999-0000-0000-0000-000000000000";
  Q_EMIT w->zkBoard1().ShowProperty(unknown, V);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("frmDocWorkSpace::zkBoard1_ShowProperty"), std::string::npos)
      << messages.boxes[0].text;
  EXPECT_EQ(V, (procdb::VariantArray{procdb::Variant(int16_t{0})}));
  messages.answerWith(plat::IDNO);
  w->Unload();
}

}  // namespace
}  // namespace mainwin::test
