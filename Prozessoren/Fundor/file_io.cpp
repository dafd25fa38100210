// The compute exports of "Input (Datei)" and "Speichern (Datei)": one file into output pin 0, or
// input pin 0 into one file, by the file's extension.
#include "file_io.hpp"

#include "bmp_file.hpp"
#include "file_paths.hpp"
#include "jpg_file.hpp"
#include "nif_file.hpp"
#include "zkInterface.h"
#include "zkProcExports.h"
#include "zkb_file.hpp"
#include "zkd_file.hpp"

namespace fundor {

zkString GetInputFilePath(const zkString& value) {
  return zkString(resolveInputPath(static_cast<const char*>(value),
                                   static_cast<const char*>(zkInterface::zkGetProjectPath()),
                                   static_cast<const char*>(zkInterface::zkGetAppPath())));
}

zkString GetOutputFilePath(const zkString& value) {
  return zkString(resolveOutputPath(static_cast<const char*>(value),
                                    static_cast<const char*>(zkInterface::zkGetProjectPath())));
}

namespace {

enum class Direction { Load, Save };

// The reader or writer of the path's kind, made for this one call.
int transfer(zkString& path, Direction direction) {
  const std::string kind = fileKind(static_cast<const char*>(path));
  auto use = [&](auto&& file) { return direction == Direction::Load ? file.Load(path) : file.Save(path); };
  auto useReadWrite = [&](auto&& file) { return direction == Direction::Load ? file.Read(path) : file.Write(path); };
  if (kind == ".zkd") return use(zkIOzkd());
  if (kind == ".zkb") return use(zkIOzkb());
  if (kind == ".bmp") return use(zkIObmp());
  if (kind == ".nif") return useReadWrite(zkIOnif());
  // ".jpeg" is a JPEG's other common name; the writer makes only ".jpg" names.
  if (kind == ".jpg" || (isJpegKind(kind) && direction == Direction::Load)) return useReadWrite(zkIOjpg());
  throw new zkProcEx("Die Datei \"%s\" hat ein unbekanntes Datenformat.", static_cast<const char*>(path));
}

// Parameter 0 holds the file with its prefix; the prefix decides nothing but is checked.
int transferFileParameter(Direction direction) {
  const bool load = direction == Direction::Load;
  zkString value;
  Parameter::zkGetParameter(0, &value);
  CheckFileParameter(&value, load ? kReadPrefix : kWritePrefix);
  zkString path = load ? GetInputFilePath(value) : GetOutputFilePath(value);
  return transfer(path, direction);
}

}  // namespace

}  // namespace fundor

// Parameter 0 "Datei": "rfile://" and the file. Fails with the texts of CheckFileParameter, with
// "Die Datei "<path>" hat ein unbekanntes Datenformat." for an extension other than .zkd, .nif,
// .bmp, .zkb, .jpg and .jpeg (letters in any case), and with the reader's own failures.
ZK_EXPORT(FileInput) { return fundor::transferFileParameter(fundor::Direction::Load); }

// Parameter 0 "Datei": "wfile://" and the file; failures as FileInput's, with the writer's own;
// ".jpeg" is not a kind it writes.
ZK_EXPORT(FileOutput) { return fundor::transferFileParameter(fundor::Direction::Save); }
