#pragma once
// A real German locale for one scope, as a user's desktop session sets it: decimal comma, and
// "de_DE.UTF-8" in LC_ALL for any application object made meanwhile. Where the locale is not
// generated, tests skip, except under CI (CI set), which must have it (scripts/install-deps).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

namespace norvalis::testing {

inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

class GermanLocale {
 public:
  GermanLocale() {
    const char* env = std::getenv("LC_ALL");
    if (env != nullptr) env_ = env;
    previous_ = std::setlocale(LC_ALL, nullptr);
    active_ = std::setlocale(LC_ALL, kGermanLocale) != nullptr;
    if (active_) ::setenv("LC_ALL", kGermanLocale, 1);
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
    if (env_)
      ::setenv("LC_ALL", env_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

  // Whether the locale could be set; use through NORVALIS_REQUIRE_GERMAN_LOCALE.
  bool active() const { return active_; }

 private:
  std::string previous_;
  std::optional<std::string> env_;
  bool active_ = false;
};

}  // namespace norvalis::testing

// Skips the test (fails it under CI) when the German locale is missing.
#define NORVALIS_REQUIRE_GERMAN_LOCALE(guard)                                                   \
  do {                                                                                          \
    if (!(guard).active()) {                                                                    \
      if (std::getenv("CI") != nullptr) FAIL() << "locale " << norvalis::testing::kGermanLocale \
                                               << " is missing (scripts/install-deps makes it)"; \
      GTEST_SKIP() << "locale " << norvalis::testing::kGermanLocale << " is not generated";     \
    }                                                                                           \
  } while (false)
