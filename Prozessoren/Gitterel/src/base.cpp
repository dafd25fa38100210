#include "base.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/c_numbers.h"
#include "platform/crtrand.h"

namespace gitterel {

namespace {

bool g_verbose = false;

std::string vformat(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  char small[256];
  const int n = plat::vformatC(small, sizeof small, format, args);
  std::string text;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else if (n > 0) {
    text.resize(static_cast<size_t>(n) + 1);
    plat::vformatC(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return text;
}

void line(std::FILE* out, const char* prefix, const char* format, va_list args) {
  if (out == nullptr) return;
  const std::string text = vformat(format, args);
  std::fputs(prefix, out);
  std::fputs(text.c_str(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Length of a leading drive ("C:"), else 0.
size_t drive_length(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') ? 2 : 0;
}

[[noreturn]] void out_of_memory() { fatal_error("Not enough memory"); }

}  // namespace

bool set_verbose(bool flag) {
  g_verbose = flag;
  return flag;
}

bool get_verbose() { return g_verbose; }

#define GITTEREL_LINE(out, prefix)      \
  do {                                  \
    va_list args;                       \
    va_start(args, format);             \
    line(out, prefix, format, args);    \
    va_end(args);                       \
  } while (false)

void message(std::FILE* out, const char* format, ...) { GITTEREL_LINE(out, ""); }

void verbose_message(std::FILE* out, const char* format, ...) {
  if (g_verbose) GITTEREL_LINE(out, "");
}

void warning(const char* format, ...) { GITTEREL_LINE(stderr, "Warning: "); }

void verbose_warning(const char* format, ...) {
  if (g_verbose) GITTEREL_LINE(stderr, "Warning: ");
}

void error(const char* format, ...) { GITTEREL_LINE(stderr, "Error: "); }

void fatal_error(const char* format, ...) {
  GITTEREL_LINE(stderr, "Fatal error: ");
  std::exit(1);
}

#undef GITTEREL_LINE

void* mem_alloc(size_t size) {
  void* p = std::malloc(size);
  if (p == nullptr && size != 0) out_of_memory();
  return p;
}

void* mem_calloc(size_t count, size_t size) {
  void* p = std::calloc(count, size);
  if (p == nullptr && count != 0 && size != 0) out_of_memory();
  return p;
}

void* mem_realloc(void* block, size_t size) {
  void* p = std::realloc(block, size);
  if (p == nullptr && size != 0) out_of_memory();
  return p;
}

void mem_free(void* block) { std::free(block); }

std::string dir_part(std::string_view path) {
  const size_t drive = drive_length(path);
  size_t last = std::string_view::npos;
  for (size_t i = drive; i < path.size(); ++i)
    if (is_separator(path[i])) last = i;
  return std::string(path.substr(0, last == std::string_view::npos ? drive : last + 1));
}

std::string_view file_part(std::string_view path) {
  size_t start = drive_length(path);
  for (size_t i = start; i < path.size(); ++i)
    if (is_separator(path[i])) start = i + 1;
  return path.substr(start);
}

std::string file_part_dup(std::string_view path) { return std::string(file_part(path)); }

namespace {

// The access test's error number; a path through a file (ENOTDIR) names no file, as ENOENT.
int access_error(const std::string& path, int mode) {
  if (::access(path.c_str(), mode) == 0) return 0;
  return errno == ENOTDIR ? ENOENT : errno;
}

}  // namespace

int check_access(const std::string& path, bool for_write, bool& exists) {
  if (!for_write) {
    const int code = access_error(path, R_OK);
    exists = code != ENOENT;
    return code;
  }
  const int code = access_error(path, W_OK);
  if (code == 0) {
    exists = true;
    return 0;
  }
  if (code != ENOENT) {
    exists = true;
    return EACCES;
  }
  exists = false;
  std::string folder = dir_part(path);
  if (folder.size() > 1 && is_separator(folder.back())) folder.pop_back();
  if (folder.empty()) folder = ".";
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOENT;
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : EACCES;
}

int bin_search(const void* key, const void* array, int count, size_t width,
               int (*compare)(const void* key, const void* element), bool& found) {
  const auto* base = static_cast<const unsigned char*>(array);
  return bin_search(count, [&](int pos) { return compare(key, base + static_cast<size_t>(pos) * width); }, found);
}

int xor_encode(unsigned char* out, unsigned char* key, int* length, const char* text) {
  const int n = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  for (int i = 0; i < n; ++i) {
    key[i] = static_cast<unsigned char>(random_below(256));
    out[i] = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ key[i]);
  }
  *length = n;
  return n;
}

unsigned char* xor_buffers(unsigned char* out, const unsigned char* a, const unsigned char* b, int n) {
  for (int i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(a[i] ^ b[i]);
  out[n < 0 ? 0 : n] = 0;
  return out;
}

int random_below(int n) {
  plat::crtSrand(static_cast<unsigned>(std::time(nullptr)));
  return static_cast<int>(int64_t{plat::crtRand()} * n / plat::CRT_RAND_MAX);
}

void Rect::set_rect(double x0, double y0, double x1, double y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x = x0;
  y = y0;
  width = x1 - x0;
  height = y1 - y0;
  is_set = true;
}

void Rect::unite(const Rect& other) {
  if (!other.is_set) return;
  if (!is_set) {
    *this = other;
    return;
  }
  const double right = std::max(x + width, other.x + other.width);
  const double top = std::max(y + height, other.y + other.height);
  x = std::min(x, other.x);
  y = std::min(y, other.y);
  width = right - x;
  height = top - y;
}

std::string Rect::text() const {
  if (!is_set) return "{not set}";
  return "{x:" + number_text(x) + ", y:" + number_text(y) + ", width:" + number_text(width) +
         ", height:" + number_text(height) + "}";
}

template <class T>
std::string shortest(T v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string number_text(double v) { return shortest(v); }
std::string number_text(float v) { return shortest(v); }

}  // namespace gitterel
