#pragma once
// Records every message box raised while it lives and answers with a chosen button.
#include <string>
#include <vector>

#include "platform/messagebox.h"

namespace plat::testing {

class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answer = 0) : answer_(answer) {
    previous_ = setMessageBoxHook([this](const MessageBoxRequest& r) {
      boxes.push_back(r);
      return answer_ != 0 ? answer_ : defaultButton(r.flags);
    });
  }
  ~MessageBoxRecorder() { setMessageBoxHook(previous_); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  void answerWith(int answer) { answer_ = answer; }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
  }

  std::vector<MessageBoxRequest> boxes;

 private:
  int answer_;
  MessageBoxHook previous_;
};

}  // namespace plat::testing
