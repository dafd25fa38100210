#pragma once
// Box operations: creating a box from the catalogue, laying it out, numbering the boxes of one
// function, the data type at a pin, selection, and deletion with the renumbering of connections
// and instance numbers. Drawing is the view's; the operations that change selection marks
// return the boxes whose mark must be toggled.
//
// Numbers: P is PinSize, sx and sy are ScaleX and ScaleY; "rounded" is to the nearest integer
// with halves to the even neighbour.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board.h"

namespace board::brdProz {

// Appends a box for the function and fills it from the catalogue: one pin per catalogue pin
// (tip text, type mask, required flag, default type), FunID as the catalogue spells it, Known,
// FunctionInDLL, caption, InstanceNo (the count of boxes with this FunID, itself included),
// HasDialog, Frame at the visible corner (-ScrollH, -ScrollV), enabled, a copy of the catalogue's
// Param. Returns false when the catalogue does not know the identifier (or the board has no
// catalogue); the appended box then stays in the list, empty and not Known, for the caller to
// fill or remove. The box is not laid out.
bool AddBox(Board& board, std::string_view funId);

// Geometry of one box from Frame.X1, Frame.Y1 (snapped to the grid when GridSnap is on), its pin
// counts, PinSize, ScaleX, ScaleY and Skin: frame, pins, close button, caption area, enable
// switch and info button, with their bevels and brushes.
void LayoutBox(const Board& board, pbProcessor& box);
// Moves a box of the board from where its frame stands to the first place that leaves every other
// box clear: right past the box it would cover, one grid step apart, and at the row's start
// below that box when the place would reach past `right` (the right edge of the visible area).
// The box is laid out there.
void PlaceClear(const Board& board, pbProcessor& box, int32_t right);
// Frame.X1 = left, Frame.Y1 = top; Frame.X2 = left + sx * 6P (Skin 0) or sx * 9P (other Skin),
// rounded; Frame.Y2 = (2.5 sy + 2 rows) * P + top, rounded.
void SizeFrame(const Board& board, int32_t left, int32_t top, pbProcessor& box, int32_t rows);

// How many boxes carry exactly this identifier (letter case counts).
int32_t CountFunction(const Board& board, std::string_view funId);
// The display name: caption, a comma and InstanceNo, no blanks ("Schwelle,2").
std::string GetProcName(const Board& board, int32_t k);

// The zkType at a pin: the DataType of the first connection (in list order) at that pin;
// without one, 0 when connectedOnly, else the pin's default type, or 4 (double) for a box whose
// processor the catalogue does not know.
int32_t OutPinType(const Board& board, int32_t k, int32_t pin, bool connectedOnly);
int32_t InPinType(const Board& board, int32_t k, int32_t pin, bool connectedOnly);
// (ProzIn, PinIn) of every connection leaving output pin `pin` of box k, in connection order.
std::vector<std::pair<int32_t, int32_t>> PinTargets(const Board& board, int32_t k, int32_t pin);

// Clears Selected on every box; returns the boxes that were selected (their marks go off).
std::vector<int32_t> ClearSelection(Board& board);
// Selects exactly the boxes whose Frame overlaps the rubber band (view coordinates, any corner
// order; touching counts) and unselects the rest; returns the boxes whose state changed.
std::vector<int32_t> SelectInRect(Board& board, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Deletes box k (0 does nothing): the last box moves into slot k, every connection touching box
// k goes, connections of the moved box are renumbered to k, and the higher instance numbers of
// k's function close the gap.
void DeleteBox(Board& board, int32_t k);
// Deletes every selected box, from the last to the first.
void DeleteSelected(Board& board);
// Deletes every box that is not selected, from the last to the first.
void DeleteUnselected(Board& board);

}  // namespace board::brdProz
