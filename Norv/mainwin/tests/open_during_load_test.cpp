// A second open that arrives while a workspace opens (a drop on the main window, taken from the
// event queue at one of the points where the open lets window messages through): it waits for the
// open at work and follows it, and nothing is closed or freed under a load or a question. The main
// window closed at such a point ends the open at work and drops the ones waiting.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <utility>

#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "platform/messages.h"
#include "platform/qt/pump_hook.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

// The program's message pump while it lives, with a step run once at the first pass that `when`
// allows.
class PumpWithArrival {
 public:
  PumpWithArrival() : program_(plat::qt::qtPumpHook()) {
    previous_ = plat::setPumpHook([this](unsigned option) {
      if (option == plat::PM_REMOVE && arrival_ && when_()) std::exchange(arrival_, {})();
      return program_(option);
    });
  }
  ~PumpWithArrival() { plat::setPumpHook(std::move(previous_)); }
  PumpWithArrival(const PumpWithArrival&) = delete;
  PumpWithArrival& operator=(const PumpWithArrival&) = delete;

  void At(std::function<bool()> when, std::function<void()> arrival) {
    when_ = std::move(when);
    arrival_ = std::move(arrival);
  }
  bool Arrived() const { return !arrival_; }

 private:
  plat::PumpHook program_;
  plat::PumpHook previous_;
  std::function<bool()> when_;
  std::function<void()> arrival_;
};

// A workspace whose second box names a processor the catalogue does not hold: it loads with a
// finding written to the protocol pane.
std::string writeWorkspaceWithUnknownBox(const TempDir& dir, const std::string& name) {
  return writeWorkspace(dir, name, {kSourceId, kNegateId}, {}, [](board::Board& b) {
    board::pbProcessor& unknown = b.Boxes.back();
    unknown.FunID = "99999999-0000-0000-0000-000000000009";
    unknown.Known = false;
    unknown.DLLName = "Verschollen.so";
    unknown.FKTname = "_Verschollen";
  });
}

class OpenDuringLoad : public MainWindowTest {
 protected:
  // Queues the drop of `path` onto the main window: the event loop delivers the drag's arrival
  // and its drop as the window system hands them over.
  void postDrop(const std::string& path) {
    dropped_.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QTimer::singleShot(0, window.get(), [this] {
      const QPoint at = window->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &dropped_, Qt::LeftButton, {});
      QApplication::sendEvent(window.get(), &enter);
      QDropEvent drop(at, Qt::CopyAction, &dropped_, Qt::LeftButton, {});
      QApplication::sendEvent(window.get(), &drop);
    });
  }
  // Queues the close of the main window (its close box).
  void postClose() {
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
  }
  std::string openWorkspaceFile() const {
    return window->WorkspaceWindow() == nullptr ? "" : window->WorkspaceWindow()->FileName();
  }
  std::string recent(int i) const {
    return window->Item(("mnuFileMRU" + std::to_string(i)).c_str())->property("Tag").toString().toStdString();
  }
  size_t workspaceWindows() const {
    size_t n = 0;
    for (docs::DocWindow* w : window->DocWindows())
      if (w->Kind() == docs::DocKind::WorkSpace && !w->Unloaded()) ++n;
    return n;
  }

  PumpWithArrival pump;

 private:
  QMimeData dropped_;
};

TEST_F(OpenDuringLoad, ASecondOpenWaitsForTheOneAtWorkAndFollowsIt) {
  const std::string before = writeWorkspace(data, "vorher.zkp");
  const std::string plain = writeWorkspace(data, "erste.zkp");
  const std::string findings = writeWorkspaceWithUnknownBox(data, "befund.zkp");
  const std::string second = writeWorkspace(data, "zweite.zkp");
  const std::string question = "Soll die Datei 'vorher.zkp' gespeichert werden?";

  // What arrives: a drop of the second workspace, or (Close…) the main window's close.
  enum class Arrival { EndOfLoad, LoadFinding, Question, CloseAtLoadFinding, CloseAtQuestion };
  const struct Case {
    const char* name;
    Arrival arrival;
    const std::string& first;
    bool changedBefore;  // a changed workspace is open before
    int answer;          // to every question
    std::vector<std::string> questions;
    std::string open;  // the workspace open at the end; empty: none
  } cases[] = {
      {"at the end of the first load", Arrival::EndOfLoad, plain, false, 0, {}, second},
      {"while the load writes a finding to the protocol pane", Arrival::LoadFinding, findings, false, 0, {},
       second},
      {"while the question is up, answered Yes", Arrival::Question, plain, true, plat::IDYES, {question}, second},
      {"while the question is up, answered No", Arrival::Question, plain, true, plat::IDNO, {question}, second},
      // Cancel keeps the workspace; the open that waited asks about it again, and is cancelled too.
      {"while the question is up, answered Cancel", Arrival::Question, plain, true,
       plat::IDCANCEL, {question, question}, before},
      // The drop that arrived first waits; the close (its question about the workspace being
      // loaded answered No) ends the load and the open that waited.
      {"closing the main window while the load writes a finding", Arrival::CloseAtLoadFinding, findings, false,
       plat::IDNO, {"Soll die Datei '' gespeichert werden?"}, ""},
      // Closing asks about the changed workspace again; after the No nothing more is opened.
      {"closing the main window while the question is up", Arrival::CloseAtQuestion, plain, true,
       plat::IDNO, {question, question}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->ProtocolPane().clear();
    if (c.changedBefore) {
      window->OpenWorkspace(before);
      ASSERT_EQ(openWorkspaceFile(), before);
      window->WorkspaceWindow()->zkBoard1().setSaved(false);
      window->WorkspaceWindow()->zkBoard1_Changed();
    }
    std::vector<std::string> questions;
    const plat::MessageBoxHook recorder = plat::setMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      questions.push_back(r.text);
      if ((c.arrival == Arrival::Question || c.arrival == Arrival::CloseAtQuestion) && questions.size() == 1) {
        // The drop (or the close) arrives while the box is up, and the box's own loop takes it.
        if (c.arrival == Arrival::Question) postDrop(second);
        else postClose();
        QApplication::processEvents();
      }
      return c.answer;
    });
    if (c.arrival == Arrival::EndOfLoad) {
      pump.At([&] { return window->WorkspaceWindow() != nullptr &&
                           !window->WorkspaceWindow()->zkBoard1().FileName().isEmpty(); },
              [&] { postDrop(second); });
    } else if (c.arrival == Arrival::LoadFinding) {
      pump.At([&] { return protocolText().find("Verschollen") != std::string::npos; },
              [&] { postDrop(second); });
    } else if (c.arrival == Arrival::CloseAtLoadFinding) {
      pump.At([&] { return protocolText().find("Verschollen") != std::string::npos; }, [&] {
        postDrop(second);
        postClose();
      });
    }
    const std::string recentBefore = recent(0);
    window->OpenWorkspace(c.first);
    QApplication::processEvents();
    plat::setMessageBoxHook(recorder);

    EXPECT_TRUE(pump.Arrived());
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(openWorkspaceFile(), c.open);
    EXPECT_EQ(workspaceWindows(), c.open.empty() ? 0u : 1u);
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    if (c.open == second) {
      // Both opened, one after the other.
      EXPECT_EQ(recent(0), second);
      EXPECT_EQ(recent(1), c.first);
    }
    if (c.open.empty()) {
      // Neither the open at work nor one that waited reached the recently used list.
      EXPECT_EQ(recent(0), recentBefore);
      window.reset();
      startWindow();
      continue;
    }
    if (window->WorkspaceWindow() != nullptr) window->WorkspaceWindow()->SetSaved(true);
    window->CloseWorkspace();
    QApplication::processEvents();
  }
}

// The workspace window closed while it loads (its close box, File > New) or while the question
// about it is up: the open goes on with no window that is closed, the closed one lives until the
// code that holds it is done with it, and the question is asked once at a time.
class ClosedDuringOpen : public OpenDuringLoad {
 protected:
  // Queues the close box of the workspace window.
  void postWorkspaceClose() {
    QTimer::singleShot(0, window.get(), [this] {
      ASSERT_NE(window->WorkspaceWindow(), nullptr);
      window->WorkspaceWindow()->parentWidget()->close();
    });
  }
  // Queues File > New, chosen from the menu.
  void postFileNew() {
    QTimer::singleShot(0, window.get(), [this] { window->Item("mnuFileNew")->trigger(); });
  }
  // Notes when `w` is deleted: `deletedEarly` is set when that is before `open` is over.
  void watch(docs::DocWindow* w) {
    QObject::connect(w, &QObject::destroyed, window.get(), [this] {
      if (opening_) deletedEarly_ = true;
    });
  }
  void open(const std::string& path) {
    opening_ = true;
    window->OpenWorkspace(path);
    opening_ = false;
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool DeletedEarly() const { return deletedEarly_; }

 private:
  bool opening_ = false;
  bool deletedEarly_ = false;
};

TEST_F(ClosedDuringOpen, AWorkspaceClosedWhileItLoadsIsNotOpenedAndLivesUntilTheLoadIsOver) {
  const std::string findings = writeWorkspaceWithUnknownBox(data, "befund.zkp");
  const std::string second = writeWorkspace(data, "zweite.zkp");
  enum class Arrival { CloseBox, FileNew, DropThenCloseBox };
  const struct Case {
    const char* name;
    Arrival arrival;
    std::string open;     // the file of the workspace open at the end
    std::string caption;  // its caption
  } cases[] = {
      {"its close box", Arrival::CloseBox, "", ""},
      {"File > New", Arrival::FileNew, "", "Project1"},
      // The drop waits for the load; the load ends with its window, and the drop follows.
      {"a drop queued, then its close box", Arrival::DropThenCloseBox, second, "zweite.zkp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The workspace being loaded is asked about; No lets it go.
    std::vector<std::string> questions;
    const plat::MessageBoxHook recorder = plat::setMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      questions.push_back(r.text);
      return plat::IDNO;
    });
    pump.At([&] { return protocolText().find("Verschollen") != std::string::npos; }, [&] {
      watch(window->WorkspaceWindow());
      if (c.arrival == Arrival::DropThenCloseBox) postDrop(second);
      if (c.arrival == Arrival::FileNew) postFileNew();
      else postWorkspaceClose();
    });
    const std::string recentBefore = recent(0);
    open(findings);
    plat::setMessageBoxHook(recorder);

    EXPECT_TRUE(pump.Arrived());
    EXPECT_EQ(questions, std::vector<std::string>{"Soll die Datei '' gespeichert werden?"});
    EXPECT_FALSE(DeletedEarly()) << "the window was deleted while it loaded";
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    EXPECT_EQ(workspaceWindows(), c.caption.empty() ? 0u : 1u);
    EXPECT_EQ(openWorkspaceFile(), c.open);
    if (window->WorkspaceWindow() != nullptr) {
      EXPECT_EQ(window->WorkspaceWindow()->Caption(), c.caption);
      EXPECT_TRUE(window->WorkspaceWindow()->parentWidget()->isVisible());
    }
    // Only a workspace that stays open reaches the recently used list.
    EXPECT_EQ(recent(0), c.open.empty() ? recentBefore : c.open);
    for (QMdiSubWindow* sub : window->findChildren<QMdiSubWindow*>())
      EXPECT_TRUE(!sub->isVisible() || window->WorkspaceWindow() == sub->widget())
          << "a closed window is shown";
    window.reset();
    startWindow();
  }
}

TEST_F(ClosedDuringOpen, AWorkspaceClosedWhileItsQuestionIsUpLivesUntilTheQuestionIsOver) {
  const std::string before = writeWorkspace(data, "vorher.zkp");
  const std::string first = writeWorkspace(data, "erste.zkp");
  const std::string question = "Soll die Datei 'vorher.zkp' gespeichert werden?";
  enum class Arrival { CloseBox, FileNew };
  const struct Case {
    const char* name;
    Arrival arrival;
    std::vector<int> answers;  // to the questions, in their order
    std::vector<std::string> questions;
    std::string open;  // the workspace open at the end
  } cases[] = {
      // The window's own question lets it go; the open's question, answered Cancel after that,
      // has nothing left to keep, and the open goes on.
      {"its close box, let go there, then Cancel", Arrival::CloseBox, {plat::IDNO, plat::IDCANCEL},
       {question, question}, first},
      {"its close box, let go there, then No", Arrival::CloseBox, {plat::IDNO, plat::IDNO}, {question, question},
       first},
      // Kept by its own question, then let go by the open's.
      {"its close box, kept there, then No", Arrival::CloseBox, {plat::IDCANCEL, plat::IDNO}, {question, question},
       first},
      // File > New while the question is up does not ask it a second time, and opens nothing.
      {"File > New, then No", Arrival::FileNew, {plat::IDNO}, {question}, first},
      {"File > New, then Cancel", Arrival::FileNew, {plat::IDCANCEL}, {question}, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->OpenWorkspace(before);
    ASSERT_EQ(openWorkspaceFile(), before);
    window->WorkspaceWindow()->zkBoard1().setSaved(false);
    window->WorkspaceWindow()->zkBoard1_Changed();
    const QPointer<docs::DocWindow> asked = window->WorkspaceWindow();
    bool aliveAfterQuestion = false;
    std::vector<std::string> questions;
    const plat::MessageBoxHook recorder = plat::setMessageBoxHook([&](const plat::MessageBoxRequest& r) {
      questions.push_back(r.text);
      const size_t n = questions.size();
      if (n == 1) {
        // The close (or File > New) arrives while the box is up, and the box's own loop takes it,
        // with the deletions that are due.
        if (c.arrival == Arrival::CloseBox) postWorkspaceClose();
        else postFileNew();
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        aliveAfterQuestion = !asked.isNull();
      }
      return n <= c.answers.size() ? c.answers[n - 1] : plat::IDCANCEL;
    });
    open(first);
    plat::setMessageBoxHook(recorder);

    EXPECT_EQ(questions, c.questions);
    EXPECT_TRUE(aliveAfterQuestion) << "the window asked about was deleted under its question";
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    EXPECT_EQ(openWorkspaceFile(), c.open);
    EXPECT_EQ(workspaceWindows(), 1u);
    EXPECT_EQ(recent(0), c.open);
    window.reset();
    startWindow();
  }
}

}  // namespace
}  // namespace mainwin::test
