#pragma once
// zkProcessors: the catalogue of processor descriptions, and the reader and writer of the
// processor database file.
//
// The catalogue is an ordered list (positions 1..Count; a description's Index equals its
// position) in which function identifiers are unique without regard to case. Lookups are linear
// scans in catalogue order.
//
// Database files. ProcMain.npi is a binary database of version 2.0, 2.1 or 2.2 (the catalogue
// writes 2.2 and reads all three); a file without the binary header is read as the ini export
// form. A file is read whole and checked before any description enters the catalogue: a damaged
// file raises kErrDamagedDataBase (texts in procdb/texts.h) and leaves the catalogue empty,
// never half-read. Descriptions are complete when they enter the catalogue.
//
// The catalogue stays bound to the database file it read (DataBaseFile, FileVersion, and for the
// binary versions an open file object and each description's FileOffset). LoadProcessor reads
// one description, or its pending part, from that file; the descriptions' getters call it for a
// description that a partial read left pending (procdb/descriptions.h). A failure of such a read
// raises kErrDamagedDataBase with the same texts as a whole read.
//
// Errors raise plat::AutomationError: Add with an identifier that is not 36 characters long
// raises 111111 with text 30001; AddFromDLL raises the parameter errors of its library
// (-2147220991 to -2147220989 with texts 30002 to 30004) and conversion overflows, adding none of
// the library's descriptions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replace_file.h"
#include "procdb/bin_file.h"
#include "procdb/descriptions.h"

namespace procdb {

class KernelPort;
struct ProcessorRecordHost;
namespace detail {
class IniDocument;
}

// File-version codes of database files.
enum FileVersionCode : int32_t {
  kFileTooOld = -1,   // binary, older than 2.0: not read
  kFileTooNew = -2,   // binary, newer than 2.2: not read
  kFileIni = 1,       // the ini export form, and every file without the binary header
  kFileBin20 = 2,
  kFileBin21 = 3,
  kFileBin22 = 4,
};

class zkProcessors {
 public:
  zkProcessors() = default;
  zkProcessors(const zkProcessors&) = delete;
  zkProcessors& operator=(const zkProcessors&) = delete;

  // --- the collection ---
  bool Exists(std::string_view funId) const;
  // Appends the description unless one with its identifier is there; sets no Index.
  bool AddAsObj(std::shared_ptr<zkProcessor> processor);
  // A new empty description with this identifier (case kept) and this catalogue as its Parent,
  // replacing one with the same identifier at its position, or appended. Its flags are false,
  // so while the catalogue is bound to a database file its getters read its record: a builder
  // that fills it sets DetailsLoaded first.
  std::shared_ptr<zkProcessor> Add(const std::string& funId);
  // Position 0 gives none; a position below 0 or above Count raises error 9.
  std::shared_ptr<zkProcessor> Item(int32_t position) const;
  // None when no description has that identifier.
  std::shared_ptr<zkProcessor> Item(std::string_view funId) const;
  // The description that a box stored with its identifier and the names of its library and
  // compute export stands for: the one of that identifier when it is that library's export, or
  // the one of those names that shares the identifier with it (see AddFromDLL): a box stored
  // under its library's identifier whose processor moved aside, or stored under the identifier
  // it moved aside to while it holds its library's identifier again. Names that belong to no
  // description give none, whatever holds the identifier now: the box's processor is not there,
  // and another library's processor never takes its place. Without names (either one empty) the
  // identifier alone decides. A library name is compared without folder, extension (".dll",
  // ".so") and letter case.
  std::shared_ptr<zkProcessor> ItemStored(std::string_view funId, std::string_view dllName,
                                          std::string_view fktName) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Removes one description; the ones behind it move up and get their new Index. A position
  // outside 1..Count or an unknown identifier removes nothing.
  void Remove(int32_t position);
  void Remove(std::string_view funId);
  void Clear() { items_.clear(); }
  // Empties the list and closes the database file; called by the database when it ends.
  void Free();

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // --- database files ---
  // Names the database file and, when it exists, replaces the list by its descriptions (read
  // whole; a binary file stays open for LoadProcessor); a file whose version is not read (codes
  // -1, -2) leaves the list empty. A missing file keeps the list. The name is stored in any
  // case. Damage raises kErrDamagedDataBase after emptying the list.
  void SetDataBaseFile(const std::string& path);
  const std::string& DataBaseFile() const { return dataBaseFile_; }
  int32_t FileVersion() const { return fileVersion_; }
  // Imports every description of a database file or ini export, replacing descriptions with the
  // same identifier, dated with the file's modification time; returns the imported ones.
  // Damage raises kErrDamagedDataBase and imports nothing.
  std::vector<std::shared_ptr<zkProcessor>> AddFromFile(const std::string& path);
  // Writes the whole catalogue: code 1 the ini export, 2 to 4 the binary versions 2.0 to 2.2;
  // other codes write nothing. Returns 0. Every pending description is completed first
  // (LoadAll), while the database file is still the one it came from. Binary writes let one
  // pending window message through first. The new file replaces the old one whole once it is
  // complete (plat::FileReplacement): a write that fails raises procdb::FileWriteError (75, with
  // the path and the system's cause) and leaves the old file as it was. The program's own
  // database file (kind OwnFile) is written only as a regular file at its name, never through a
  // link; a link, a folder or anything else standing there is refused so and left as it is.
  int32_t ExportToFile(const std::string& path, int32_t fileVersion,
                       plat::FileReplacement::Kind kind = plat::FileReplacement::Kind::UsersFile);
  // The classification of a file by its header (FileVersionCode).
  static int32_t CheckFileHeader(const std::string& path);
  // Reads one description's record from the database file through the reader of FileVersion:
  // always the header part (tool-box path, caption, date; for the ini form also Locked) of a
  // description with no part loaded yet; with withFunction or without headerOnly the compute
  // function (FunctionLoaded); without headerOnly every detail (DetailsLoaded). The record is
  // the one at FileOffset (binary) or the section named by FunID (ini). A FileVersion that is
  // not read (0, -1, -2) reads nothing. Failures raise kErrDamagedDataBase; the flags set
  // before the failure stay set.
  void LoadProcessor(zkProcessor& description, bool headerOnly, bool withFunction);
  // Completes every description whose DetailsLoaded is false, in catalogue order, setting its
  // flags before its read; the first failure raises as LoadProcessor does.
  void LoadAll();
  // The descriptions the file read in progress creates, in reading order; null outside
  // SetDataBaseFile and AddFromFile.
  const std::vector<std::shared_ptr<zkProcessor>>* LastRead() const {
    return lastRead_ ? &*lastRead_ : nullptr;
  }

  // --- descriptions from processor libraries ---
  // The kernel library seam that AddFromDLL uses; not owned, must outlive its use.
  void SetKernelPort(KernelPort* port) { port_ = port; }
  // Adds or replaces the descriptions of every processor of the library at the full path;
  // returns the number of processor records it delivers, 0 when the path is empty or the
  // library cannot be described. A record replaces the description of its identifier when that
  // comes from the same library and compute export. When another library's processor holds the
  // identifier, both stay: the identifier goes to the one whose library name, then export name,
  // comes last (letter case ignored), whichever was described first, and the other moves aside
  // to SharedFunIdAlias of its identifier and names; a processor that moved aside is replaced
  // under that alias when described again. A parameter error (or an identifier that is not 36
  // characters long) in any of its records raises, and the library then contributes nothing:
  // the catalogue is as it was before the call.
  int32_t AddFromDLL(const std::string& libraryPath);
  // 1 switches on the checks for unnamed and duplicate parameter names.
  int32_t ParameterAccess = 0;

 private:
  friend class zkProcessor;

  int32_t find(std::string_view funId) const;  // 0-based, or -1
  // AddFromDLL's descriptions of the library's records; raises at the first faulty record.
  void describe(const std::string& libraryPath, const std::vector<ProcessorRecordHost>& records);
  // The identifier under which AddFromDLL describes a library's processor; moves a description
  // of another library's processor with that identifier aside.
  std::string identifierFor(const std::string& funId, const std::string& dllName,
                            const std::string& fktName);
  // Merges freshly read descriptions: with replace every one is added (replacing), otherwise
  // one whose identifier is present is skipped. The added ones get this catalogue as Parent
  // and go to LastRead while it exists.
  void merge(std::vector<std::shared_ptr<zkProcessor>> read, bool replace);
  void readFile(const std::string& path, int32_t code, bool replace, zkBinFile& file);
  void placeAt(size_t index, std::shared_ptr<zkProcessor> processor);
  // The open file object on the binary database file (reopened when closed or pointed
  // elsewhere); raises when the file is gone.
  zkBinFile& dataBaseBinFile();
  // LoadProcessor's read; an ini database file is parsed into ini when that is still empty, so
  // that LoadAll parses it once for all.
  void readPending(zkProcessor& description, bool headerOnly, bool withFunction,
                   std::optional<detail::IniDocument>& ini);

  std::vector<std::shared_ptr<zkProcessor>> items_;
  std::string dataBaseFile_;
  int32_t fileVersion_ = 0;
  KernelPort* port_ = nullptr;
  zkBinFile file_;  // kept open on a binary database file for the reads of pending parts
  std::optional<std::vector<std::shared_ptr<zkProcessor>>> lastRead_;
  // Stands for the catalogue in its descriptions' Parent without owning it: it ends with the
  // catalogue, so a description that outlives its catalogue has no Parent.
  const std::shared_ptr<zkProcessors> anchor_{this, [](zkProcessors*) {}};
};

// The identifier length every description has.
inline constexpr size_t kFunIdLength = 36;

}  // namespace procdb

namespace procdb {

// The identifier a processor moves aside to when another library's processor carries its
// function identifier: 36 characters in the identifiers' form, the same for the same identifier,
// library (without folder and extension) and compute export, letter case ignored.
std::string SharedFunIdAlias(std::string_view funId, std::string_view dllName, std::string_view fktName);
// Whether the compute function is the export of that name in that library (compared as
// zkProcessors::ItemStored does).
bool IsFunctionOf(const zkFunction& function, std::string_view dllName, std::string_view fktName);

// The type names of the parameter messages: "BYTE", "short", "long", "float", "double" for the
// codes 0 to 4; the empty text for any other code.
std::string DataTypeName(int32_t type);

}  // namespace procdb
