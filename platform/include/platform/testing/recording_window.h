#pragma once
// A message window for tests whose own procedure records every message it receives and answers
// 7, so that a test sees what reached the window and whether a subclassing procedure passed it on.
#include <string>
#include <vector>

#include "platform/messages.h"

namespace plat::testing {

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen&) const = default;
};

struct RecordingWindow {
  explicit RecordingWindow(const std::string& caption = "test")
      : hwnd(plat::CreateMessageWindow(caption, [this](HWND, UINT m, WPARAM w, LPARAM l) {
          seen.push_back({m, w, l});
          return LRESULT(7);
        })) {}
  ~RecordingWindow() { plat::DestroyMessageWindow(hwnd); }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  std::vector<Seen> seen;
  HWND hwnd;
};

}  // namespace plat::testing
