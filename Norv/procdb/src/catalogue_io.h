#pragma once
// The readers and writers of the database file forms, used by the catalogue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini_document.h"
#include "platform/replace_file.h"
#include "procdb/bin_file.h"
#include "procdb/catalogue.h"

namespace procdb::detail {

using ProcessorList = std::vector<std::shared_ptr<zkProcessor>>;

// Binary database: the whole file, checked, in table order, every description complete. Points
// f at the path and leaves it open there. Raises on any inconsistency.
ProcessorList ReadBinDataBase(zkBinFile& f, const std::string& path);
// The record readers of versions 2.0, 2.1 and 2.2: read the record of the description at its
// FileOffset, or its pending part. The header part (tool-box path, caption, date) is stored only
// while neither flag is set (a later read never undoes what the description became since);
// with withFunction or without headerOnly FunctionLoaded is set and the compute function read;
// without headerOnly DetailsLoaded is set and the rest read. Raise kErrDamagedDataBase on a
// count that does not fit the file, and the file layer's errors.
void ReadRecord20(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction);
void ReadRecord21(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction);
void ReadRecord22(zkBinFile& f, zkProcessor& p, bool headerOnly, bool withFunction);
// Write the catalogue as binary version 2.0, 2.1 or 2.2 in one pass: header and table first as
// placeholders, then the records, then header and table again with the length and positions.
// `kind` says whose file it is (ReplaceWhole).
void WriteBin20(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind);
void WriteBin21(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind);
void WriteBin22(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind);

// The tool-box groups of an ini export's "Groups" section, group g at index g - 1.
struct IniGroup {
  std::string Name;
  double ParentKey = 10;  // the parent group's number times ten
};

struct IniRead {
  ProcessorList Processors;
  std::vector<IniGroup> Groups;
};

// The ini export form: every processor section (a section whose name is 36 characters long),
// each description complete, and the "Groups" section. Raises on a value that does not convert.
IniRead ReadIniDataBase(const std::string& path);
// One processor section (the one named by the description's FunID), or its pending part, with
// the flags and the header rule of the binary record readers; the ini header part is Caption,
// Toolbox (the raw "Group" value) and Locked.
void ReadIniProcessor(const IniDocument& ini, zkProcessor& p, bool headerOnly, bool withFunction);
// The tool-box path that a numeric group value stands for, or none when the value is no
// number. Raises on a missing group and on a parent chain that comes back on itself.
std::optional<std::string> GroupPath(const std::string& groupValue,
                                     const std::vector<IniGroup>& groups, const std::string& path);
void WriteIniExport(const zkProcessors& catalogue, const std::string& path, plat::FileReplacement::Kind kind);

bool fileExists(const std::string& path);

// Replace the file at `path` whole once its new content is complete: `bytes`, or what `write` puts
// into the binary file it is given (an empty file, open for reading and writing). A failure
// raises FileWriteError (number 75) with `source`, the path and the system's cause, and leaves the
// file that was there as it was; an error that `write` raises itself goes on as it is. A file the
// program keeps for itself (kind OwnFile: the database and the library list) is written only as
// a regular file at its name: a link, a folder or anything else there is refused so, and left.
void ReplaceWhole(const std::string& path, const std::string& source, std::string_view bytes, plat::FileReplacement::Kind kind);
void ReplaceWithBinFile(const std::string& path, const std::string& source,
                        const std::function<void(zkBinFile&)>& write, plat::FileReplacement::Kind kind);

}  // namespace procdb::detail
