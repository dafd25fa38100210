#include "zkApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DecimalText.h"
#include "KnlFail.h"
#include "platform/profile.h"

namespace {

// The decimal text of a number key or default.
struct NumberText {
  explicit NumberText(LONG v) { std::snprintf(text, sizeof text, "%d", static_cast<int>(v)); }
  char text[16];
};

}  // namespace

zkApi::zkApi() = default;

zkApi::zkApi(const char* file) { Init(file); }

zkApi::~zkApi() {
  std::free(file_);
  std::free(buffer_);
}

void zkApi::Init(const char* file) {
  const size_t n = file != nullptr ? std::strlen(file) : 0;
  char* name = static_cast<char*>(std::malloc(n + 1));
  char* buffer = static_cast<char*>(std::malloc(kBufferSize));
  if (name == nullptr || buffer == nullptr) {
    std::free(name);
    std::free(buffer);
    grundel::fail(grundel::kAllocFailed);
  }
  if (n > 0) std::memcpy(name, file, n);
  name[n] = 0;
  buffer[0] = 0;
  std::free(file_);
  std::free(buffer_);
  file_ = name;
  buffer_ = buffer;
}

const char* zkApi::GetPPs(const char* section, const char* key) {
  return GetPPs2(section, key, "");
}

const char* zkApi::GetPPs2(const char* section, const char* key, const char* def) {
  if (buffer_ == nullptr) return "";
  plat::GetPrivateProfileString(section, key, def, buffer_, kBufferSize, file_);
  return buffer_;
}

const char* zkApi::GetPPs(const char* section, LONG key) {
  return GetPPs2(section, NumberText(key).text, "");
}

const char* zkApi::GetPPs2(const char* section, LONG key, const char* def) {
  return GetPPs2(section, NumberText(key).text, def);
}

const char* zkApi::GetPPs2(const char* section, LONG key, LONG def) {
  return GetPPs2(section, NumberText(key).text, NumberText(def).text);
}

LONG zkApi::GetPPl(const char* section, const char* key) {
  return grundel::parseDecimal(GetPPs(section, key));
}

LONG zkApi::GetPPl2(const char* section, const char* key, const char* def) {
  return grundel::parseDecimal(GetPPs2(section, key, def));
}

LONG zkApi::GetPPl(const char* section, LONG key) {
  return grundel::parseDecimal(GetPPs(section, key));
}

LONG zkApi::GetPPl2(const char* section, LONG key, const char* def) {
  return grundel::parseDecimal(GetPPs2(section, key, def));
}

LONG zkApi::GetPPs(const char* section, const char* key, char* buffer, const char* file) {
  return GetPPs2(section, key, "", buffer, file);
}

LONG zkApi::GetPPs2(const char* section, const char* key, const char* def, char* buffer,
                    const char* file) {
  if (buffer == nullptr) return 0;
  return static_cast<LONG>(plat::GetPrivateProfileString(section, key, def, buffer, kBufferSize, file));
}
