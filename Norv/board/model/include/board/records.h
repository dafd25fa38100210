#pragma once
// The records every part of the processor board shares: rectangles, box captions, pins, boxes
// (pbProcessor) and connections (pbConnector), the hit-test result, and the codes of the
// workspace files.
//
// Coordinates are board coordinates in screen pixels, x to the right and y downwards; a board
// point is drawn in the view at (x + ScrollH, y + ScrollV). Rectangles keep their edges in the
// order X1 (left), X2 (right), Y1 (top), Y2 (bottom).
//
// Lists are 1-based wherever they are numbered: a connection names its boxes by 1-based index
// into the board's box list and its pins by 1-based pin number. The vectors below are 0-based
// storage; use the checked accessors (InPin, OutPin, Board::box, Board::conn), which raise
// automation error 9 for a number outside the list.
//
// Truth values are held as bool; the workspace files store them as 16-bit words (-1 true, 0
// false) and read any nonzero word as true.
#include <cstdint>
#include <string>
#include <vector>

#include "procdb/variant.h"

namespace board {

// The palette brush a rectangle is filled with; the drawing side maps each to its colour.
enum class PaletteBrush : int32_t {
  None = 0,
  White,
  Red,
  LightGray,
  Gray,
  DarkGray,
  Yellow,
  Green,
  Blue,        // the box touched by the last undo step
  Background,
  Null,
};

// A drawable rectangle: the box frame, its buttons, the caption area and the pins.
struct pbRect {
  int32_t X1 = 0;
  int32_t X2 = 0;
  int32_t Y1 = 0;
  int32_t Y2 = 0;
  int32_t Bevel = 0;  // width of the 3D edge in pixels
  PaletteBrush Brush = PaletteBrush::None;
  bool Pressed = false;  // edge drawn sunken; for a box's EnableSwitch: the box is enabled

  bool operator==(const pbRect&) const = default;
};

// A plain rectangle: one segment of a connection's route.
struct pbRectShort {
  int32_t X1 = 0;
  int32_t X2 = 0;
  int32_t Y1 = 0;
  int32_t Y2 = 0;

  bool operator==(const pbRectShort&) const = default;
};

// Left, top, right, bottom (note: not the X1, X2, Y1, Y2 order of the rectangles above).
struct pbBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool operator==(const pbBounds&) const = default;
};

// The caption of a box: the processor's caption text and the area its display name is drawn in.
struct pbCaption {
  std::string Caption;
  pbRect R;

  bool operator==(const pbCaption&) const = default;
};

struct pbPin {
  pbRect R;                 // the pin square, PinSize by PinSize
  bool Required = false;    // must be connected before a run
  std::string TipText;      // tool-tip text from the catalogue pin
  int32_t DataType = 0;     // TypeMask of the accepted element types
  int32_t DefaultType = 0;  // zkType code a new connection prefers
  int32_t StreamID = 0;     // written by the board compiler; not kept in files

  bool operator==(const pbPin&) const = default;
};

// One box on the board.
struct pbProcessor {
  pbCaption Caption;
  pbRect EnableSwitch;  // lamp in the lower-left corner; Pressed is the box's Enabled state
  pbRect InfoButton;    // "i" button in the lower-right corner
  pbRect Frame;         // the box; Frame.X1 and Frame.Y1 are its stored Left and Top
  pbRect CloseButton;   // cross button in the upper-right corner
  std::vector<pbPin> InPins;   // pin p is InPins[p - 1]
  std::vector<pbPin> OutPins;
  int32_t InstanceNo = 0;  // 1..n among the boxes with the same FunID
  std::string FunID;       // 36-character function identifier
  bool Known = false;      // the catalogue knew FunID when the box was made or loaded
  bool FunctionInDLL = false;
  // Element i (1..n) is parameter i in catalogue order; element 0 is a state marker: negative
  // means "no parameters stored" (-1) or "a parameter of unknown type in the file" (-2).
  procdb::VariantArray Param;
  bool HasDialog = false;  // the processor has a parameter dialog
  bool Selected = false;
  std::string DLLName;     // library name as the workspace file stored it (unknown processors)
  std::string FKTname;     // compute function name as stored (unknown processors)
  std::string Comment;

  int32_t InPinCount() const { return static_cast<int32_t>(InPins.size()); }
  int32_t OutPinCount() const { return static_cast<int32_t>(OutPins.size()); }
  // Checked 1-based pin access; error 9 outside 1..count.
  pbPin& InPin(int32_t p);
  const pbPin& InPin(int32_t p) const;
  pbPin& OutPin(int32_t p);
  const pbPin& OutPin(int32_t p) const;
  bool Enabled() const { return EnableSwitch.Pressed; }

  bool operator==(const pbProcessor&) const = default;
};

// One connection from an output pin to an input pin.
struct pbConnector {
  int32_t X1 = 0;  // start point: centre of the source output pin
  int32_t X2 = 0;  // end point: centre of the target input pin
  int32_t Y1 = 0;
  int32_t Y2 = 0;
  int32_t ProzIn = 0;   // target box
  int32_t PinIn = 0;    // target input pin
  int32_t ProzOut = 0;  // source box
  int32_t PinOut = 0;   // source output pin
  // The route; segment 1 enters the input pin, segment 2 leaves the output pin, segments 3 to 5
  // are the middle pieces in order along the line. Segments[s - 1] is segment s.
  std::vector<pbRectShort> Segments;
  float KnickH = 0;  // offset from X1 of the vertical middle segment; 0 = unset
  float KnickV = 0;  // offset from Y1 of the horizontal middle segment of a turning route
  int32_t OffB = 0;  // stub leaving the output pin; 15 or less = unset
  int32_t OffE = 0;  // stub entering the input pin; 15 or less = unset
  int32_t DataType = 0;  // zkType code carried
  pbBounds Bounds;       // bounding rectangle of the route
  int32_t RouteKind = 0; // 1..5, the route shape
  int32_t StreamID = 0;  // written by the board compiler; not kept in files

  int32_t SegmentCount() const { return static_cast<int32_t>(Segments.size()); }

  bool operator==(const pbConnector&) const = default;
};

// What lies under a board point. 0 means none; the On* flags are 1 when set. The three spare
// fields are always 0 in a hit result; the editing code keeps its own press flags there.
struct HitInfo {
  int32_t Box = 0;
  int32_t InPin = 0;
  int32_t OutPin = 0;
  int32_t OnClose = 0;
  int32_t OnInfo = 0;
  int32_t OnSwitch = 0;
  int32_t OnCaption = 0;
  int32_t Conn = 0;
  int32_t Segment = 0;
  int32_t Spare1 = 0;
  int32_t Spare2 = 0;
  int32_t Spare3 = 0;

  bool operator==(const HitInfo&) const = default;
};

// Codes of the findings a workspace reader reports (several may be summed).
enum LOAD_ERROR : int32_t {
  LE_OK = 0,
  LE_ERROR = 1,
  LE_WARNING = 2,
  LE_VERSION_2NEW = 128,
  LE_VERSION_UNKNOWN = 256,
  LE_PROC_NOFOUND = 512,
  LE_PARAM_DEFAULT_USED = 1024,
  LE_PARAM_COUNT_DIFFRENT = 2048,
  LE_PARAM_TYPE_DIFFRENT = 4096,
  LE_PARAM_TYPE_CONVERTED = 8192,
};

// Workspace file formats.
enum ZKP_VERSION : int32_t {
  ZKP_ASCII_10 = 1,  // text version 1.0
  ZKP_BIN_20 = 2,    // binary version 2.0
};

}  // namespace board
