#pragma once
// The model's half of the clipboard commands. Board parts travel as a complete binary workspace
// 2.0 in the clipboard file "~ctrlc.tmp" of the program folder; the system clipboard carries
// only a marker of the private format kClipboardFormat, which the Qt side puts there and asks for.
#include <cstdint>
#include <string>

#include "board/board.h"

namespace board::brdClip {

inline constexpr const char* kClipboardFormat = "zkBoard:Project";

// AppPath + "/~ctrlc.tmp".
std::string ClipboardFile(const Board& board);

// Writes the selected boxes and the connections between two of them, with the board's common
// block (its script path left empty: a paste keeps the pasting board's own), as a binary
// workspace to `path`. The board is unchanged afterwards. Returns false, writing nothing, when no
// box is selected. A text of the selection that the binary form cannot hold raises
// procdb::ValueNotKept with the copy's refusal naming it, and nothing is written.
bool WriteSelection(Board& board, const std::string& path);

// Appends the boxes and connections of the workspace at `path`, selected, with their extent's
// top-left corner at the visible corner (-ScrollH, -ScrollV); the board's other boxes are
// deselected; instance numbers continue the board's; the file's GridWidth, GridSnap, PinSize
// and ScriptFile replace the board's. Everything is laid out and routed. Returns the number of
// boxes pasted; a missing or unreadable file pastes nothing and changes nothing.
int32_t PasteWorkspace(Board& board, const std::string& path);

}  // namespace board::brdClip
