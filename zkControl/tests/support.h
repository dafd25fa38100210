#pragma once
// Fixtures of the control library's tests: the offscreen application, screenshots, and a message
// window that records what reaches its own procedure.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/testing/dialog_driver.h"

namespace steuflor::testing {

inline QApplication& app() { return plat::qt::testing::application(); }

inline void screenshot(QWidget& w, const std::string& name) {
  QDir().mkpath(NORVALIS_TEST_OUTPUT);
  w.grab().save(QString(NORVALIS_TEST_OUTPUT) + "/" + QString::fromStdString(name) + ".png");
}

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen&) const = default;
};

// A message window whose own procedure records its messages and answers 7.
struct RecordingWindow {
  std::vector<Seen> seen;
  HWND hwnd = plat::CreateMessageWindow("Norvalis Messages", [this](HWND, UINT m, WPARAM w, LPARAM l) {
    seen.push_back({m, w, l});
    return LRESULT(7);
  });
  ~RecordingWindow() { plat::DestroyMessageWindow(hwnd); }
};

}  // namespace steuflor::testing
