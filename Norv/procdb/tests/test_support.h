#pragma once
// Shared helpers of the processor database tests: a temporary folder, file bytes, a byte
// builder for hand-made fixtures and a compact text form of a description for comparisons.
#include "norvalis/testing/errors.h"
#include "norvalis/testing/files.h"
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation_error.h"
#include "procdb/convert.h"
#include "procdb/database.h"
#include "procdb/descriptions.h"

namespace procdb::test {

using norvalis::testing::readFile;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;

// The database of a start: ProcMain.npd and ProcMain.npi in `folder`, the libraries in `libraries`,
// loaded.
inline std::unique_ptr<zkProcDataBase> loadDatabase(KernelPort& port, const std::string& folder,
                                                    const std::string& libraries) {
  auto db = std::make_unique<zkProcDataBase>(port);
  db->UpdateFie = folder + "/ProcMain.npd";
  db->DataBaseFile = folder + "/ProcMain.npi";
  db->DLLPath = libraries;
  db->LoadProcessors();
  return db;
}

// What a load passed over, each as "<error number> <text>", in order.
inline std::vector<std::string> passedOverTexts(const zkProcDataBase& db) {
  std::vector<std::string> texts;
  for (const std::exception_ptr& failure : db.PassedOver()) {
    try {
      std::rethrow_exception(failure);
    } catch (const plat::AutomationError& e) {
      texts.push_back(std::to_string(e.number()) + " " + e.description());
    }
  }
  return texts;
}

// Sets a file's modification time to a local date and time.
inline void setModified(const std::string& path, int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900, tm.tm_mon = mo - 1, tm.tm_mday = d;
  tm.tm_hour = h, tm.tm_min = mi, tm.tm_sec = s, tm.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
  ::utimes(path.c_str(), times);
}

// Little-endian bytes for hand-made file fixtures.
class Bytes {
 public:
  Bytes& raw(std::string_view s) { data_.append(s); return *this; }
  Bytes& i16(int16_t v) { return put(v); }
  Bytes& i32(int32_t v) { return put(v); }
  Bytes& f64(double v) { return put(v); }
  Bytes& str(std::string_view s) { i32(static_cast<int32_t>(s.size())); return raw(s); }
  Bytes& padded(std::string_view s, size_t width) {
    std::string t(s);
    t.resize(width, ' ');
    return raw(t);
  }
  const std::string& data() const { return data_; }
  size_t size() const { return data_.size(); }

 private:
  template <class T>
  Bytes& put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    data_.append(b, sizeof(T));
    return *this;
  }
  std::string data_;
};

inline std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

inline std::string describeValue(const Variant& v) {
  return std::to_string(v.vt()) + ":" + variantToText(v);
}

// Every field a description carries, in one line per part, for whole-description comparisons.
inline std::string describe(const zkProcessor& p) {
  std::string s = p.FunID + "|" + p.Caption + "|" + p.Toolbox + "|" + describeValue(p.LastUpdated) +
                  "|fn:" + p.Funktion()->DllType + "," + p.Funktion()->DLLName + "," +
                  p.Funktion()->FKTname + "|dlg:" + p.Config()->DllType + "," +
                  p.Config()->DLLName + "," + p.Config()->FKTname + "," + p.Config()->Caption +
                  "|locked:" + std::to_string(p.Locked) + "|inDll:" + std::to_string(p.FunctionInDLL) +
                  "|out:" + std::to_string(p.OutPutType) + "\n";
  for (const auto* field : {&p.Param, &p.DefaultParam}) {
    s += "field:";
    for (const Variant& v : *field) s += " " + describeValue(v);
    s += "\n";
  }
  for (const auto& par : *p.Parameter())
    s += "par:" + par->ParName + "," + std::to_string(par->DataType) + "," +
         describeValue(par->DefaultValue) + "," + describeValue(par->Value) + "\n";
  for (const auto* pins : {p.PinIn().get(), p.PinOut().get()}) {
    s += "pins:";
    for (const auto& pin : *pins)
      s += " " + pin->TipText + "," + std::to_string(pin->DataType) + "," +
           std::to_string(pin->DefaultType) + "," + std::to_string(pin->Required);
    s += "\n";
  }
  return s;
}

using norvalis::testing::errorOf;

}  // namespace procdb::test
