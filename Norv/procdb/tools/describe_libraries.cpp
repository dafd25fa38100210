// Writes the processor database of a program folder anew from the libraries in it: the catalogue
// <folder>/ProcMain.npi and the library list <folder>/ProcMain.npd, exactly as the program's
// first start there would. The build runs it whenever a library of the program folder changes,
// so that the folder is an install whose start reads the database and writes nothing.
//
//   norvalis_describe_libraries <program folder>
//
// Exit status 0 when both files were written, 1 with one message on standard error otherwise,
// 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/automation_error.h"
#include "procdb/database.h"
#include "procdb/failure_record.h"
#include "procdb/korvund_port.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  try {
    // Without the old files every library counts as new, whatever the setting UpdateDB says, and
    // one that failed before is described again.
    for (const char* name : {"ProcMain.npi", "ProcMain.npd", procdb::kFailureRecordName}) {
      std::error_code failed;
      std::filesystem::remove(folder + "/" + name, failed);
      if (failed) {
        std::fprintf(stderr, "%s: %s/%s: %s\n", argv[0], folder.c_str(), name, failed.message().c_str());
        return 1;
      }
    }
    procdb::KorvundPort port;
    procdb::zkProcDataBase database(port);
    database.UpdateFie = folder + "/ProcMain.npd";
    database.DataBaseFile = folder + "/ProcMain.npi";
    database.DLLPath = folder;
    // Each library is described in a child of this tool, as at a start of the program.
    database.Describer = NORVALIS_DESCRIBER;
    database.LoadProcessors();
    // A library the database passed over, or a file it could not write, fails the build here.
    for (const std::exception_ptr& failure : database.PassedOver()) {
      try {
        std::rethrow_exception(failure);
      } catch (const plat::AutomationError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.description().c_str());
      }
    }
    if (!database.PassedOver().empty()) return 1;
    if (!database.Rebuilt() || database.Processors->Count() == 0) {
      std::fprintf(stderr, "%s: no processor library in %s\n", argv[0], folder.c_str());
      return 1;
    }
  } catch (const plat::AutomationError& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.description().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
