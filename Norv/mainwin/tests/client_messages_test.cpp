// Messages to the main window from clients and from code inside the program, and the notices
// between running workbenches.
#include <QDragEnterEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <thread>

#include "docs/picture_window.h"
#include "mainwin/project_tree.h"
#include "norvalis/testing/watchdog.h"
#include "test_support.h"
#include "tree/project_tree.h"

namespace mainwin::test {
namespace {

using ClientMessages = MainWindowTest;

struct Reply {
  UINT msg;
  WPARAM w;
  LPARAM l;
  bool operator==(const Reply&) const = default;
};

// A client's window in this process that records the replies it gets.
struct ClientWindow {
  ClientWindow() {
    hwnd = plat::CreateMessageWindow("Client", [this](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      replies.push_back({m, w, l});
      return 0;
    });
  }
  ~ClientWindow() { plat::DestroyMessageWindow(hwnd); }
  HWND hwnd;
  std::vector<Reply> replies;
};

constexpr WPARAM kMinus1 = static_cast<WPARAM>(-1);

TEST_F(ClientMessages, AClientPreparesARunAndRunsItWithTheRepliesInOrder) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  ClientWindow client;
  plat::SendMessage(window->hWnd(), 1055, reinterpret_cast<WPARAM>(client.hwnd), 0);
  EXPECT_EQ(client.replies, (std::vector<Reply>{{1055, kMinus1, 1}, {1055, kMinus1, 2}}));
  EXPECT_TRUE(port.calls.empty()) << "prepared, not started";
  EXPECT_EQ(window->ClientWindow(), client.hwnd);

  client.replies.clear();
  plat::SendMessage(window->hWnd(), 1056, 0, 0);
  EXPECT_EQ(client.replies, (std::vector<Reply>{{1056, kMinus1, 1}, {1056, kMinus1, 2}, {1056, kMinus1, 2}}));
  EXPECT_EQ(port.calls, (std::vector<std::string>{"_ReadImage", "_Negate"}));
  EXPECT_FALSE(window->KernelRunning());
  EXPECT_TRUE(window->ToolBar1Button(kPosScriptGo)->isEnabled());

  // A later run from the menu still tells the client when it starts.
  client.replies.clear();
  window->mnuWSScriptGo_Click();
  EXPECT_EQ(client.replies, (std::vector<Reply>{{1056, kMinus1, 2}}));
}

TEST_F(ClientMessages, ARunRequestDuringARunIsRefused) {
  window->OpenWorkspace(writeWorkspace(data, "eins.zkp"));
  int nested = 0;
  port.onCall = [&](const std::string& name) {
    if (name == "_ReadImage" && nested++ == 0) plat::SendMessage(window->hWnd(), 1056, 0, 0);
    return true;
  };
  window->mnuWSScriptGo_Click();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"_ReadImage", "_Negate"}));
}

// The user's Stop (F12) during a run, then a client's 1055: the preparation is refused, the Stop
// stays asked for (the output windows and the workspace list read it), and the run stops: a
// continuous run within its pass, a workspace list before its next workspace.
TEST_F(ClientMessages, APrepareDuringARunLeavesTheStopAskedForBeforeIt) {
  const norvalis::testing::Watchdog watchdog(std::chrono::seconds(60));
  const std::string a = writeWorkspace(data, "a.zkp");
  const std::string b = writeWorkspace(data, "b.zkp");
  norvalis::testing::writeFile(data / "liste.zkl", "[Files]\r\n" + a + "\r\n" + b + "\r\n");
  ClientWindow client;
  const struct Case {
    const char* name;
    bool list;
    int pass;  // the pass whose first call the Stop and the client's message come in
    std::vector<std::string> calls;
  } cases[] = {
      {"a continuous run", false, 2, {"_ReadImage", "_Negate", "_ReadImage"}},
      {"a workspace list", true, 1, {"_ReadImage"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.calls.clear();
    client.replies.clear();
    int passes = 0;
    bool stopStayed = false;
    port.onCall = [&](const std::string& name) {
      if (name != "_ReadImage") return true;
      if (++passes == c.pass) {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window.get(), Qt::Key_F12);
        plat::SendMessage(window->hWnd(), 1055, reinterpret_cast<WPARAM>(client.hwnd), 0);
        stopStayed = window->StopRequested() && window->StopRunRequested();
      }
      if (passes > c.pass + 5) window->mnuWSStop_Click();  // a run that went on is ended all the same
      return true;
    };
    if (c.list) {
      window->RunWorkspaceList(data / "liste.zkl");
    } else {
      window->OpenWorkspace(a);
      window->Item("mnuWSLifeGrab")->trigger();
    }
    EXPECT_TRUE(stopStayed);
    EXPECT_EQ(port.calls, c.calls);
    std::vector<Reply> prepared;
    for (const Reply& r : client.replies)
      if (r.msg == 1055) prepared.push_back(r);
    EXPECT_EQ(prepared, (std::vector<Reply>{{1055, kMinus1, 1}, {1055, kMinus1, 2}})) << "refused, and answered";
    EXPECT_NE(protocolText().find("Ausführung durch Benutzer abgebrochen"), std::string::npos) << protocolText();
    EXPECT_FALSE(window->KernelRunning());
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
  }
}

TEST_F(ClientMessages, RunStopAndProtocolMessagesActAsTheirCommands) {
  plat::SendMessage(window->hWnd(), 1025, 0, 0);  // no workspace: as Project/Run in that state
  EXPECT_FALSE(window->KernelRunning());
  plat::SendMessage(window->hWnd(), 1026, 0, 0);
  EXPECT_TRUE(window->StopRequested());
  plat::SendMessage(window->hWnd(), 1035, 0, 0);
  EXPECT_TRUE(window->StopCurProcRequested());
  EXPECT_EQ(port.messages, (std::vector<int32_t>{1026, 1035}));

  const std::string before = protocolText();
  port.protocol = "vom Prozessor";
  plat::SendMessage(window->hWnd(), 1045, 0, 0);
  EXPECT_EQ(protocolText(), before + "vom Prozessor");
  for (UINT ignored : {1049u, 101024u}) plat::SendMessage(window->hWnd(), ignored, 1, 2);
  EXPECT_EQ(protocolText(), before + "vom Prozessor");
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ClientMessages, APictureOutputIsTakenOnlyFromTheProgramsOwnThread) {
  const std::string name = "bild.bmp";
  int32_t lengthAndResult = static_cast<int32_t>(name.size());
  std::thread other([&] {
    plat::SendMessage(window->hWnd(), 1047, reinterpret_cast<WPARAM>(name.data()),
                      reinterpret_cast<LPARAM>(&lengthAndResult));
  });
  other.join();
  EXPECT_EQ(lengthAndResult, static_cast<int32_t>(name.size())) << "neither address was touched";

  // From the program's own thread the engine is asked and its verdict written back: with no
  // command running there is nothing to show, which is no failure.
  plat::SendMessage(window->hWnd(), 1047, reinterpret_cast<WPARAM>(name.data()),
                    reinterpret_cast<LPARAM>(&lengthAndResult));
  EXPECT_EQ(lengthAndResult, 1);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ClientMessages, ABroadcastPassesOverTheSendersOwnMessageWindow) {
  // A message folder of the test's own, so that no running workbench is reached.
  TempDir runtime;
  ScopedEnv env{"XDG_RUNTIME_DIR", runtime.path()};
  int own = 0;
  HWND mine = plat::CreateMessageWindow(tree::kMessageWindowCaption, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    ++own;
    return 0;
  });
  BroadcastMessage(1086, 0, 0);
  SendMessageString(1086, "Satz");
  EXPECT_EQ(own, 0);
  plat::SendMessage(mine, 1087, 0, 0);
  EXPECT_EQ(own, 1) << "the window takes messages again afterwards";
  plat::DestroyMessageWindow(mine);
}

// --- files dragged onto the main window -----------------------------------------------------------

// A drag's data carrying the files as a file list; an entry with a scheme ("https://…") is carried
// as that address, no local file.
std::unique_ptr<QMimeData> fileList(const std::vector<std::string>& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const std::string& p : paths) {
    const QString entry = QString::fromStdString(p);
    urls << (entry.contains("://") ? QUrl(entry) : QUrl::fromLocalFile(entry));
  }
  data->setUrls(urls);
  return data;
}

using DragDrop = MainWindowTest;

// A picture on a web server, dragged from a browser.
const std::string kRemotePicture = "https://bilder.example.org/BILD.BMP";

// A drag is accepted when it carries one file whose extension, in any case, is a picture's or a
// workspace's; a drag of several files is refused, as their drop would open none of them, and so
// is one that carries an entry besides the file that is no local file.
TEST_F(DragDrop, ADragOfOnePictureOrWorkspaceIsAcceptedAndOfSeveralFilesRefused) {
  const struct {
    std::vector<std::string> files;
    bool accepted;
  } cases[] = {
      {{data / "notiz.txt"}, false},
      {{data / "BILD.BMP"}, true},
      {{data / "eins.zkp"}, true},
      {{data / "eins.zkp", data / "notiz.txt"}, false},
      {{data / "BILD.BMP", data / "eins.zkp"}, false},
      {{data / "BILD.BMP", kRemotePicture}, false},
      {{kRemotePicture, data / "eins.zkp"}, false},
      {{kRemotePicture}, false},
  };
  const QPoint at = window->rect().center();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.front() + (c.files.size() > 1 ? " and one more" : ""));
    const std::unique_ptr<QMimeData> files = fileList(c.files);
    QDragEnterEvent enter(at, Qt::CopyAction, files.get(), Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted);
    QDragMoveEvent over(at, Qt::CopyAction, files.get(), Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &over);
    EXPECT_EQ(over.isAccepted(), c.accepted);
    QDragLeaveEvent leave;
    QApplication::sendEvent(window.get(), &leave);
  }
  QMimeData text;
  text.setText("kein Dateiname");
  EXPECT_FALSE(window->MDIForm_OLEDragOver(text));
}

TEST_F(DragDrop, ASingleDroppedPictureOrWorkspaceOpensAndAnythingElseDoesNothing) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string bmp = data / "BILD.BMP";
  ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));

  window->MDIForm_OLEDragDrop(*fileList({bmp, bmp}));
  window->MDIForm_OLEDragDrop(*fileList({bmp, kRemotePicture}));
  window->MDIForm_OLEDragDrop(*fileList({kRemotePicture, bmp}));
  window->MDIForm_OLEDragDrop(*fileList({data / "notiz.txt"}));
  EXPECT_TRUE(window->DocWindows().empty());

  window->MDIForm_OLEDragDrop(*fileList({bmp}));
  ASSERT_EQ(window->DocWindows().size(), 1u);
  auto* picture = qobject_cast<docs::frmDocPic*>(window->DocWindows().front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Caption(), "BILD.BMP");
  EXPECT_TRUE(picture->isVisible());
  window->MDIForm_OLEDragDrop(*fileList({bmp}));
  EXPECT_EQ(window->DocWindows().back()->Caption(), "BILD.BMP (2)");

  window->MDIForm_OLEDragDrop(*fileList({writeWorkspace(data, "eins.zkp")}));
  EXPECT_TRUE(window->HasWorkspace());
  EXPECT_TRUE(messages.boxes.empty());
  screenshot(*window, "mainwin_dropped_picture");
}

}  // namespace
}  // namespace mainwin::test
