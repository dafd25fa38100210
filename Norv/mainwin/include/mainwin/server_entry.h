#pragma once
// Where outside clients find a running workbench: "hWndServer" (the main window's handle) and
// "hWndServerProcess" (the process that wrote it) in the message store. Several workbenches may
// run on the same settings: the one started last holds the entry, and the ones it took it from
// wait in "hWndServerEarlier", oldest first, so that the entry goes back to a workbench that still
// runs when the later one closes, whichever order they close in.
#include <string>

class zkSave;

namespace mainwin {

// Takes the entry for this main window, keeping the workbench that held it among the earlier ones.
void RegisterServer(zkSave& store, const std::string& handle);
// Gives the entry up where this main window holds it: it goes to the latest earlier workbench
// that still runs, or becomes "0". Where another holds it, this window only leaves the earlier ones.
void UnregisterServer(zkSave& store, const std::string& handle);

}  // namespace mainwin
