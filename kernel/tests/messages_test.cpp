#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KorvundEntry.h"
#include "platform/messages.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"
#include "zkNMessages.h"

namespace {

using korvund_test::takeError;
using korvund_test::text;

std::string takeWarning() {
  BSTR b = nullptr;
  vbGetWarning(&b);
  std::string out = text(b);
  SysFreeString(b);
  return out;
}

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { korvund_test::drainTexts(); }
  void TearDown() override { korvund_test::drainTexts(); }
};

TEST_F(Messages, ErrorsJoinWithCrLfAndAreTakenOnce) {
  zkNMessages::zkSetError("a");
  zkNMessages::zkSetError("%s", "b");
  BSTR b = nullptr;
  EXPECT_EQ(vbGetError(&b), 4);
  EXPECT_EQ(text(b), "a\r\nb");
  EXPECT_EQ(vbGetError(&b), 0);
  EXPECT_EQ(text(b), "a\r\nb") << "no text: the string is left as it was";
  SysFreeString(b);

  zkNMessages::zkSetError("erst", zkJoin::Direct, zkKeep::Off);
  zkNMessages::zkSetError("zweit", zkJoin::CrLf, zkKeep::Existing);
  EXPECT_EQ(takeError(), "erst") << "the guard keeps an existing error";
  zkNMessages::zkSetError("neu", zkJoin::CrLf, zkKeep::Existing);
  EXPECT_EQ(takeError(), "\r\nneu") << "a new text array written with CR LF starts with it";

  BSTR host = SysAllocString("X");
  zkNMessages::zkSetError("Fehler 1");
  EXPECT_EQ(vbSetError(&host), -1);
  EXPECT_EQ(takeError(), "Fehler 1X") << "the program's text joins without separator";
  SysFreeString(host);

  zkNMessages::zkSetError("weg");
  EXPECT_EQ(vbDeleteErrorTxt(), 1);
  EXPECT_EQ(takeError(), "");
}

TEST_F(Messages, FormatWithOneIntegerIsFormatted) {
  // The separator forms take their own flag types, so a format with one number is never taken
  // for a text with a separator flag.
  zkNMessages::zkSetWarning("Der %d. Pin", 2);
  zkNMessages::zkSetError("Wert %d", 7);
  EXPECT_EQ(takeWarning(), "Der 2. Pin");
  EXPECT_EQ(takeError(), "Wert 7");
}

TEST_F(Messages, FormattedTextsAreCutAt1023Bytes) {
  const std::string longText(1500, 'x');
  zkNMessages::zkSetError("%sü", longText.c_str());
  EXPECT_EQ(takeError(), std::string(1023, 'x'));
  const std::string almost(1022, 'y');
  zkNMessages::zkSetError("%sü", almost.c_str());
  EXPECT_EQ(takeError(), almost) << "a cut never splits a character";
}

TEST_F(Messages, WarningsAreCounted) {
  zkNMessages::zkSetWarning("w1");
  zkNMessages::zkSetWarning("w2", zkJoin::CrLf);
  EXPECT_EQ(vbSetWarning("w3"), 1);
  EXPECT_EQ(vbGetWarningCount(), 3);
  EXPECT_EQ(takeWarning(), "w1\r\nw2\r\nw3");
  EXPECT_EQ(vbGetWarningCount(), 3) << "taking the text keeps the count";
  vbResetWarningCount();
  EXPECT_EQ(vbGetWarningCount(), 0);
}

TEST_F(Messages, ProtocolIsAppendedWithoutSeparator) {
  vbRemoveClientHWND(nullptr);
  zkNMessages::zkWriteProtocol("x");
  zkNMessages::zkWriteProtocol("%c", 'y');
  BSTR b = SysAllocString("alt");
  EXPECT_EQ(vbGetProtocol(&b), -1);
  EXPECT_EQ(text(b), "xy");
  EXPECT_EQ(vbGetProtocol(&b), 0);
  EXPECT_EQ(text(b), "");
  EXPECT_NE(b, nullptr);
  SysFreeString(b);
  b = SysAllocString("alt");
  EXPECT_EQ(vbGetPConsole(&b), 0) << "nothing writes the console text";
  EXPECT_EQ(text(b), "");
  SysFreeString(b);
}

// A client window, a fake clock and a counting pump for the protocol notice.
class ProtocolNotice : public Messages {
 protected:
  void SetUp() override {
    Messages::SetUp();
    client_ = plat::CreateMessageWindow("client", [this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
      if (msg == WM_UPDATEPROTOCOL && w == 0 && l == 0) ++notices_;
      return 0;
    });
    oldClock_ = plat::setClockSource([this] { return now_; });
    oldPump_ = plat::setPumpHook([this](unsigned option) {
      pumpOptions_.push_back(option);
      return false;
    });
    vbAddClientHWND(client_);
    vbSetUpdateInterval(500);
  }
  void TearDown() override {
    vbRemoveClientHWND(nullptr);
    plat::setPumpHook(oldPump_);
    plat::setClockSource(oldClock_);
    plat::DestroyMessageWindow(client_);
    Messages::TearDown();
  }

  HWND client_ = nullptr;
  uint32_t now_ = 100000;
  int notices_ = 0;
  std::vector<unsigned> pumpOptions_;
  plat::ClockSource oldClock_;
  plat::PumpHook oldPump_;
};

TEST_F(ProtocolNotice, TwoPushesWithinTheIntervalSendOneNotice) {
  zkNMessages::zkWriteProtocol("eins\r\n");
  now_ += 100;
  zkNMessages::zkWriteProtocol("zwei\r\n");
  EXPECT_EQ(notices_, 1);
  EXPECT_EQ(pumpOptions_, std::vector<unsigned>{plat::PM_REMOVE});

  EXPECT_EQ(zkNMessages::zkUpdateProtocol(1), 1);
  EXPECT_EQ(notices_, 2) << "a forced push always sends";
  now_ += 499;
  EXPECT_EQ(zkNMessages::zkUpdateProtocol(0), 1);
  EXPECT_EQ(notices_, 2);
  now_ += 1;
  zkNMessages::zkUpdateProtocol(0);
  EXPECT_EQ(notices_, 3);
  EXPECT_EQ(pumpOptions_.size(), 3u);
}

TEST_F(ProtocolNotice, IntervalIsMeasuredAcrossTheClockWrap) {
  now_ = 0xFFFFFF00u;
  zkNMessages::zkUpdateProtocol(1);
  now_ += 0x200;  // wrapped around: 512 ms later
  zkNMessages::zkUpdateProtocol(0);
  EXPECT_EQ(notices_, 2);
  now_ += 10;
  zkNMessages::zkUpdateProtocol(0);
  EXPECT_EQ(notices_, 2);
}

TEST_F(ProtocolNotice, WithoutClientWindowNothingIsSent) {
  vbRemoveClientHWND(nullptr);
  zkNMessages::zkWriteProtocol("bleibt");
  EXPECT_EQ(zkNMessages::zkUpdateProtocol(1), 0);
  EXPECT_EQ(notices_, 0);
  EXPECT_TRUE(pumpOptions_.empty());
  BSTR b = nullptr;
  EXPECT_EQ(vbGetProtocol(&b), -1);
  EXPECT_EQ(text(b), "bleibt");
  SysFreeString(b);
}

std::vector<std::string> calls;
int firstProc(LONG msg, void* w, void* l) {
  calls.push_back("first " + std::to_string(msg) + " " + std::to_string(reinterpret_cast<intptr_t>(w)) + " " +
                  std::to_string(reinterpret_cast<intptr_t>(l)));
  return 0;
}
int secondProc(LONG msg, void*, void*) {
  calls.push_back("second " + std::to_string(msg));
  return 0;
}

TEST_F(Messages, SendMessageCallsProceduresInRegistrationOrder) {
  // The kernel keeps its procedures until it is freed: the test starts and ends with none.
  vbFree();
  calls.clear();
  EXPECT_EQ(vbSendMessage(MSG_STOPKERNEL, 0, 0), -1) << "also with none registered";
  zkNM::RegisterNMessageProc(firstProc);
  zkNM::RegisterNMessageProc(secondProc);
  EXPECT_EQ(vbSendMessage(MSG_STOPKERNEL, 0, -3), -1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1026 0 -3", "second 1026"}));
  vbFree();
}

TEST_F(Messages, LibraryTextsComeFromItsLookupExport) {
  EXPECT_STREQ(zkNMessages::zkLoadString(2, KORVUND_TEST_BIN_LIB), "Schwellwert für Grauwerte");
  BSTR b = vbLoadString(1, KORVUND_TEST_BIN_LIB);
  EXPECT_EQ(text(b), "Binarisierung");
  SysFreeString(b);
  EXPECT_EQ(takeError(), "");

  EXPECT_STREQ(zkNMessages::zkLoadString(99, KORVUND_TEST_BIN_LIB), "");
  EXPECT_EQ(takeError(), std::string("Es konnte kein korrespondierender String zum StringID \"99\" in der Dll \"") +
                             KORVUND_TEST_BIN_LIB + "\" gefunden werden.");
  EXPECT_STREQ(zkNMessages::zkLoadString(1, KORVUND_TEST_BARE_LIB), "")
      << "a library without the export has no texts";
  takeError();

  zkNMessages::zkLoadString(1, KORVUND_TEST_BIN_LIB);
  EXPECT_STREQ(zkNMessages::zkLoadString(1, "/nicht/da.so"), "")
      << "the text of the call before is not this library's";
  EXPECT_EQ(takeError(), "Fehler: Die Prozessorbibliothek \"/nicht/da.so\" ist nicht vorhanden.");
}

TEST_F(Messages, HintBoxHasTheSystemCaption) {
  plat::testing::MessageBoxRecorder boxes;
  zkNMessages::msgbox("Wert %d", 3);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Wert 3");
  EXPECT_EQ(boxes.boxes[0].caption, "Norvalis - Hinweis");
  EXPECT_EQ(boxes.boxes[0].flags, plat::MB_OK);
}

TEST_F(Messages, LanguageAndWindowsAreKept) {
  const zkLanguage english = 1;
  EXPECT_EQ(vbSetLanguage(&english), 1);
  EXPECT_EQ(zkNMessages::zkGetLanguage(), 1);
  EXPECT_EQ(vbSetUpdateInterval(250), -1);
  EXPECT_EQ(vbGetUpdateInterval(), 250u);

  int got = 0;
  HWND main = plat::CreateMessageWindow("main", [&](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
    got = static_cast<int>(msg);
    return l;
  });
  EXPECT_EQ(vbSetMainHWND(main), -1);
  EXPECT_EQ(zkNMessages::zkSendMainMsgs(1075, 0, 9), 9);
  EXPECT_EQ(got, 1075);
  vbSetMainHWND(nullptr);
  plat::DestroyMessageWindow(main);
}

}  // namespace
