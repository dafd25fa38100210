#pragma once
// zkApi: reads values of an ini file through the private-profile functions (platform/profile.h:
// sections and keys without regard to case, values trimmed and unquoted, Windows-1252 on disk).
//
// The member reads put their value into the object's one 255-byte buffer and return it: every
// read overwrites the value of the previous one, and values longer than 254 characters are cut.
// Before a file is set (default constructor, no Init yet) they return the empty text or 0.
// A key or default given as a number stands for its decimal text (3 -> "3", -7 -> "-7").
// The integer reads convert the value as a decimal integer (leading white space, optional sign,
// digits up to the first other character; 0 when there is none).
// A missing file, section or key gives the default, or the empty text.
#include "Grundel.h"

class GRUNDEL_API zkApi {
 public:
  static constexpr unsigned int kBufferSize = 255;

  zkApi();
  explicit zkApi(const char* file);
  ~zkApi();
  zkApi(const zkApi&) = delete;
  zkApi& operator=(const zkApi&) = delete;

  // Keeps a copy of the file name and makes a new value buffer.
  void Init(const char* file);

  const char* GetPPs(const char* section, const char* key);
  const char* GetPPs2(const char* section, const char* key, const char* def);
  const char* GetPPs(const char* section, LONG key);
  const char* GetPPs2(const char* section, LONG key, const char* def);
  const char* GetPPs2(const char* section, LONG key, LONG def);
  LONG GetPPl(const char* section, const char* key);
  LONG GetPPl2(const char* section, const char* key, const char* def);
  LONG GetPPl(const char* section, LONG key);
  LONG GetPPl2(const char* section, LONG key, const char* def);

  // Read into the caller's buffer, which must hold kBufferSize bytes; return the number of
  // characters copied (0 for a null buffer).
  static LONG GetPPs(const char* section, const char* key, char* buffer, const char* file);
  static LONG GetPPs2(const char* section, const char* key, const char* def, char* buffer,
                      const char* file);

 private:
  char* file_ = nullptr;
  char* buffer_ = nullptr;
};
