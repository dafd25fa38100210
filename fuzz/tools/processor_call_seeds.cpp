// Makes the seed corpus of processor_call from the calls the processor libraries' tests make:
//
//   NORVALIS_RECORD_CALLS=/tmp/calls ctest --test-dir build -R <the processor tests>
//   build/fuzz/processor_call_seeds /tmp/calls fuzz/corpus/processor_call
//
// Every recorded call becomes an input (processor_call_input.h). Per processor it keeps the
// smallest inputs of up to kSucceeded parameter sets whose call succeeded and of up to kFailed
// whose call failed, so that the corpus stays small and still holds each processor's working and
// refused cases; a processor that no test calls gets the two-byte input of its defaults. The
// corpus folder is emptied first. Files are named <library>_<export>_<n>.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "processor_call_input.h"

namespace {

namespace fs = std::filesystem;
namespace kt = korvund::testing;
namespace pc = fuzz::processor_call;

constexpr size_t kSucceeded = 2;
constexpr size_t kFailed = 1;

struct Candidate {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> paramKey;  // the input of the same parameters with default pins
  bool succeeded;
};

class Words {
 public:
  explicit Words(const std::string& line) : in_(line) {}
  std::string word() {
    std::string w;
    if (!(in_ >> w)) throw std::runtime_error("the line ends early");
    return w;
  }
  double number() {
    const std::string w = word();
    double v = 0;
    const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size()) throw std::runtime_error("not a number: " + w);
    return v;
  }
  size_t count() { return static_cast<size_t>(number()); }

 private:
  std::istringstream in_;
};

struct Recorded {
  std::string library, function;
  bool succeeded = false;
  std::vector<kt::Param> params;
  std::vector<kt::InputPin> inputs;
  std::vector<kt::OutputPin> outputs;
};

Recorded parse(const std::string& line) {
  Words w(line);
  Recorded r;
  r.library = w.word();
  r.function = w.word();
  r.succeeded = w.number() != 0;
  for (size_t n = w.count(), i = 0; i < n; ++i) {
    const auto type = static_cast<zkType>(w.number());
    if (type == zkSTRING) {
      w.word();
      r.params.push_back(kt::par(""));
    } else {
      r.params.push_back(kt::par(type, w.number()));
    }
  }
  for (size_t n = w.count(), i = 0; i < n; ++i) {
    const auto type = static_cast<zkType>(w.number());
    const bool connected = w.number() != 0;
    std::vector<kt::Matrix> matrices;
    for (size_t m = w.count(), k = 0; k < m; ++k) {
      const auto x = static_cast<int32_t>(w.number()), y = static_cast<int32_t>(w.number());
      const auto planes = static_cast<int32_t>(w.number());
      std::vector<double> values(static_cast<size_t>(x) * y * planes);
      for (double& v : values) v = w.number();
      matrices.push_back(kt::matrix(type, x, y, std::move(values), planes));
    }
    kt::InputPin pin = connected ? kt::in(type, std::move(matrices)) : kt::unconnectedIn(type);
    r.inputs.push_back(std::move(pin));
  }
  for (size_t n = w.count(), i = 0; i < n; ++i) {
    const auto type = static_cast<zkType>(w.number());
    r.outputs.push_back(w.number() != 0 ? kt::out(type) : kt::unconnectedOut(type));
  }
  return r;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: processor_call_seeds <recorded calls folder> <corpus folder>\n");
    return 2;
  }
  std::vector<pc::Library>& libs = pc::libraries();
  std::map<std::string, size_t> libraryIndex;
  for (size_t i = 0; i < libs.size(); ++i) libraryIndex[fs::path(libs[i].path).filename().string()] = i;

  std::map<std::pair<size_t, size_t>, std::vector<Candidate>> candidates;
  size_t lines = 0, skipped = 0;
  for (const auto& entry : fs::directory_iterator(argv[1])) {
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      ++lines;
      try {
        const Recorded r = parse(line);
        const auto lib = libraryIndex.find(r.library);
        if (lib == libraryIndex.end()) throw std::runtime_error("no processor library " + r.library);
        const kt::HostRecords& records = *libs[lib->second].records;
        size_t proc = records.size();
        for (size_t p = 0; p < records.size(); ++p)
          if (kt::bstrText(records[p].Function) == r.function) {
            proc = p;
            break;
          }
        if (proc == records.size()) throw std::runtime_error("no processor " + r.function);
        Candidate c{pc::encode(lib->second, proc, r.params, r.inputs, r.outputs),
                    pc::encode(lib->second, proc, r.params, {}, {}), r.succeeded};
        candidates[{lib->second, proc}].push_back(std::move(c));
      } catch (const std::exception& e) {
        ++skipped;
        std::fprintf(stderr, "processor_call_seeds: a line passed over (%s)\n", e.what());
      }
    }
  }

  const fs::path out = argv[2];
  fs::create_directories(out);
  for (const auto& entry : fs::directory_iterator(out)) fs::remove(entry.path());
  size_t written = 0;
  for (size_t l = 0; l < libs.size(); ++l) {
    const std::string stem = lower(fs::path(libs[l].path).stem().string());
    for (size_t p = 0; p < libs[l].records->size(); ++p) {
      const std::string function = kt::bstrText((*libs[l].records)[p].Function);
      std::vector<Candidate>& all = candidates[{l, p}];
      std::stable_sort(all.begin(), all.end(),
                       [](const Candidate& a, const Candidate& b) { return a.bytes.size() < b.bytes.size(); });
      std::vector<const std::vector<uint8_t>*> chosen;
      for (const bool succeeded : {true, false}) {
        std::set<std::vector<uint8_t>> keys;
        for (const Candidate& c : all) {
          if (c.succeeded != succeeded || keys.size() == (succeeded ? kSucceeded : kFailed)) continue;
          if (keys.insert(c.paramKey).second) chosen.push_back(&c.bytes);
        }
      }
      const std::vector<uint8_t> defaults{static_cast<uint8_t>(l), static_cast<uint8_t>(p)};
      if (chosen.empty()) chosen.push_back(&defaults);
      for (size_t k = 0; k < chosen.size(); ++k) {
        std::ofstream f(out / (stem + "_" + lower(function) + "_" + std::to_string(k)), std::ios::binary);
        f.write(reinterpret_cast<const char*>(chosen[k]->data()), static_cast<std::streamsize>(chosen[k]->size()));
        ++written;
      }
    }
  }
  std::printf("processor_call_seeds: %zu calls read (%zu passed over), %zu inputs written\n", lines,
              skipped, written);
  return 0;
}
