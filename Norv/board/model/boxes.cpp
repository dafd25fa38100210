#include "board/boxes.h"

#include <algorithm>

#include "board/connections.h"
#include "board/geometry.h"
#include "detail.h"
#include "procdb/catalogue.h"

namespace board::brdProz {

using detail::roundPixel;
using detail::saturate;

namespace {

void copyPins(const procdb::zkPins& from, std::vector<pbPin>& to) {
  to.clear();
  for (const auto& p : from) {
    pbPin pin;
    pin.Required = p->Required != 0;
    pin.TipText = p->TipText;
    pin.DataType = p->DataType;
    pin.DefaultType = p->DefaultType;
    to.push_back(std::move(pin));
  }
}

// The brush of a box part: the board's normal one for a known processor, red for an unknown.
PaletteBrush partBrush(const pbProcessor& box, PaletteBrush known) {
  return box.Known ? known : PaletteBrush::Red;
}

void layoutPins(const Board& board, const pbProcessor& box, std::vector<pbPin>& pins,
                int64_t left) {
  const int64_t p = board.PinSize;
  const double sy = board.ScaleY;
  int32_t i = 1;
  for (pbPin& pin : pins) {
    pin.R.X1 = saturate(left);
    pin.R.X2 = saturate(left + p);
    pin.R.Y1 = roundPixel((2.2 * sy + 2.0 * i - 2.0) * static_cast<double>(p) + box.Frame.Y1);
    pin.R.Y2 = saturate(pin.R.Y1 + p);
    pin.R.Bevel = 2;
    pin.R.Pressed = true;
    pin.R.Brush = pin.Required ? PaletteBrush::Yellow : PaletteBrush::Green;
    ++i;
  }
}

int32_t pinType(const Board& board, int32_t k, int32_t pin, bool connectedOnly, bool input) {
  for (const pbConnector& c : board.Connections) {
    if (input ? (c.ProzIn == k && c.PinIn == pin) : (c.ProzOut == k && c.PinOut == pin))
      return c.DataType;
  }
  if (connectedOnly) return 0;
  const pbProcessor& box = board.box(k);
  if (!box.Known) return 4;
  return (input ? box.InPin(pin) : box.OutPin(pin)).DefaultType;
}

}  // namespace

bool AddBox(Board& board, std::string_view funId) {
  board.Boxes.emplace_back();
  const auto found = board.ProcessorDatabase ? board.ProcessorDatabase->Item(funId)
                                             : std::shared_ptr<procdb::zkProcessor>();
  if (!found) return false;
  const procdb::zkProcessor& d = *found;
  // The box is filled apart and appended whole: a description whose pending part cannot be
  // read fails like an unknown identifier, leaving the appended box empty and unknown.
  pbProcessor box;
  try {
    copyPins(*d.PinIn(), box.InPins);
    copyPins(*d.PinOut(), box.OutPins);
    box.FunID = d.FunID;
    box.Known = true;
    box.FunctionInDLL = d.FunctionInDLL != 0;
    box.Caption.Caption = d.Caption;
    box.HasDialog = !d.Config()->DllType.empty();
  } catch (const std::exception&) {
    return false;
  }
  pbProcessor& added = board.Boxes.back();
  added = std::move(box);
  added.InstanceNo = CountFunction(board, added.FunID);
  added.Frame.X1 = saturate(-int64_t{board.ScrollH});
  added.Frame.Y1 = saturate(-int64_t{board.ScrollV});
  added.EnableSwitch.Pressed = true;
  added.Param = d.Param;
  return true;
}

void SizeFrame(const Board& board, int32_t left, int32_t top, pbProcessor& box, int32_t rows) {
  const double p = board.PinSize;
  box.Frame.X1 = left;
  box.Frame.Y1 = top;
  const double width = board.Skin == 0 ? 6.0 * p : 9.0 * p;
  box.Frame.X2 = roundPixel(box.Frame.X1 + board.ScaleX * width);
  box.Frame.Y2 = roundPixel((2.5 * board.ScaleY + 2.0 * rows) * p + box.Frame.Y1);
}

void PlaceClear(const Board& board, pbProcessor& box, int32_t right) {
  const int32_t gap = std::max(board.GridWidth, 10);
  const int32_t rowStart = box.Frame.X1;
  constexpr int32_t kNear = 4;  // frames closer than this count as touching
  const auto covered = [&]() -> const pbProcessor* {
    for (const pbProcessor& other : board.Boxes) {
      if (&other == &box) continue;
      const pbRect& a = box.Frame;
      const pbRect& b = other.Frame;
      if (a.X1 < b.X2 + kNear && b.X1 < a.X2 + kNear && a.Y1 < b.Y2 + kNear && b.Y1 < a.Y2 + kNear)
        return &other;
    }
    return nullptr;
  };
  LayoutBox(board, box);
  // Each step moves the box right past a box it covered, or down to a new row: at most one step
  // per box in each of at most as many rows as there are boxes.
  const size_t n = board.Boxes.size() + 1;
  for (size_t steps = 0; steps < n * n; ++steps) {
    const pbProcessor* other = covered();
    if (other == nullptr) return;
    const int32_t width = box.Frame.X2 - box.Frame.X1;
    box.Frame.X1 = saturate(int64_t{other->Frame.X2} + gap);
    if (box.Frame.X1 > rowStart && int64_t{box.Frame.X1} + width > right) {
      box.Frame.X1 = rowStart;
      box.Frame.Y1 = saturate(int64_t{other->Frame.Y2} + gap);
    }
    LayoutBox(board, box);
  }
}

void LayoutBox(const Board& board, pbProcessor& box) {
  const int64_t p = board.PinSize;
  const int32_t rows = std::max(box.InPinCount(), box.OutPinCount());
  const int32_t left = brdCommFun::Snap(board, box.Frame.X1, false);
  const int32_t top = brdCommFun::Snap(board, box.Frame.Y1, false);
  SizeFrame(board, left, top, box, rows);

  if (board.Skin == 0 || board.Skin == 1) {
    box.Frame.Bevel = board.Skin == 0 ? 2 : 1;
    box.Frame.Brush = partBrush(box, board.Skin == 0 ? PaletteBrush::Gray : PaletteBrush::White);
    box.Frame.Pressed = false;
  }
  layoutPins(board, box, box.InPins, box.Frame.X1);
  layoutPins(board, box, box.OutPins, box.Frame.X2 - p);

  const int64_t b = box.Frame.Bevel;
  const int64_t x1 = box.Frame.X1;
  const int64_t x2 = box.Frame.X2;
  const int64_t y1 = box.Frame.Y1;
  const int64_t y2 = box.Frame.Y2;
  pbRect& close = box.CloseButton;
  close.X1 = saturate(x2 - p);
  close.X2 = saturate(x2 - b);
  close.Y1 = roundPixel(0.51 * static_cast<double>(b) + static_cast<double>(y1));
  close.Y2 = saturate(close.Y1 + p - b);
  close.Bevel = 1;
  close.Pressed = false;
  close.Brush = partBrush(box, PaletteBrush::Gray);

  pbRect& caption = box.Caption.R;
  caption.X1 = saturate(x1 + b + 1);
  caption.X2 = saturate(int64_t{close.X1} - 1);
  caption.Y1 = saturate(y1 + b + 1);
  caption.Y2 = roundPixel(board.ScaleY * 2.0 * static_cast<double>(p) + static_cast<double>(y1) +
                          2.0 * static_cast<double>(b));

  pbRect& lamp = box.EnableSwitch;
  lamp.X1 = saturate(x1 + p + 3 * b);
  lamp.X2 = saturate(lamp.X1 + p - 1);
  lamp.Y1 = saturate(y2 - p - b - 1);
  lamp.Y2 = saturate(lamp.Y1 + p - 1);

  pbRect& info = box.InfoButton;
  info.X2 = saturate(x2 - (p + 3 * b));
  info.X1 = saturate(info.X2 - p + 1);
  info.Y1 = saturate(y2 - p - b - 1);
  info.Y2 = saturate(info.Y1 + p - 1);
  info.Bevel = 1;
  info.Brush = partBrush(box, PaletteBrush::Gray);
}

int32_t CountFunction(const Board& board, std::string_view funId) {
  return static_cast<int32_t>(std::count_if(board.Boxes.begin(), board.Boxes.end(),
                                            [&](const pbProcessor& b) { return b.FunID == funId; }));
}

std::string GetProcName(const Board& board, int32_t k) {
  const pbProcessor& box = board.box(k);
  return box.Caption.Caption + "," + std::to_string(box.InstanceNo);
}

int32_t OutPinType(const Board& board, int32_t k, int32_t pin, bool connectedOnly) {
  return pinType(board, k, pin, connectedOnly, false);
}

int32_t InPinType(const Board& board, int32_t k, int32_t pin, bool connectedOnly) {
  return pinType(board, k, pin, connectedOnly, true);
}

std::vector<std::pair<int32_t, int32_t>> PinTargets(const Board& board, int32_t k, int32_t pin) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const pbConnector& c : board.Connections)
    if (c.ProzOut == k && c.PinOut == pin) out.emplace_back(c.ProzIn, c.PinIn);
  return out;
}

std::vector<int32_t> ClearSelection(Board& board) {
  std::vector<int32_t> changed;
  for (int32_t k = 1; k <= board.BoxCount(); ++k) {
    pbProcessor& box = board.box(k);
    if (box.Selected) {
      box.Selected = false;
      changed.push_back(k);
    }
  }
  return changed;
}

std::vector<int32_t> SelectInRect(Board& board, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t left = int64_t{std::min(x1, x2)} - board.ScrollH;
  const int64_t right = int64_t{std::max(x1, x2)} - board.ScrollH;
  const int64_t top = int64_t{std::min(y1, y2)} - board.ScrollV;
  const int64_t bottom = int64_t{std::max(y1, y2)} - board.ScrollV;
  std::vector<int32_t> changed;
  for (int32_t k = 1; k <= board.BoxCount(); ++k) {
    pbProcessor& box = board.box(k);
    const bool overlaps = !(box.Frame.X1 > right || box.Frame.X2 < left ||
                            box.Frame.Y1 > bottom || box.Frame.Y2 < top);
    if (overlaps != box.Selected) {
      box.Selected = overlaps;
      changed.push_back(k);
    }
  }
  return changed;
}

void DeleteBox(Board& board, int32_t k) {
  if (k == 0) return;
  const std::string f = board.box(k).FunID;
  const int32_t m = board.box(k).InstanceNo;
  const int32_t n = board.BoxCount();
  if (k != n) board.box(k) = std::move(board.box(n));
  board.Boxes.pop_back();

  for (int32_t c = 1; c <= board.ConnCount();) {
    const pbConnector& conn = board.conn(c);
    if (conn.ProzIn == k || conn.ProzOut == k)
      brdConn::Delete(board, c);  // the last connection now sits at c: look at c again
    else
      ++c;
  }
  for (pbConnector& conn : board.Connections) {
    if (conn.ProzIn == n) conn.ProzIn = k;
    if (conn.ProzOut == n) conn.ProzOut = k;
  }
  for (pbProcessor& box : board.Boxes)
    if (box.FunID == f && box.InstanceNo > m) --box.InstanceNo;
}

void DeleteSelected(Board& board) {
  for (int32_t k = board.BoxCount(); k >= 1; --k)
    if (board.box(k).Selected) DeleteBox(board, k);
}

void DeleteUnselected(Board& board) {
  for (int32_t k = board.BoxCount(); k >= 1; --k)
    if (!board.box(k).Selected) DeleteBox(board, k);
}

}  // namespace board::brdProz
