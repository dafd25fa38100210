#pragma once
// The application object of a processor library: exactly one per library, a global of the
// library's library.cpp,
//
//   CProcLibApp theApp;
//
// constructed when the kernel loads the library and destroyed when it frees it again (after a
// description query, a dialog call, or a run). It keeps the vector library the processor
// libraries share loaded for the rest of the process (see CProcLibApp.cpp), and otherwise holds
// nothing and starts nothing: compute
// exports need no application, and a dialog export brings up its own Qt application for the
// duration of its call when the program has none (plat::qt::DialogSession). Like the dialog
// classes and the file readers it derives from zkInterface, which gives it the kernel's static
// operations.
#include "zkInterface.h"

class CProcLibApp : public zkInterface {
 public:
  CProcLibApp();
  ~CProcLibApp() override;
  CProcLibApp(const CProcLibApp&) = delete;
  CProcLibApp& operator=(const CProcLibApp&) = delete;
};
