#include "procdb/library_answers.h"

#include <charconv>
#include <limits>

#include "procdb/convert.h"

namespace procdb {

namespace {

// The writer and the reader walk the fields through one description (`walk` below), so that
// what one writes the other reads in the same order.
class Writer {
 public:
  bool number(int32_t& v) { return put(v); }
  bool flag(bool& v) {
    int32_t n = v ? 1 : 0;
    return put(n);
  }
  bool text(std::string& s) {
    put(static_cast<uint64_t>(s.size()), ':');
    out_ += s;
    return true;
  }
  template <class T, class Walk>
  bool list(std::vector<T>& items, Walk walk) {
    put(static_cast<uint64_t>(items.size()));
    for (T& item : items)
      if (!walk(*this, item)) return false;
    return true;
  }
  template <class T, class Walk>
  bool optional(std::optional<T>& value, Walk walk) {
    bool there = value.has_value();
    flag(there);
    return !there || walk(*this, *value);
  }
  std::string take() { return std::move(out_); }

 private:
  template <class Number>
  bool put(Number v, char end = ';') {
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    out_ += end;
    return true;
  }
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool number(int32_t& v) { return take(v, ';'); }
  bool flag(bool& v) {
    int32_t n = 0;
    if (!take(n, ';') || (n != 0 && n != 1)) return false;
    v = n == 1;
    return true;
  }
  bool text(std::string& s) {
    uint64_t length = 0;
    if (!take(length, ':') || length > in_.size()) return false;
    s.assign(in_.substr(0, length));
    in_.remove_prefix(length);
    return true;
  }
  template <class T, class Walk>
  bool list(std::vector<T>& items, Walk walk) {
    uint64_t count = 0;
    // Every element takes at least one byte: a count beyond the bytes left announces more than
    // the payload holds, and nothing is made for it.
    if (!take(count, ';') || count > in_.size()) return false;
    items.clear();
    for (uint64_t i = 0; i < count; ++i)
      if (!walk(*this, items.emplace_back())) return false;
    return true;
  }
  template <class T, class Walk>
  bool optional(std::optional<T>& value, Walk walk) {
    bool there = false;
    if (!flag(there)) return false;
    if (!there) {
      value.reset();
      return true;
    }
    return walk(*this, value.emplace());
  }
  bool atEnd() const { return in_.empty(); }

 private:
  // A number of digits (with a sign for a signed type) ending in `end`.
  template <class Number>
  bool take(Number& v, char end) {
    const size_t at = in_.find(end);
    if (at == std::string_view::npos || at == 0) return false;
    if (in_[0] == '+') return false;
    const auto [stop, failed] = std::from_chars(in_.data(), in_.data() + at, v);
    if (failed != std::errc() || stop != in_.data() + at) return false;
    in_.remove_prefix(at + 1);
    return true;
  }
  std::string_view in_;
};

template <class Ar>
bool walkInfo(Ar& ar, InfoPairHost& i) {
  return ar.text(i.Key) && ar.text(i.Value);
}

template <class Ar>
bool walkPin(Ar& ar, PinRecordHost& p) {
  return ar.text(p.Name) && ar.number(p.Required) && ar.number(p.DataType) && ar.number(p.DefaultType) &&
         ar.number(p.Reserved);
}

template <class Ar>
bool walkParam(Ar& ar, ParamRecordHost& p) {
  return ar.text(p.Name) && ar.number(p.Type) && ar.text(p.DefaultValue);
}

template <class Ar>
bool walkLibrary(Ar& ar, LibraryRecordHost& l) {
  return ar.number(l.InterfaceLevel) && ar.text(l.LibraryName) && ar.number(l.Reserved) &&
         ar.list(l.Infos, walkInfo<Ar>);
}

template <class Ar>
bool walkProcessor(Ar& ar, ProcessorRecordHost& p) {
  return ar.text(p.ComputeExport) && ar.text(p.Caption) && ar.text(p.FunctionId) && ar.text(p.CategoryPath) &&
         ar.number(p.OutPutType) && ar.text(p.DialogDllType) && ar.text(p.DialogLibrary) &&
         ar.text(p.DialogFunction) && ar.text(p.DialogCaption) && ar.list(p.Params, walkParam<Ar>) &&
         ar.list(p.PinsIn, walkPin<Ar>) && ar.list(p.PinsOut, walkPin<Ar>) && ar.list(p.Infos, walkInfo<Ar>);
}

template <class Ar>
bool walkExport(Ar& ar, std::pair<std::string, bool>& e) {
  return ar.text(e.first) && ar.flag(e.second);
}

template <class Ar>
bool walkProcessors(Ar& ar, std::vector<ProcessorRecordHost>& records) {
  return ar.list(records, walkProcessor<Ar>);
}

template <class Ar>
bool walkHello(Ar& ar, DescriberHello& h) {
  return ar.text(h.Program) && ar.number(h.Version);
}

template <class Ar>
bool walk(Ar& ar, LibraryAnswers& a) {
  return ar.text(a.Path) && ar.flag(a.IsProcessorLibrary) && ar.text(a.LoadFailure) &&
         ar.optional(a.Library, walkLibrary<Ar>) && ar.optional(a.Processors, walkProcessors<Ar>) &&
         ar.list(a.Exports, walkExport<Ar>);
}

}  // namespace

LibraryAnswers AskLibrary(KernelPort& port, const std::string& path) {
  LibraryAnswers answers;
  answers.Path = path;
  answers.IsProcessorLibrary = port.checkLibFn(path, kLibraryInfoExport);
  if (!answers.IsProcessorLibrary) {
    answers.LoadFailure = port.loadFailure(path);
    return answers;
  }
  answers.Library = port.getInfosDll(path);
  if (!answers.Library) return answers;
  answers.Processors = port.getInfosProcs(path);
  if (!answers.Processors) return answers;
  for (const ProcessorRecordHost& record : *answers.Processors) {
    std::string name = trimBlanks(record.ComputeExport);
    bool known = false;
    for (const auto& [asked, there] : answers.Exports) known = known || asked == name;
    if (known) continue;
    const bool there = port.checkLibFn(path, name);
    answers.Exports.emplace_back(std::move(name), there);
  }
  return answers;
}

namespace {

template <class Value, class Walk>
std::string frame(const Value& value, Walk walk) {
  Writer writer;
  walk(writer, const_cast<Value&>(value));  // the writer only reads the fields
  const std::string payload = writer.take();
  return std::to_string(payload.size()) + "\n" + payload;
}

template <class Value, class Walk>
std::optional<Value> parse(std::string_view payload, Walk walk) {
  Reader reader(payload);
  Value value;
  if (!walk(reader, value) || !reader.atEnd()) return std::nullopt;
  return value;
}

}  // namespace

std::string FrameAnswers(const LibraryAnswers& answers) { return frame(answers, walk<Writer>); }

std::optional<LibraryAnswers> ParseAnswers(std::string_view payload) {
  return parse<LibraryAnswers>(payload, walk<Reader>);
}

std::string FrameHello(const DescriberHello& hello) { return frame(hello, walkHello<Writer>); }

std::optional<DescriberHello> ParseHello(std::string_view payload) {
  return parse<DescriberHello>(payload, walkHello<Reader>);
}

FrameTake TakeFrame(std::string& bytes, std::string& payload) {
  // No length of a frame is longer than this; more bytes without a line feed begin none.
  constexpr size_t kLongestLength = 20;
  const size_t line = bytes.find('\n');
  if (line == std::string::npos) return bytes.size() > kLongestLength ? FrameTake::Unreadable : FrameTake::Incomplete;
  uint64_t length = 0;
  const auto [stop, failed] = std::from_chars(bytes.data(), bytes.data() + line, length);
  if (line == 0 || line > kLongestLength || failed != std::errc() || stop != bytes.data() + line ||
      length > kLargestAnswers)
    return FrameTake::Unreadable;
  if (bytes.size() - line - 1 < length) return FrameTake::Incomplete;
  payload = bytes.substr(line + 1, length);
  bytes.erase(0, line + 1 + length);
  return FrameTake::Frame;
}

}  // namespace procdb
