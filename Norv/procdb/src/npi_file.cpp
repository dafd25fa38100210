// ProcMain.npi, the binary processor database of versions 2.0, 2.1 and 2.2.
//
// Layout: the 48-byte header ("Norvalis", "zkf", 501, total length, 2, minor, 0, 0); the count N;
// N table entries of 40 bytes (36 identifier bytes, 1-based position of the record); the N
// records in table order; the end marker 2147483647. The record's field order is written down
// once, in the transfer functions, and serves both the reader and the writer.
#include <limits>

#include "catalogue_io.h"
#include "platform/codepage.h"
#include "procdb/bin_file.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace procdb::detail {

namespace {

constexpr const char* kSource = "zkProcessors";
constexpr int32_t kFormat = 501;
constexpr int32_t kEndMarker = std::numeric_limits<int32_t>::max();
constexpr int32_t kEntrySize = 40;
constexpr int32_t kPinMinBytes = 4 + 4 + 2 + 4;        // two Longs, a Bool, an empty Str
constexpr int32_t kParameterMinBytes = 4 + 4 + 2 + 2;  // empty Str, a Long, two empty Vars

[[noreturn]] void damaged(const std::string& what) {
  raiseError(kErrDamagedDataBase, kSource, what);
}

struct RecordWriter {
  static constexpr bool kReading = false;
  zkBinFile& f;
  void str(std::string& s) { f.PutStr(s); }
  void var(Variant& v) { f.PutVar(v); }
  void flag(int16_t& b) { f.PutBool(b); }
  void lng(int32_t& v) { f.PutLng(v); }
  void field(VariantArray& a) { f.PutVarField(a); }
  int32_t count(int32_t n, int32_t /*minBytesEach*/) {
    f.PutLng(n);
    return n;
  }
};

struct RecordReader {
  static constexpr bool kReading = true;
  zkBinFile& f;
  void str(std::string& s) { s = f.GetStr(); }
  void var(Variant& v) { v = f.GetVar(); }
  void flag(int16_t& b) { b = f.GetBool(); }
  void lng(int32_t& v) { v = f.GetLng(); }
  void field(VariantArray& a) { a = f.GetVarField(); }
  // A count is checked against the bytes left before any element is made.
  int32_t count(int32_t, int32_t minBytesEach) {
    const int32_t n = f.GetLng();
    const int64_t left = f.Length() - (f.Position() - 1);
    if (n < 0 || int64_t{n} * minBytesEach > left)
      damaged(Text(kTxtNegativeLength, {std::to_string(n), f.FileName()}));
    return n;
  }
};

template <class IO>
void transferPins(IO& io, zkProcessor& p, zkPins& pins) {
  const int32_t n = io.count(pins.Count(), kPinMinBytes);
  if constexpr (IO::kReading) {
    pins.Parent = p.weak_from_this();
    pins.Clear();
  }
  for (int32_t k = 1; k <= n; ++k) {
    const auto pin = IO::kReading ? pins.Add() : pins.Item(k);
    io.lng(pin->DataType);
    io.lng(pin->DefaultType);
    io.flag(pin->Required);
    io.str(pin->TipText);
  }
}

template <class IO>
void transferParameters(IO& io, zkParameters& params) {
  const int32_t n = io.count(params.Count(), kParameterMinBytes);
  for (int32_t k = 1; k <= n; ++k) {
    if constexpr (IO::kReading) {
      std::string name;
      int32_t type = 0;
      Variant defaultValue, value;
      io.str(name);
      io.lng(type);
      io.var(defaultValue);
      io.var(value);
      params.Add(name, type, defaultValue)->Value = value;
    } else {
      const auto& param = params.Item(k);
      io.str(param->ParName);
      io.lng(param->DataType);
      io.var(param->DefaultValue);
      io.var(param->Value);
    }
  }
}

// A record in the field order of version 2.<Minor>, in its three parts: the header that a
// partial read always passes, the compute function, and the details.
template <class IO>
void transferHeader(IO& io, std::string& toolbox, std::string& caption, Variant& lastUpdated) {
  io.str(toolbox);
  io.str(caption);
  io.var(lastUpdated);
}

template <class IO>
void transferFunction(IO& io, zkFunction& fn) {
  io.str(fn.FKTname);
  io.str(fn.DLLName);
  io.str(fn.DllType);
}

template <int32_t Minor, class IO>
void transferDetails(IO& io, zkProcessor& p) {
  zkConfig& cfg = *p.Config();
  io.str(cfg.Caption);
  io.str(cfg.FKTname);
  io.str(cfg.DLLName);
  io.str(cfg.DllType);
  io.flag(p.Locked);
  if constexpr (Minor >= 2) {
    io.lng(p.OutPutType);
    io.flag(p.FunctionInDLL);
    io.field(p.Param);
    io.field(p.DefaultParam);
    transferParameters(io, *p.Parameter());
  } else {
    io.field(p.Param);
    io.field(p.DefaultParam);
    io.lng(p.OutPutType);
    if constexpr (Minor == 1) io.flag(p.FunctionInDLL);
  }
  transferPins(io, p, *p.PinIn());
  transferPins(io, p, *p.PinOut());
}

template <int32_t Minor>
void writeRecord(RecordWriter& io, zkProcessor& p) {
  transferHeader(io, p.Toolbox, p.Caption, p.LastUpdated);
  transferFunction(io, *p.Funktion());
  transferDetails<Minor>(io, p);
}

std::string identifierBytes(const std::string& funId) {
  std::string bytes = plat::encodeCp1252(funId).bytes;  // held: writeBin checked every identifier
  bytes.resize(kFunIdLength, ' ');
  return bytes;
}

void writeTable(zkBinFile& f, const zkProcessors& catalogue, const std::vector<int32_t>& offsets) {
  size_t i = 0;
  for (const auto& p : catalogue) {
    const std::string id = identifierBytes(p->FunID);
    f.PutBytes(id.data(), id.size());
    f.PutLng(offsets.empty() ? 0 : offsets[i++]);
  }
}

template <int32_t Minor>
void readRecord(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction) {
  RecordReader io{f};
  f.SetPosition(p.FileOffset);
  std::string toolbox, caption;
  Variant lastUpdated;
  transferHeader(io, toolbox, caption, lastUpdated);
  if (!p.FunctionLoaded() && !p.DetailsLoaded()) {
    p.Toolbox = std::move(toolbox);
    p.Caption = std::move(caption);
    p.LastUpdated = std::move(lastUpdated);
  }
  // Each flag is set before its part is read, so the getters called here read nothing more.
  if (!headerOnly || withFunction) {
    p.SetFunctionLoaded(true);
    transferFunction(io, *p.Funktion());
  }
  if (!headerOnly) {
    p.SetDetailsLoaded(true);
    transferDetails<Minor>(io, p);
  }
}

}  // namespace

void ReadRecord20(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction) {
  readRecord<0>(f, p, headerOnly, withFunction);
}
void ReadRecord21(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction) {
  readRecord<1>(f, p, headerOnly, withFunction);
}
void ReadRecord22(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction) {
  readRecord<2>(f, p, headerOnly, withFunction);
}

ProcessorList ReadBinDataBase(zkBinFile& f, const std::string& path) {
  f.SetFileName(path);
  const zkFileHeader header = zkFileHeader::Read(f);
  if (header.Length != f.Length())
    damaged(Text(kTxtNegativeLength, {std::to_string(header.Length), path}));
  auto* readRecord = header.Minor == 0   ? ReadRecord20
                     : header.Minor == 1 ? ReadRecord21
                                         : ReadRecord22;
  RecordReader reader{f};
  const int32_t n = reader.count(0, kEntrySize);

  std::vector<std::pair<std::string, int32_t>> table;
  table.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    char id[kFunIdLength];
    f.GetBytes(id, sizeof id);
    const int32_t position = f.GetLng();
    if (position < 1 || position > f.Length())
      damaged(Text(kTxtNoSuchPosition, {std::to_string(position), std::to_string(f.Length())}));
    table.emplace_back(plat::cp1252ToUtf8(std::string_view(id, sizeof id)), position);
  }

  ProcessorList read;
  read.reserve(table.size());
  for (const auto& [id, position] : table) {
    auto p = std::make_shared<zkProcessor>();
    p->FunID = id;
    p->FileOffset = position;
    readRecord(f, *p, false, false);
    read.push_back(std::move(p));
  }
  return read;
}

namespace {

template <int32_t Minor>
void writeBin(const zkProcessors& catalogue, zkBinFile& f) {
  zkFileHeader header;
  header.Tag = "Norvalis";
  header.FileType = "zkf";
  header.Format = kFormat;
  header.Major = 2;
  header.Minor = Minor;
  header.Write(f);
  f.PutLng(catalogue.Count());
  const int32_t tablePosition = f.Position();
  writeTable(f, catalogue, {});

  std::vector<int32_t> offsets;
  offsets.reserve(static_cast<size_t>(catalogue.Count()));
  RecordWriter writer{f};
  for (const auto& p : catalogue) {
    offsets.push_back(f.Position());
    writeRecord<Minor>(writer, *p);
  }
  f.PutLng(kEndMarker);

  header.Length = f.Position() - 1;
  f.SetPosition(1);
  header.Write(f);
  f.SetPosition(tablePosition);
  writeTable(f, catalogue, offsets);
}

template <int32_t Minor>
void writeBin(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind) {
  if (path.empty()) return;
  // An identifier the code page cannot hold would be found under another: the file is refused
  // naming it, before it is touched, as a write that failed.
  for (const auto& p : catalogue)
    if (const plat::Cp1252Encoding id = plat::encodeCp1252(p->FunID); !id.ok())
      throw FileWriteError(kSource, path, plat::cp1252RefusalText(p->FunID, id));
  ReplaceWithBinFile(path, kSource, [&](zkBinFile& f) { writeBin<Minor>(catalogue, f); }, kind);
}

}  // namespace

void WriteBin20(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind) {
  writeBin<0>(catalogue, path, kind);
}
void WriteBin21(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind) {
  writeBin<1>(catalogue, path, kind);
}
void WriteBin22(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind) {
  writeBin<2>(catalogue, path, kind);
}

}  // namespace procdb::detail
