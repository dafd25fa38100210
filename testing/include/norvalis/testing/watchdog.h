#pragma once
// Ends a test that hangs. While a Watchdog lives, a thread waits for its end; a test still running
// when the time allowed is over is named on standard error and its process ends with a failure, so
// a test that would wait for ever (on a dialog nobody closes, a run that never ends) fails within
// seconds, alone in its process as ctest runs it, instead of at ctest's time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace norvalis::testing {

class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds allowed) : thread_([this, allowed] { watch(allowed); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void watch(std::chrono::seconds allowed) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (woken_.wait_for(lock, allowed, [this] { return done_; })) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "a test";
    std::fprintf(stderr, "%s hung: still running after %lld s; the process ends with a failure\n", name.c_str(),
                 static_cast<long long>(allowed.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;  // last: it starts once the members it reads are made
};

}  // namespace norvalis::testing
