#pragma once
// zkProcDLLs: the library files of the processor folder with the modification time each had at
// the last rebuild of the database, kept in the text file ProcMain.npd.
//
// ProcMain.npd: Windows-1252 text, CR LF, one line per library in entry order:
//   <DLLName>, <year>|<month>|<day>|<hour>|<minute>|<second>, <1 or 0>, <describer>
// for example "Fundor.so, 2001|7|23|14|5|0, 1, 3". The third field says whether the library
// exports the description entry zkGetInfos_Dll; a list may hold -1 for true. The fourth is the
// version of the describer that built the database with this list (kDescriberVersion); readers
// that know three fields pass over it, and a line without it was written by a describer of
// version 1.
//
// At each load the database clears the list, reads the file (LoadFile), scans the folder
// (FindItems) and asks Changed; only after a rebuild does it write the file (WriteFile).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "procdb/describe_failure.h"
#include "procdb/keyed_list.h"

namespace procdb {

class KernelPort;

// The version of the describer, the rebuild of the database from the libraries, that
// WriteFile marks the list with. Version 1 (lists without the mark) let a library's processor
// replace another library's processor of the same identifier, so its database lacks one of
// them; version 2 keeps both (zkProcessors::AddFromDLL). Version 2 asked the libraries in the
// program's own process and listed one that ended a start there as no processor library, so
// that it was passed over until it changed; version 3 describes them in child processes and lists
// none that failed. A library listed by an older describer counts as changed, so that the
// database is built anew once.
inline constexpr int32_t kDescriberVersion = 3;

struct zkProcDLL {
  std::string DLLName;        // file name without folder; the key
  double LastChanged = 0;     // modification date (days since 30 Dec 1899, local time)
  bool Changed = false;       // the scan found the file new or with another time
  bool IsProcessorDLL = false;
  bool Removed = false;       // listed in the file, not found by the scan
  int32_t DescribedBy = kDescriberVersion;  // the describer version its line carries
  std::string FullPath;       // folder and name as found by the scan; empty when not found
  // Why the file, probed by the scan, does not load as a library at all (the kernel port's
  // words); empty when it loads or was not probed.
  std::string LoadFailure;
  // Passed over by this load because it could not be described (it ended the process that
  // described it, or did not answer), or because it failed so at an earlier start and has not
  // changed since: left out of the list written.
  bool PassedOver = false;
  // What it did when it failed to be described, by this load or (FailedEarlier) an earlier one.
  std::optional<DescribeFailure> Failed;
  bool FailedEarlier = false;
};

// A file found by the scan whose name the list cannot keep: passed over, never described.
struct zkRefusedName {
  std::string FullPath;  // folder and name, the name's bytes as the folder gives them
  std::string Why;       // why the name cannot be kept, as the start-up box says it
  bool NamedEarlier = false;  // an earlier start named it (it has not changed since)
};

// Why the list cannot keep `name` (it is no text, holds a character Windows-1252 lacks, or holds
// what separates its fields, lines or folders), or empty when it can.
std::string NameRefusal(std::string_view name);

class zkProcDLLs {
 public:
  // The kernel port probes new and changed libraries; not owned.
  explicit zkProcDLLs(KernelPort* port = nullptr) : port_(port) {}
  void SetKernelPort(KernelPort* port) { port_ = port; }

  // File extensions (without the dot) that FindItems looks for, compared without regard to case.
  void AddExtension(const std::string& extension) { extensions_.push_back(extension); }
  const std::string& UpdateFie() const { return updateFie_; }
  void SetUpdateFie(const std::string& path) { updateFie_ = path; }

  // Reads the list file into entries, each marked Removed until the scan finds its file. Blank
  // lines are skipped; a date field without exactly six parts gives 1 January 1990 01:01:01, so
  // the library counts as changed; a line without the describer field was written by version
  // 1. A line with fewer than three fields, a name listed twice or a field that is no number
  // raises kErrDamagedLibraryList. No file: nothing happens.
  void LoadFile();
  // Looks for the files "*.<extension>" of each registered extension in the folder itself (no
  // subfolders; hidden files and folders left out), in the folder listing's order. A new file,
  // one whose modification time differs to the second from its entry, or one listed by a
  // describer older than kDescriberVersion, is marked Changed, takes the file's time and is
  // probed for zkGetInfos_Dll by its full path once every file is found (the port is told them
  // all first, KernelPort::aboutToAsk); a probed file that does not load as a library at all
  // keeps the reason in LoadFailure. A file whose name the list cannot keep (NameRefusal) is no
  // entry and is not probed: it is in Refused(). A file `remembered` knows for a failure (it
  // failed at an earlier start and has not changed) is not probed either: its entry is
  // PassedOver with the failure in Failed, and it is no change.
  void FindItems(const std::string& folder);
  // What an earlier start recorded for the library at a full path, for FindItems.
  void SetRemembered(std::function<std::optional<DescribeFailure>(const std::string& fullPath)> remembered) {
    remembered_ = std::move(remembered);
  }
  const std::vector<zkRefusedName>& Refused() const { return refused_; }
  // Writes the list file anew, marked with kDescriberVersion (the list is written after the
  // database was built from its libraries), leaving out every Removed entry; the new list replaces the old
  // file whole once it is complete. Raises procdb::FileWriteError (75) when the file cannot be
  // written, and the old file stays as it was. An empty UpdateFie writes nothing. An entry
  // PassedOver is left out too.
  void WriteFile() const;

  // A new entry with that name; a name already present raises error 457.
  std::shared_ptr<zkProcDLL> Add(const std::string& name);
  // True when an entry's name equals the name without regard to case.
  bool Exsits(std::string_view name) const;
  const std::shared_ptr<zkProcDLL>& Item(int32_t position) const { return items_.Item(position); }
  const std::shared_ptr<zkProcDLL>& Item(std::string_view name) const { return items_.Item(name); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view name) { items_.Remove(name); }
  void Clear() {
    items_.Clear();
    refused_.clear();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // True when an entry is Changed or Removed; otherwise the stored flag.
  bool Changed() const;
  void SetChanged(bool changed) { changed_ = changed; }

 private:
  // The entry of a file found; it when the file is changed (to be probed), else null.
  std::shared_ptr<zkProcDLL> itemFound(const std::string& folder, const std::string& name);

  KeyedList<zkProcDLL, &zkProcDLL::DLLName> items_{"zkProcDLLs"};
  std::vector<std::string> extensions_;
  std::string updateFie_;
  bool changed_ = false;
  KernelPort* port_ = nullptr;
  std::function<std::optional<DescribeFailure>(const std::string&)> remembered_;
  std::vector<zkRefusedName> refused_;
};

}  // namespace procdb
