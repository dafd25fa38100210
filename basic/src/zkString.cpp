#include "zkString.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DecimalText.h"
#include "KnlFail.h"
#include "SafeArray.h"
#include "TextArray.h"
#include "platform/codepage.h"

using grundel::fail;
using grundel::kAllocFailed;

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int textLength(const char* t) { return t != nullptr ? static_cast<int>(std::strlen(t)) : 0; }

// First position >= start of needle in hay, or -1; an empty needle matches at start.
int findIn(const char* hay, int hayLen, const char* needle, int needleLen, int start,
           bool ignoreCase) {
  if (needle == nullptr) return -1;
  start = std::max(start, 0);
  for (int p = start; p + needleLen <= hayLen; ++p) {
    int k = 0;
    if (ignoreCase) {
      while (k < needleLen && lowerAscii(hay[p + k]) == lowerAscii(needle[k])) ++k;
    } else {
      while (k < needleLen && hay[p + k] == needle[k]) ++k;
    }
    if (k == needleLen) return p;
  }
  return -1;
}

// The range to remove for Delete(pos, count) on a text of len characters: a negative position
// counts as 0; false when nothing is to be removed, which includes every range running past the
// end.
bool deletionRange(int len, int pos, int count, int* from, int* n) {
  const int64_t p = std::max(pos, 0);
  if (count <= 0 || p > int64_t{len} - count) return false;
  *from = static_cast<int>(p);
  *n = count;
  return true;
}

int clampTo(int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<int64_t>(v, lo, hi)); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// --- text arrays -------------------------------------------------------------------------------

namespace grundel {

int writeTextArray(SAFEARRAY** a, const char* text, size_t n, bool append, bool separator) {
  if (a == nullptr) return 0;
  try {
    const uint64_t count = n + (separator ? 2 : 0) + 1;
    size_t pos = 0;
    if (*a == nullptr) {
      if (count > UINT32_MAX) fail(kAllocFailed);
      SafeArray::Create(a, static_cast<unsigned>(count), zkBYTE);
    } else {
      const int64_t first = SafeArray::LBound(a, 1);
      const int64_t last = SafeArray::UBound(a, 1);
      if (SafeArrayGetDim(*a) != 1 || SafeArrayGetElemsize(*a) != 1) fail(grundel::kCheckData);
      pos = append && last >= first ? static_cast<size_t>(last - first) : 0;
      if (pos + count > UINT32_MAX) fail(kAllocFailed);
      SafeArray::ReDim(a, static_cast<unsigned>(pos + count));
    }
    BYTE* data = nullptr;
    SafeArray::Access(a, &data);
    if (separator) {
      data[pos++] = '\r';
      data[pos++] = '\n';
    }
    if (n > 0) std::memcpy(data + pos, text, n);
    data[pos + n] = 0;
    SafeArray::UnAccess(*a);
    return 1;
  } catch (zkKnlEx* e) {
    delete e;
    return 0;
  }
}

size_t textArrayLength(SAFEARRAY* sa, const void* data) {
  if (data == nullptr) return 0;
  size_t bytes = static_cast<size_t>(SafeArrayElementCount(sa)) * SafeArrayGetElemsize(sa);
  const void* nul = std::memchr(data, 0, bytes);
  return nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - static_cast<const char*>(data))
                        : bytes;
}

}  // namespace grundel

namespace {

int writeText(const char* text, int n, SAFEARRAY** a, int separator) {
  return grundel::writeTextArray(a, text, static_cast<size_t>(n), true, separator != 0);
}

int bstrTextLength(BSTR b) {
  if (b == nullptr) return 0;
  return static_cast<int>(strnlen(b, SysStringByteLen(b)));
}

}  // namespace

// --- construction and assignment ---------------------------------------------------------------

namespace {

// The block of every empty text: making a record with empty texts, or emptying one, allocates
// nothing. Never written, never freed.
char gEmptyBlock[1] = {0};

}  // namespace

zkString::zkString() : buf_(gEmptyBlock) {}
zkString::zkString(const zkString& s) { assign(s.buf_, s.len_); }
zkString::zkString(const char* t) { assign(t, textLength(t)); }
zkString::zkString(const std::string& s) {
  if (s.size() > INT32_MAX - 1) fail(kAllocFailed);
  assign(s.data(), static_cast<int>(s.size()));
}
zkString::zkString(const unsigned int& n) {
  if (n > INT32_MAX - 1) fail(kAllocFailed);
  resize(static_cast<int>(n));
}
zkString::~zkString() {
  if (buf_ != gEmptyBlock) std::free(buf_);
}

void zkString::makeEmpty() {
  if (buf_ != gEmptyBlock) std::free(buf_);
  buf_ = gEmptyBlock;
  len_ = 0;
}

void zkString::assign(const char* t, int n) {
  // A text of the same length fits the block as it is (t may point into it).
  if (buf_ != nullptr && n == len_) {
    if (n > 0) std::memmove(buf_, t, static_cast<size_t>(n));
    if (buf_ != gEmptyBlock) buf_[n] = 0;
    return;
  }
  if (n == 0) return makeEmpty();
  // A fresh block, so that t may point into the old one.
  char* block = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (block == nullptr) fail(kAllocFailed);
  if (n > 0) std::memcpy(block, t, static_cast<size_t>(n));
  block[n] = 0;
  if (buf_ != gEmptyBlock) std::free(buf_);
  buf_ = block;
  len_ = n;
}

void zkString::resize(int n) {
  if (buf_ != nullptr && n == len_) {  // the block has that size already
    if (buf_ != gEmptyBlock) buf_[n] = 0;
    return;
  }
  if (n == 0) return makeEmpty();
  char* block = static_cast<char*>(std::realloc(buf_ != gEmptyBlock ? buf_ : nullptr, static_cast<size_t>(n) + 1));
  if (block == nullptr) fail(kAllocFailed);
  buf_ = block;
  len_ = n;
  buf_[n] = 0;
}

zkString& zkString::operator=(const zkString& s) {
  if (this != &s) assign(s.buf_, s.len_);
  return *this;
}
zkString& zkString::operator=(char c) {
  assign(&c, 1);
  return *this;
}
zkString& zkString::operator=(const char* t) {
  assign(t, textLength(t));
  return *this;
}
zkString& zkString::operator=(const unsigned char* t) {
  return *this = reinterpret_cast<const char*>(t);
}
zkString& zkString::operator=(const char16_t* w) {
  if (w == nullptr) return *this = "";
  std::string text = plat::utf16ToUtf8(w);
  assign(text.data(), static_cast<int>(text.size()));
  return *this;
}
zkString& zkString::operator=(SAFEARRAY*& a) {
  if (a == nullptr) return *this = "";
  BYTE* data = nullptr;
  SafeArray::Access(&a, &data);
  size_t n = grundel::textArrayLength(a, data);
  try {
    assign(reinterpret_cast<const char*>(data), static_cast<int>(std::min<size_t>(n, INT32_MAX - 1)));
  } catch (zkKnlEx*) {
    SafeArray::UnAccess(a);
    throw;
  }
  SafeArray::UnAccess(a);
  return *this;
}
void zkString::Set(const char* t) { *this = t; }

// --- appending, inserting, deleting ------------------------------------------------------------

void zkString::insertAt(int pos, const char* t, int n) {
  if (n <= 0) return;
  if (int64_t{len_} + n > INT32_MAX - 1) fail(kAllocFailed);
  pos = std::clamp(pos, 0, static_cast<int>(len_));
  // A fresh block, so that t may point into this string.
  char* block = static_cast<char*>(std::malloc(static_cast<size_t>(len_) + n + 1));
  if (block == nullptr) fail(kAllocFailed);
  std::memcpy(block, buf_, static_cast<size_t>(pos));
  std::memcpy(block + pos, t, static_cast<size_t>(n));
  std::memcpy(block + pos + n, buf_ + pos, static_cast<size_t>(len_ - pos) + 1);
  if (buf_ != gEmptyBlock) std::free(buf_);
  buf_ = block;
  len_ += n;
}

void zkString::removeRange(int pos, int count) {
  std::memmove(buf_ + pos, buf_ + pos + count, static_cast<size_t>(len_ - pos - count));
  resize(len_ - count);
}

zkString& zkString::operator+=(const zkString& s) {
  insertAt(len_, s.buf_, s.len_);
  return *this;
}
zkString& zkString::operator+=(const char* t) {
  insertAt(len_, t, textLength(t));
  return *this;
}
zkString& zkString::operator+=(char c) {
  insertAt(len_, &c, 1);
  return *this;
}
zkString& zkString::operator+=(LONG v) {
  char text[16];
  int n = std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
  insertAt(len_, text, n);
  return *this;
}
zkString& zkString::Append(const char* t) { return *this += t; }

int zkString::Insert(int pos, char c) {
  insertAt(pos, &c, 1);
  return len_;
}
int zkString::Insert(int pos, const char* t) {
  insertAt(pos, t, textLength(t));
  return len_;
}
int zkString::Insert(const char* t, unsigned int pos) {
  return Insert(static_cast<int>(std::min<unsigned>(pos, INT32_MAX)), t);
}

void zkString::Del(const char* t, unsigned int pos) {
  Delete(static_cast<int>(pos), textLength(t));
}

void zkString::Delete(int pos, int count) {
  int from = 0, n = 0;
  if (deletionRange(len_, pos, count, &from, &n)) removeRange(from, n);
}

int zkString::Delete(char* t, int pos, int count) {
  int len = textLength(t);
  int from = 0, n = 0;
  if (!deletionRange(len, pos, count, &from, &n)) return len;
  std::memmove(t + from, t + from + n, static_cast<size_t>(len - from - n) + 1);
  return len - n;
}

bool zkString::DelPraefix(const char* p) {
  int n = textLength(p);
  if (n == 0 || n > len_ || std::memcmp(buf_, p, static_cast<size_t>(n)) != 0) return false;
  removeRange(0, n);
  return true;
}

void zkString::Empty() { resize(0); }
void zkString::free() { Empty(); }

// --- extracting --------------------------------------------------------------------------------

zkString zkString::Left(int n) const { return Mid(0, n); }

zkString zkString::Right(int n) const {
  int count = clampTo(n, 0, len_);
  return Mid(len_ - count, count);
}

zkString zkString::Mid(LONG start, LONG count) const {
  int from = clampTo(start, 0, len_);
  int n = clampTo(count, 0, len_ - from);
  zkString out;
  out.assign(buf_ + from, n);
  return out;
}

// --- searching ---------------------------------------------------------------------------------

int zkString::InStr(const char* s, int ignoreCase) const {
  return findIn(buf_, len_, s, textLength(s), 0, ignoreCase != 0);
}
int zkString::Find(const char* s) const { return findIn(buf_, len_, s, textLength(s), 0, false); }
int zkString::Find(const char* s, int start) const {
  if (start > len_) return -1;
  return findIn(buf_, len_, s, textLength(s), start, false);
}
int zkString::Find(char c) const { return Find(c, 0); }
int zkString::Find(char c, int start) const {
  if (start >= len_) return -1;
  return findIn(buf_, len_, &c, 1, start, false);
}
int zkString::InStr(const char* t, const char* s, int ignoreCase) {
  if (t == nullptr) return -1;
  return findIn(t, textLength(t), s, textLength(s), 0, ignoreCase != 0);
}
int zkString::Find(const char* t, const char* s, int start) {
  int len = textLength(t);
  if (t == nullptr || start > len) return -1;
  return findIn(t, len, s, textLength(s), start, false);
}

// --- replacing ---------------------------------------------------------------------------------

int zkString::Replace(char a, char b) {
  int count = 0;
  for (int i = 0; i < len_; ++i) {
    if (buf_[i] == a) {
      buf_[i] = b;
      ++count;
    }
  }
  return count;
}

int zkString::Replace(const char* f, const char* r) {
  int nf = textLength(f);
  int p = findIn(buf_, len_, f, nf, 0, true);
  if (p < 0) return 0;
  if (r == nullptr) {
    if (nf > 0) removeRange(p, nf);
    return len_;
  }
  // Insert first and remove after, so that r may point into this string.
  insertAt(p, r, textLength(r));
  if (nf > 0) removeRange(p + textLength(r), nf);
  return p;
}

int zkString::Replace(char* t, const char* f, const char* r) {
  int len = textLength(t);
  int nf = textLength(f);
  int p = findIn(t, len, f, nf, 0, true);
  if (t == nullptr || p < 0) return 0;
  int nr = r != nullptr ? textLength(r) : 0;
  std::memmove(t + p + nr, t + p + nf, static_cast<size_t>(len - p - nf) + 1);
  if (r == nullptr) return len - nf;
  std::memcpy(t + p, r, static_cast<size_t>(nr));
  return p;
}

// --- trimming, case ------------------------------------------------------------------------------

void zkString::TrimLeft() { TrimLeft(' '); }
void zkString::TrimRight() { TrimRight(' '); }

void zkString::TrimLeft(char c) {
  int n = 0;
  while (n < len_ && buf_[n] == c) ++n;
  if (n > 0) removeRange(0, n);
}

void zkString::TrimRight(char c) {
  int n = len_;
  while (n > 0 && buf_[n - 1] == c) --n;
  if (n < len_) resize(n);
}

void zkString::TrimLeft(const char* s) {
  int ns = textLength(s);
  if (ns == 0) return;
  int n = 0;
  while (n + ns <= len_ && std::memcmp(buf_ + n, s, static_cast<size_t>(ns)) == 0) n += ns;
  if (n > 0) removeRange(0, n);
}

void zkString::TrimRight(const char* s) {
  int ns = textLength(s);
  if (ns == 0) return;
  int n = len_;
  while (n >= ns && std::memcmp(buf_ + n - ns, s, static_cast<size_t>(ns)) == 0) n -= ns;
  if (n < len_) resize(n);
}

void zkString::MakeLower() { std::transform(buf_, buf_ + len_, buf_, lowerAscii); }
void zkString::MakeUpper() { std::transform(buf_, buf_ + len_, buf_, upperAscii); }
void zkString::MakeReverse() { std::reverse(buf_, buf_ + len_); }

// --- comparison and access ---------------------------------------------------------------------

bool zkString::operator==(const char* s) const {
  if (s == nullptr || textLength(s) != len_) return false;
  for (int i = 0; i < len_; ++i)
    if (lowerAscii(buf_[i]) != lowerAscii(s[i])) return false;
  return true;
}

namespace {
// What an index outside the text refers to: writes to it are lost, reads give 0.
thread_local char outsideTheText;
}  // namespace

char& zkString::operator[](int i) {
  if (i >= 0 && i < len_) return buf_[i];
  outsideTheText = 0;
  return outsideTheText;
}
char& zkString::operator[](unsigned int i) {
  return (*this)[static_cast<int>(std::min<unsigned>(i, INT32_MAX))];
}
char zkString::operator[](int i) const { return GetAt(i); }
char zkString::GetAt(int i) const { return (i >= 0 && i < len_) ? buf_[i] : 0; }
void zkString::SetAt(int i, char c) {
  if (i >= 0 && i < len_) buf_[i] = c;
}

zkString::operator LONG() const { return grundel::parseDecimal(buf_); }

char* zkString::GetBufferSetLength(int n) {
  resize(std::max(n, 0));
  return buf_;
}

zkString& zkString::ReDim(unsigned int n) {
  if (n > INT32_MAX - 1) fail(kAllocFailed);
  GetBufferSetLength(static_cast<int>(n));
  return *this;
}

// --- paths -------------------------------------------------------------------------------------

int zkString::PathRemoveFile() {
  int p = len_ - 1;
  while (p >= 0 && !isSeparator(buf_[p])) --p;
  const bool drive = len_ >= 2 && buf_[1] == ':';
  int keep;
  if (p < 0)
    keep = drive ? 2 : 0;  // "C:name" keeps the drive, "name" becomes empty
  else if (p == 0 || (drive && p == 2))
    keep = p + 1;  // the root separator stays
  else
    keep = p;
  if (keep >= len_) return 0;
  resize(keep);
  return 1;
}

std::string zkString::DelPraefix(const char* p, const char* t) {
  size_t np = p != nullptr ? std::strlen(p) : 0;
  size_t nt = t != nullptr ? std::strlen(t) : 0;
  if (nt <= np || std::memcmp(t, p, np) != 0) return std::string();
  return std::string(t + np, nt - np);
}

std::string zkString::AddPraefix(const char* p, const char* t) {
  return std::string(p != nullptr ? p : "") + (t != nullptr ? t : "");
}

// --- conversions -------------------------------------------------------------------------------

int zkString::ToBstr(BSTR* b) const {
  if (b == nullptr) return 0;
  SysFreeString(*b);
  *b = SysAllocStringByteLen(buf_, static_cast<uint32_t>(len_));
  return *b != nullptr ? 1 : 0;
}

int zkString::ToSa(SAFEARRAY** a, int separator) const {
  return writeText(buf_, len_, a, separator);
}

int zkString::CharToSa(const char* t, SAFEARRAY** a, int separator) {
  return writeText(t, textLength(t), a, separator);
}

int zkString::BstrToSa(BSTR* b, SAFEARRAY** a, int separator) {
  BSTR text = b != nullptr ? *b : nullptr;
  return writeText(text, bstrTextLength(text), a, separator);
}

int zkString::SaToBstr(BSTR* b, SAFEARRAY** a) {
  if (a == nullptr || *a == nullptr || b == nullptr) return 0;
  BYTE* data = nullptr;
  SafeArray::Access(a, &data);
  size_t n = grundel::textArrayLength(*a, data);
  SysFreeString(*b);
  *b = SysAllocStringByteLen(reinterpret_cast<const char*>(data), static_cast<uint32_t>(n));
  SafeArray::UnAccess(*a);
  return 1;
}
