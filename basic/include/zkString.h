#pragma once
// zkString: the heap text of the kernel, geometry and processor libraries.
//
// The text lives in a block of exactly length + 1 bytes (the characters and a NUL) taken with
// malloc/realloc/free in this library; every change of length reallocates it to the new size (a
// text of the same length is written into the block it has). Every empty text shares one static
// block of its own, so empty texts cost no allocation. The block is never null once constructed. Text is UTF-8 in memory; lengths and positions count bytes.
//
// Semantics callers rely on:
// - `==` ignores letter case (ASCII);
// - Replace(f, r) replaces only the FIRST occurrence of f, found ignoring case;
// - Del(t, pos) removes len(t) characters at pos without comparing them with t;
// - positions are 0-based; searches give -1 when nothing is found; an empty search text matches
//   at the position where the search begins.
//
// Out-of-range positions never reach outside the block: a negative position or start counts as
// 0 (Insert, Delete, Del, Mid, the searches); Left/Right/Mid take only what the text holds;
// Insert beyond the end appends; Delete/Del remove nothing when the range runs past the end; an
// index outside the text reads 0, SetAt ignores it, and operator[] hands out a scratch character
// that is not part of the text. Null C texts count as the empty text.
//
// "Text forms" are static members working on a caller's C text; they never touch an object.
//
// Text arrays: a one-dimensional SAFEARRAY of bytes, lower bound 0, holding a text and its NUL as
// the last element. ToSa/CharToSa/BstrToSa create one or extend one in place of its terminator,
// optionally with CR LF between the old and the new text. Their failures (texts of zkKnlEx) are
// "Allokation fehlgeschlagen!" (create, resize or lock), "Bitte überprüfen Sie Ihre Daten!" (bounds
// unreadable, or an array that is not a one-dimensional byte array) and "Deallokation
// fehlgeschlagen!" (unlock); the writers catch them and return 0.
//
// BSTRs here are byte BSTRs (SysAllocStringByteLen) carrying the text's bytes.
#include <string>

#include "Grundel.h"
#include "zkEx.h"

class GRUNDEL_API zkString {
 public:
  zkString();
  zkString(const zkString& s);
  zkString(const char* t);  // NOLINT: implicit, as C texts are passed where strings are expected
  zkString(const std::string& s);  // NOLINT: length from s, embedded NULs kept
  // Room for n characters: length n, terminator at n, the characters not set.
  explicit zkString(const unsigned int& n);
  virtual ~zkString();

  zkString& operator=(const zkString& s);
  zkString& operator=(char c);
  zkString& operator=(const char* t);
  zkString& operator=(const unsigned char* t);
  // UTF-16 text, stored as UTF-8; a lone surrogate becomes '?'.
  zkString& operator=(const char16_t* w);
  // A text array: the empty string for null, else its bytes up to the first NUL (or the end of
  // its data). Locks and unlocks the array; lets "Allokation fehlgeschlagen!" (lock) and
  // "Deallokation fehlgeschlagen!" (unlock) pass as zkKnlEx*.
  zkString& operator=(SAFEARRAY*& a);
  void Set(const char* t);

  // --- appending, inserting, deleting --------------------------------------------------------
  zkString& operator+=(const zkString& s);
  zkString& operator+=(const char* t);
  // One character; the length grows by one even for NUL.
  zkString& operator+=(char c);
  // The decimal text of v, with "-" for negative values.
  zkString& operator+=(LONG v);
  zkString& Append(const char* t);
  // Insert at pos (clamped to 0 ... length). Return the new length.
  int Insert(int pos, char c);
  int Insert(int pos, const char* t);
  int Insert(const char* t, unsigned int pos);
  // Removes len(t) characters at pos (its value as a signed int) without comparing them with t.
  void Del(const char* t, unsigned int pos);
  // Removes count characters at pos; nothing when pos > length - count or count <= 0.
  void Delete(int pos, int count);
  // Removes p from the start when the text begins with it (byte comparison); true when removed.
  bool DelPraefix(const char* p);
  void Empty();
  void free();  // the same as Empty

  // --- extracting ------------------------------------------------------------------------------
  zkString Left(int n) const;
  zkString Right(int n) const;
  zkString Mid(LONG start, LONG count) const;

  // --- searching: 0-based position from the start of the text, -1 when none --------------------
  int InStr(const char* s, int ignoreCase) const;
  int Find(const char* s) const;
  int Find(const char* s, int start) const;  // -1 when start > length
  int Find(char c) const;                    // -1 on the empty string
  int Find(char c, int start) const;         // -1 when start >= length
  static int InStr(const char* t, const char* s, int ignoreCase);
  static int Find(const char* t, const char* s, int start);  // -1 when start > len(t)

  // --- replacing -------------------------------------------------------------------------------
  // Every a becomes b; returns the number of replacements.
  int Replace(char a, char b);
  // The first occurrence of f, found ignoring case, is replaced by r. Returns 0 when f does not
  // occur; when r is null the occurrence is removed and the new length is returned; otherwise the
  // position of the occurrence is returned (so 0 also for a match at the very start).
  int Replace(const char* f, const char* r);
  // The same in the caller's buffer t, in place; never reallocates it. A replacement longer than
  // f needs room in t behind its terminator (the decimal-comma use replaces "," by ".").
  static int Replace(char* t, const char* f, const char* r);
  // Removes count characters at pos of t in place; returns the new length, or the old length
  // when pos > len(t) - count.
  static int Delete(char* t, int pos, int count);

  // --- trimming, case ----------------------------------------------------------------------------
  void TrimLeft();   // blanks only; tabs and line ends stay
  void TrimRight();
  void TrimLeft(char c);
  void TrimRight(char c);
  // Leading or trailing repetitions of the whole text s (nothing for an empty s).
  void TrimLeft(const char* s);
  void TrimRight(const char* s);
  // ASCII case mapping (the C locale); bytes of UTF-8 sequences stay as they are.
  void MakeLower();
  void MakeUpper();
  // True reversal of the bytes.
  void MakeReverse();

  // --- comparison and access ---------------------------------------------------------------------
  // Same length and equal after lower-casing both (ASCII); false for a null s.
  bool operator==(const char* s) const;
  // The same for two strings, so that a == b has one reading, not also the reversed b == a.
  bool operator==(const zkString& s) const { return *this == static_cast<const char*>(s); }
  char& operator[](unsigned int i);
  char& operator[](int i);
  char operator[](int i) const;
  char GetAt(int i) const;
  void SetAt(int i, char c);
  operator char*() { return buf_; }
  operator const char*() const { return buf_; }
  // The text read as a decimal integer: leading white space, optional sign, digits up to the
  // first other character; 0 when there is none; saturates at the 32-bit range.
  explicit operator LONG() const;
  int len() const { return len_; }
  int GetLength() const { return len_; }
  bool IsEmpty() const { return len_ == 0; }
  // Reallocates the block to n + 1 bytes (n < 0 counts as 0), sets the length to n and the NUL
  // at n, and returns the buffer; the caller writes the n characters.
  char* GetBufferSetLength(int n);
  zkString& ReDim(unsigned int n);

  // --- paths -----------------------------------------------------------------------------------
  // Removes the last element of the path and the separator before it ("\" and "/" both count);
  // a root ("/", "\", "C:\") stays. Returns 1 when something was removed.
  int PathRemoveFile();
  // The part of t behind p when t is longer than p and begins with it; else the empty text.
  static std::string DelPraefix(const char* p, const char* t);
  static std::string AddPraefix(const char* p, const char* t);

  // --- conversions -----------------------------------------------------------------------------
  // Frees *b and makes it a byte BSTR of the text's length bytes. Returns 1 (0 for a null b).
  int ToBstr(BSTR* b) const;
  // Writes the text into the text array *a (created when null, else extended). separator != 0
  // puts CR LF before the text. Returns 1, or 0 on failure.
  int ToSa(SAFEARRAY** a, int separator) const;
  static int CharToSa(const char* t, SAFEARRAY** a, int separator);
  // The bytes of *b up to their first NUL (a null BSTR is the empty text).
  static int BstrToSa(BSTR* b, SAFEARRAY** a, int separator);
  // *a null: returns 0 and changes nothing. Otherwise locks *a, frees *b, makes *b a byte BSTR of
  // the array's bytes up to the first NUL, unlocks and returns 1. Lock and unlock failures pass
  // as zkKnlEx* ("Allokation fehlgeschlagen!", "Deallokation fehlgeschlagen!").
  static int SaToBstr(BSTR* b, SAFEARRAY** a);

 private:
  void assign(const char* t, int n);
  void makeEmpty();  // the shared empty block
  void resize(int n);  // block of n + 1 bytes, NUL at n
  void removeRange(int pos, int count);
  void insertAt(int pos, const char* t, int n);

  char* buf_ = nullptr;
  LONG len_ = 0;
};
