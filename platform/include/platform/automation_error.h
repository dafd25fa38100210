#pragma once
// The error triple of automation classes: number, source and description. Numbers of the
// object libraries are vbObjectError (0x80040000) plus a small code.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/api.h"

namespace plat {

constexpr int32_t vbObjectError = static_cast<int32_t>(0x80040000u);

class PLATFORM_API AutomationError : public std::runtime_error {
 public:
  AutomationError(int32_t number, std::string source, std::string description);
  int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
};

}  // namespace plat
