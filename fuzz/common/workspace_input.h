#pragma once
// The workspace readers of the board model, on a board over the small testing catalogue, and
// what a user does next with what they read.
#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class WorkspaceForm {
  Binary,  // the classifying load (binary 2.0, or text when the header is not binary), then the
           // same bytes pasted as clipboard content
  Text     // the text 1.0 reader alone
};

// Reads the input as a workspace and, when it was read, lays the board out, adds a box at the
// visible corner, selects with a rubber band, takes an undo step and saves the board in both
// forms, which must read back: written again, a board read from either form gives the same
// bytes. A refusal must leave an empty board.
void readWorkspace(const uint8_t* data, size_t size, WorkspaceForm form);

}  // namespace fuzz
