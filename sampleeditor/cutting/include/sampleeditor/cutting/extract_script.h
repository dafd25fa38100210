#pragma once
// Where the cut finds the prepared script "Extract.zkr" that it rewrites for every region.
#include <string>

// The program folder's Scripts/Extract.zkr where that file and its folder can be written (the
// program as built or unpacked). Otherwise (a program installed read-only) a copy of it in the
// user's state folder, $XDG_STATE_HOME/Norvalis2/Scripts/Extract.zkr (default ~/.local/state),
// made from the program folder's script when it is missing or older. The program folder's path
// when that script does not exist or no copy can be made (the cut then reports it).
std::string ExtractScriptPath(const std::string& programFolder);
