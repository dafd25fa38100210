#pragma once
// zkPictureBox: shows one picture file, at natural size with scroll bars or stretched to fit, and
// over the natural-size view the rectangular regions of interest of a sample set. The user
// selects, moves and resizes regions and pans the picture with the mouse; the owning form adds,
// removes and selects regions and reads their rectangles through the members below. The control
// keeps only each region's geometry and selection flag; names and classes live in the form, which
// keeps its region list in the control's order.
//
// Coordinates are pixels: picture pixels for regions and event arguments, control pixels for
// painting and the mouse. A picture point (x, y) shows at (x + OffsetX, y + OffsetY).
//
// Region numbers at the interface:
//   region number r (1..n, 0 = no region): ROI_Add's result, ROIselect's ROI, ROI_Select's and
//     ROI_Move's Index, the property ROI (0 addresses the selection snapshot);
//   r - 1 (0..n-1): ROI_Remove's Index, GetSelectedROI's result (-1 = none), ROImove's ROI.
//
// Storage: the picture is decoded once into a back buffer of (W + 24) x (H + 24) pixels with the
// picture's pixel (0, 0) at (8, 8); every paint copies from it. The control draws into its own
// surface (hDC) and Refresh makes that surface visible. During a drag, a region's old frame and
// grips are removed by copying four 9-pixel bands back from the back buffer.
//
// Errors (plat::AutomationError, source the control's object name or "zkPictureBox"):
//   - ROI set outside 0..n: number vbObjectError + 1 (-2147221503), description
//     "Index außerhalb des gültigen Bereiches"; m_ROI keeps its value.
//   - X, Y, dX, dY while m_ROI lies beyond n, ROI_Remove outside 0..n-1, ROI_Select outside
//     0..n, ROI_Move beyond n: number 9 with the run time's index text; nothing changes.
//   - LoadPic when the picture cannot be decoded: number 481, "Ungültiges Bild: " and the name;
//     when the user may not read the file (or a folder stands under the name): number 75 with
//     the object library's text that says so (zkFile::ReadFailure). The new FileName is kept and
//     no picture is on view (FailureNote).
#include <QImage>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Steuflor/zkUserControl.h"

class QScrollBar;
class zkSystemMetrics;

// One region: edges in picture pixels and the selection flag (-1 true, 0 false). Outside a mouse
// drag Left <= Right and Top <= Bottom; the public values are X = Left, Y = Top,
// dX = Right - Left, dY = Bottom - Top.
struct ROIRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int16_t Selected = 0;

  bool operator==(const ROIRect&) const = default;
};

class zkPictureBox : public zkUserControl {
  Q_OBJECT

 public:
  explicit zkPictureBox(QWidget* parent = nullptr);
  ~zkPictureBox() override;
  std::string ClassName() const override { return "zkPictureBox"; }

  // --- methods ------------------------------------------------------------------------------
  // Loads and shows a picture. The file is decoded whatever its ending (bitmap, JPEG, PNG, ...)
  // and the picture's size is the decoded one. The same name as FileName loads nothing, unless
  // that picture could not be shown: then the file is read again. Every region is then fitted
  // into the picture (moved in, and cut to the picture's size where it is larger) and the view
  // repainted. A new picture raises LoadPicture. Returns 0.
  //
  // A picture that cannot be shown becomes FileName and leaves no picture on view (size 0 x 0):
  // the picture area shows FailureNote() in its place, no region is drawn or taken with the
  // mouse, the regions keep their rectangles, and no event is raised. A file that is not there is
  // named in the area only; one that cannot be read or decoded raises error 75 or 481 as well,
  // except when the same name failed so just before. With fNew true the file is read even under
  // the name on view: a user's choice of a picture shows the file as it is now.
  //
  // The call lets pending events through once, after FileName has taken the new name and before
  // the file is read. A handler that loads another picture then (or clears it) wins: this call
  // returns 0 without reading its file.
  int32_t LoadPic(const std::string& FileName, const QVariant& fNew = {});
  // Shows no picture, as a new control: FileName empty, size 0 x 0, no FailureNote. The regions
  // keep their rectangles for the next picture. No event.
  void ClearPic();
  // Appends a selected region at (X, Y) of size dX x dY (X or Y <= 0: the visible part's left or
  // top edge), makes it active, raises ROIselect and returns its number n + 1.
  int32_t ROI_Add(int32_t X, int32_t Y, int32_t dX, int32_t dY);
  // Removes region Index + 1; the later ones move down. No event.
  void ROI_Remove(int16_t Index);
  // Selects region Index alone (0: none), sets m_ROI = Index and raises ROIselect. fCentred is
  // accepted and not used.
  void ROI_Select(int32_t Index, bool fCentred = false);
  // Sets region Index's rectangle, adjusted to the picture, and writes the adjusted values back;
  // scrolls the view when the rectangle leaves it. Nothing for Index < 1. No event.
  void ROI_Move(int16_t Index, int32_t& X, int32_t& Y, int32_t& dX, int32_t& dY);
  // Removes every region (the snapshot is zeroed; m_Active and m_ROI keep their values).
  void ROI_Clear();
  // The same as ROI_Clear; the picture stays.
  void Clear();
  // r - 1 of the first selected region, -1 when none.
  int32_t GetSelectedROI() const;
  // Erases region m_ROI's frame (natural size only), draws all regions and shows the surface.
  void Refresh();

  // --- properties ---------------------------------------------------------------------------
  const std::string& FileName() const { return m_FileName; }
  void FileName(const std::string& name);  // stores the name only, no load
  bool AllowROImove() const { return m_AllowROImove; }
  void AllowROImove(bool v);
  bool ShowROIs() const { return m_ShowROIs; }
  void ShowROIs(bool v);
  bool SizeGrip() const { return m_SizeGrip; }
  void SizeGrip(bool v);
  bool Stretch() const { return m_Stretch; }
  void Stretch(bool v);
  int32_t ROI() const { return m_ROI; }
  void ROI(int32_t v);
  // Edges of element m_ROI: X and Y set Left or Top only; dX and dY set Right or Bottom from
  // Left or Top. No clamping, no redraw.
  int32_t X() const;
  void X(int32_t v);
  int32_t Y() const;
  void Y(int32_t v);
  int32_t dX() const;
  void dX(int32_t v);
  int32_t dY() const;
  void dY(int32_t v);
  // Always no picture; a set puts the image into the back buffer unchanged (no size or region
  // change).
  QImage Picture() const { return {}; }
  void Picture(const QImage& picture);
  // The drawn surface and the window.
  QPaintDevice* hDC();
  QWidget* hWnd() { return this; }

  // --- state, read only (for the owner and tests) --------------------------------------------
  int32_t PicWidth() const { return m_PicWidth; }
  int32_t PicHeight() const { return m_PicHeight; }
  int32_t OffsetX() const { return m_OffsetX; }
  int32_t OffsetY() const { return m_OffsetY; }
  // What the picture area says in the place of FileName's picture when it could not be shown
  // (the file named, and why); empty while the picture is on view.
  const std::string& FailureNote() const { return m_FailureNote; }
  // Elements 0..n: 0 the selection snapshot, 1..n the regions.
  const std::vector<ROIRect>& ROIs() const { return m_ROIs; }
  int32_t ROICount() const { return static_cast<int32_t>(m_ROIs.size()) - 1; }
  int32_t Active() const { return m_Active; }
  int32_t Mode() const { return m_Mode; }
  bool MouseIsDown() const { return m_MouseDown; }
  QScrollBar* HScroll1() const { return m_HScroll1; }
  QScrollBar* VScroll1() const { return m_VScroll1; }
  // The back buffer ((W + 24) x (H + 24), picture at (8, 8)) and the drawn surface.
  const QImage& BackBuffer() const { return m_Picture1; }
  const QImage& Surface() const { return m_Surface; }
  // The hit code (0..9) of a control point on region r (1..n).
  int32_t HitTest(int32_t r, double x, double y) const;

  void InitProperties() override;
  void ReadProperties(const zkPropertyBag& bag) override;
  void WriteProperties(zkPropertyBag& bag) override;

 Q_SIGNALS:
  // A press and release on the control.
  void Click();
  // After every step of a mouse drag of the active region: ROI = active region - 1, the
  // rectangle with its edges put in order.
  void ROImove(int32_t ROI, int32_t X, int32_t Y, int32_t dX, int32_t dY);
  // After every accepted press, ROI_Add and ROI_Select: ROI = region number (0 = none, then the
  // snapshot's rectangle).
  void ROIselect(int32_t ROI, int32_t X, int32_t Y, int32_t dX, int32_t dY);
  // After a new picture was loaded: its width and height, and the planes and bit count of the
  // file's bitmap information header (for a file that is no bitmap 1 and the decoded bits).
  void LoadPicture(int32_t X, int32_t Y, int32_t Planes, int32_t Colors);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int scrollWidth() const;
  int scrollHeight() const;
  bool readBitmapInfo(int32_t& planes, int32_t& colors) const;
  void showFailure(const std::string& note);
  void fitROIs();
  void layout();
  void paintPicture();
  void drawROIs(bool erase);
  void drawROI(int32_t r);
  void eraseROI(int32_t r);
  bool IsNear(double x, double y, double cx, double cy) const;
  void activateROI(int32_t r, int32_t code);
  void onHScroll(int value);
  void onVScroll(int value);
  void setPointer(int32_t code);
  ROIRect& roiAt(int32_t index);
  const ROIRect& roiAt(int32_t index) const;
  [[noreturn]] void raiseIndexError() const;
  std::string errorSource() const;

  // Picture.
  std::string m_FileName;
  int32_t m_PicWidth = 0;
  int32_t m_PicHeight = 0;
  QImage m_Picture1;  // back buffer
  QImage m_Surface;   // what the control shows
  std::string m_FailureNote;  // FileName's picture could not be shown: why
  // View.
  int32_t m_OffsetX = 0;
  int32_t m_OffsetY = 0;
  QScrollBar* m_HScroll1;
  QScrollBar* m_VScroll1;
  // Regions.
  std::vector<ROIRect> m_ROIs;
  int32_t m_Active = 0;
  int32_t m_Mode = 0;
  int32_t m_ROI = 0;
  bool m_Stretch = false;
  bool m_SizeGrip = false;
  bool m_AllowROImove = true;
  bool m_ShowROIs = true;
  // Mouse.
  bool m_MouseDown = false;
  int32_t m_DownX = 0;
  int32_t m_DownY = 0;
  int32_t m_DownOffsetX = 0;
  int32_t m_DownOffsetY = 0;
  bool m_Clicked = false;  // a press on the control waits for its release (Click)
};
