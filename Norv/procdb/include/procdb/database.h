#pragma once
// zkProcDataBase: the one processor database of the program. It owns the catalogue, the tool
// boxes and the library list, and at start-up decides whether the catalogue is read from the
// database file (ProcMain.npi) or rebuilt from every processor library of the processor folder.
//
//   zkProcDataBase db(port);
//   db.UpdateFie = programFolder + "/ProcMain.npd";
//   db.DataBaseFile = programFolder + "/ProcMain.npi";
//   db.DLLPath = processorFolder;
//   db.UserFolder = plat::stateFolder();
//   db.SetListener(&splash);
//   db.LoadProcessors();   // then db.Processors and db.ToolBoxes serve the whole program
//
// The catalogue is rebuilt exactly when the setting UpdateDB (application "Norvalis2", section
// "Settings", default true) is on and a library is new, changed, gone or listed by an older
// describer (kDescriberVersion, procdb/proc_dlls.h), or when the database file yields no
// processor (missing, unreadable, damaged or empty). A rebuild writes both files anew, each
// replacing its old file whole once complete: a write that fails leaves that file as it was (the
// library list, written last, then still tells the next start to rebuild). A library that cannot
// be described (a parameter error of its records) contributes no processors, and the others are
// described. Both are passed over so that the load goes on, and kept in PassedOver for the caller
// to say; other errors of the file layer go to the caller. A damaged database file or library
// list is reported to the listener and rebuilt. A file that does not load as a library at all
// (empty, no library, one for another machine, cut short) is passed over too.
//
// With a Describer, the libraries are probed and described in child processes
// (detail::ChildDescriber), the new and changed ones while the folder is scanned and, for a
// rebuild, every one, several children at once (DescribeChildren): a library that ends its child
// (a crash, a signal, an exit of any status), closes its answers' channel, hands back answers
// that do not parse, or does not answer within DescribeLimit twice, is passed over, named with
// what happened, left out of the library list written, and kept with the identity of its file in
// the record of failing libraries beside the list (procdb/failure_record.h). A later load names
// it at once with what it did, asks nothing of it and passes it over until its file changes. A
// file whose name the list cannot keep is named once, passed over and recorded so too; the
// database is written with every other library. A load of an unchanged folder starts no child.
// While children work, the listener is told which library is being described, at least every
// 100 ms, and the program's pending messages are let through each time.
//
// A describer that does not work (it cannot be started, does not say who it is within the limit,
// is of another version, or ends before it is asked) is named once, and no library is blamed for
// it: the database file is read as it is, the processors of the libraries that are there and
// unchanged serve the load, the new and changed ones are passed over, and neither file is
// written.
//
// Where the two files cannot be written (a program installed read-only), the user's own copy in
// UserFolder takes their place: it is read when an earlier start made it and it is newer than
// the database beside the program (so a database that an administrator installs later wins over
// an older copy), and a rebuild writes it there, making the folder; the files beside the program
// are read but never written. A folder that cannot be made is passed over with an error that
// names the folder and the cause, and the catalogue rebuilt serves the start from memory, as when
// a file cannot be written. After LoadProcessors, UpdateFie and DataBaseFile name the files in
// use.
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "procdb/catalogue.h"
#include "procdb/describer.h"
#include "procdb/failure_record.h"
#include "procdb/proc_dlls.h"
#include "procdb/toolboxes.h"

namespace procdb {

class KernelPort;
namespace detail {
class ChildDescriber;
}

// Events of the database. Called on the program's thread, inside LoadProcessors.
class ProcDataBaseListener {
 public:
  virtual ~ProcDataBaseListener() = default;
  // Progress of a rebuild: percent 0 before the first library, i / (n + 1) x 100 (rounded,
  // halves to even) before library i of n with its file name, 100 at the end; loadType is 0.
  virtual void ProgressProcLoad(int32_t percent, const std::string& libraryName,
                                int32_t loadType) {
    (void)percent, (void)libraryName, (void)loadType;
  }
  // A database file or library list could not be used; the text says which and why. The
  // database goes on as if the file were missing.
  virtual void DataBaseDamaged(const std::string& message) { (void)message; }
  // While libraries are described in child processes: the file name of the library being waited
  // for, told before the first child starts and then at least every 100 ms (the program's pending
  // messages are let through after each).
  virtual void DescribingLibrary(const std::string& libraryName) { (void)libraryName; }
};

class zkProcDataBase {
 public:
  // The kernel port describes and probes the libraries; it must outlive the database.
  explicit zkProcDataBase(KernelPort& port);
  ~zkProcDataBase();
  zkProcDataBase(const zkProcDataBase&) = delete;
  zkProcDataBase& operator=(const zkProcDataBase&) = delete;

  std::shared_ptr<zkProcessors> Processors;
  std::shared_ptr<zkToolBoxes> ToolBoxes;
  std::string UpdateFie;     // path of the library list ProcMain.npd
  std::string DataBaseFile;  // path of the database file ProcMain.npi
  std::string DLLPath;       // the processor folder
  // The folder of the user's own ProcMain.npd and ProcMain.npi, used where UpdateFie or
  // DataBaseFile cannot be written; empty for none (the files are then always written in place).
  std::string UserFolder;
  // The describer program (procdb/describer.h) that probes and describes the libraries in child
  // processes, each library within DescribeLimit; empty: the kernel port asks them in this
  // process (a port that loads nothing, as the tests' fake).
  std::string Describer;
  std::chrono::milliseconds DescribeLimit{std::chrono::seconds(kDescribeSeconds)};
  // How many children describe at once; 0: one for each core this process may run on.
  int DescribeChildren = 0;

  // Not owned; null for none.
  void SetListener(ProcDataBaseListener* listener) { listener_ = listener; }

  void LoadProcessors();
  // After a rebuild: writes the catalogue as binary version 2.2, then the library list.
  void SaveAllChanges();
  // Places every processor of the catalogue in the tool-box tree.
  void UpdateToolBoxes();

  // True when the last LoadProcessors rebuilt the catalogue.
  bool Rebuilt() const { return rebuilt_; }
  // What the last LoadProcessors passed over to go on, in order, each a plat::AutomationError
  // (number 75 unless said): a file whose name the list cannot keep, named once; each library
  // an earlier start saw failing, with what it did; each file that does not load as a library at
  // all; a describer that does not work (then nothing more); each library that could not be
  // described, with the number of its own error and a text naming the library and that error's
  // text; each library whose describer failed for it, with what it did; a user's folder that
  // could not be made, as the error naming it, its cause and that the catalogue serves from
  // memory; a file of the rebuild that could not be written, as the procdb::FileWriteError raised
  // (file and cause); the record of failing libraries that could not be written. Empty when
  // nothing was.
  const std::vector<std::exception_ptr>& PassedOver() const { return passedOver_; }
  const zkProcDLLs& Libraries() const { return libraries_; }

 private:
  // Whether UserFolder holds a database file newer than DataBaseFile (or DataBaseFile is none).
  bool userCopyIsNewer() const;
  // Makes UserFolder with its missing parents; raises kErrFileAccess naming it and the cause.
  void makeUserFolder() const;
  // Both files in UserFolder from now on.
  void useUserFolder();
  // Names each library that `children` could not describe, and marks its entry so that the list
  // written leaves it out; nothing for none.
  void passOverUndescribed(const detail::ChildDescriber* children);
  // Names the files passed over for what an earlier start recorded, and the names the list
  // cannot keep.
  void passOverRemembered();
  // Records what this load saw failing, and forgets what it described cleanly.
  void updateFailureRecord(const detail::ChildDescriber* children);
  // For a describer that does not work: the database file as it is, less the processors of
  // libraries that are new, changed or gone; nothing is written.
  void keepWhatIsHeld(const detail::ChildDescriber& children);
  void describing(const std::string& path);
  void progress(int32_t percent, const std::string& name);
  void damaged(const std::string& message);

  KernelPort& port_;
  zkProcDLLs libraries_;
  ProcDataBaseListener* listener_ = nullptr;
  bool rebuilt_ = false;
  std::vector<std::exception_ptr> passedOver_;
  FailureRecord record_;
};

// The file extension of processor libraries on this platform.
inline constexpr const char* kLibraryExtension = "so";

// A Boolean setting of application `app`, section "Settings", read as the settings store's
// callers do: a text containing "True", "False", "Wahr" or "Falsch" (any case, in this order),
// else one containing "1" (true) or "0" (false), else the default. A missing key reads as the
// default.
bool ReadKeyF(const std::string& app, const std::string& key, bool defaultValue);
// round(100 * i / (n + 1)), halves to even, computed exactly.
int32_t ProgressPercent(int32_t i, int32_t n);

}  // namespace procdb
