#pragma once
// frmDocPic: the picture document window. It shows one picture, the bitmap a picture display
// processor wrote for a run or a picture file the user opened, at a zoom of 10 % to 1000 %:
// centred while it is smaller than the view, scrolled with the scroll bars, the mouse wheel (Shift
// for across), the arrow keys or by dragging it with the left mouse button while it is larger; zoomed with the keypad plus and
// minus keys (x 1.5, / 1.5), Ctrl+Home (100 %), by dragging with any other mouse button (up by
// 66 pixels multiplies the zoom by e) or from the main window's zoom box (SetZoom). Home scrolls
// to the top-left corner.
//
// Opening it for a run's picture output (the main window, for a call command of output type 4):
//   auto* w = new frmDocPic(host);                  // once per command; keep a QPointer
//   mainWindow.AddDocWindow(w);
//   w->SetCaption(displayName);                     // the box's display name
//   if (w->LoadPic(pictureFile, true)) w->parentWidget()->show();
// Every later pass calls LoadPic again with fNew = true, which resets the zoom to 100 % and fits
// the window to the picture. LoadPic reads the whole file, so the caller may delete it at once.
// A window that only shows the next picture the user picks calls LoadPic with fNew = false,
// which keeps zoom and scroll position while the size stays the same.
//
// The window answers PrintOut, Copy, Paste, Save, FileName and Zoom of the document-window
// contract (Edit passes Copy and Paste on). Every command works on the picture at full size,
// never on the zoomed view.
//
// Geometry, in view pixels: DW = width x zoom and DH = height x zoom are the displayed size; the
// picture rectangle's left and top are 0 or negative while it is scrolled and positive while it
// is centred; "Round" rounds halves to the even number, and a result beyond 32 bits is an
// overflow error.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "Ostrakit/zkForm.h"
#include "docs/doc_window.h"

class QPrinter;
class QScrollBar;
class QSizeGrip;

namespace docs {

class frmDocPic : public DocWindow {
  Q_OBJECT
 public:
  // A window with the caption text 2479 "Anzeige" and no picture. `host` (not owned) receives
  // the activation and the zoom box's updates.
  explicit frmDocPic(DocHost& host, QWidget* parent = nullptr);
  ~frmDocPic() override;

  // --- the document-window contract --------------------------------------------------------
  // One page on the program's printer: the caption in Tahoma 12 bold centred across the page,
  // halfway down the top margin, and the picture at one printer pixel per picture pixel with its
  // top-left corner 20 mm from the left and 25 mm from the top of the printable area. Ends the
  // print job. A printer that cannot be opened raises error 482 "Druckerfehler". PrintOut() prints
  // on the program's printer as one ostrakit::PrintJob.
  void PrintOut() override;
  void PrintOut(QPrinter& printer);
  // Puts the full-size picture on the clipboard as an image.
  void Copy();
  // With an image on the clipboard: shows it (the zoom stays), placed as after a resize, names
  // the window "Image" (numbered when a document window of that caption is open) and empties
  // FileName. Anything else on the clipboard: nothing happens.
  void Paste();
  void Edit(EditCommand command) override;
  // Writes the full-size picture in the format the extension names: ".bmp" a Windows bitmap,
  // ".jpg" or ".jpeg" a JPEG file (quality 90), letters in any case. A file that may not be
  // written (a folder, a read-only file) shows the file check's message; another extension shows
  // a refusal naming the file; neither changes anything. After the file is written, FileName is
  // the path and the caption its file name with the extension. The file is replaced only once
  // the new one is complete (plat::FileReplacement). A failed write is said in one message naming
  // the file and the cause (zkFile::WriteFailure) and leaves an existing file, FileName and the
  // caption; any other failure in the program's common error message naming "frmDocPic::Save".
  void Save(const std::string& path) override;
  std::string FileName() const override { return fileName_; }
  void SetFileName(const std::string& name) override { fileName_ = name; }
  // Get: Round(zoom x 100). Set: zoom to `percent` (below 10 gives 10 %, above 1000 gives
  // 1000 %) around the picture point at the window's centre, and show it in the zoom box. The
  // window keeps its size; a picture that outgrows the view gets scroll bars.
  int32_t Zoom() const override;
  void SetZoom(int32_t percent) override;
  // Bitmap and JPEG files.
  std::string SaveFilter() const override;

  // --- the window's own members ------------------------------------------------------------
  // Loads and shows a picture file (a Windows bitmap, JPEG or anything else Qt reads); the file
  // is read whole and not needed afterwards. False when no such file exists (nothing changes).
  // fNew asks for a fresh geometry (zoom 100 %, window fitted to the picture); the window sets
  // it to true itself when the picture's size changed. A file the loader cannot read raises
  // error 481 "Ungültiges Bild" and leaves the window as it was.
  bool LoadPic(const std::string& fileName, bool& fNew);
  // The same for a caller that does not read fNew back (a literal true or false).
  bool LoadPic(const std::string& fileName, bool&& fNew) { return LoadPic(fileName, fNew); }
  // Places the picture in the view; with fNew (window neither minimised nor maximised) first
  // sizes the window to the picture: its client area the picture plus the sunken edge, the
  // outer window at least 100 x 10 pixels.
  void Calc_Size(bool fNew);
  // Pans along each axis where the picture is larger than the view: the picture follows the
  // mouse from the drag's start point and stops at its edges.
  void Calc_Move(float X, float Y);
  // Lays out the view and the scroll bars for the window's size, then places and draws the
  // picture. Nothing while LoadPic runs.
  void Form_Resize();
  // The left and top of the rectangle where the picture was last drawn; setting them changes
  // only which area the next erase clears.
  int32_t Pic_Left() const { return m_OldRect.Left; }
  int32_t Pic_Top() const { return m_OldRect.Top; }
  void SetPic_Left(int32_t v) { m_OldRect.Left = v; }
  void SetPic_Top(int32_t v) { m_OldRect.Top = v; }
  // The activation steps: the host's active document and zoom box; a window whose drawing
  // failed closes; on the first activation the window is fitted into the MDI area. Runs by
  // itself when the window (or its MDI sub-window) is activated.
  void Activate();

  // The picture at full size, the view and the scroll bars (scroll bars step 20 pixels).
  const QImage& Pic() const { return pic_; }
  QWidget* picView() const { return picView_; }
  QScrollBar* HScroll1() const { return hScroll_; }
  QScrollBar* VScroll1() const { return vScroll_; }

 protected:
  // Clears the zoom box and the active-document reference.
  void FormUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  double DW() const { return m_PicWidth * m_Zoom; }
  double DH() const { return m_PicHeight * m_Zoom; }
  int32_t VW() const;
  int32_t VH() const;
  // The widget that is the window: the MDI sub-window holding this one, or this one.
  QWidget* frameWidget();

  void DrawPicture();
  // Says that a picture is too large for the window.
  void SayTooLarge() const;
  void ErasePicture();
  void CenterOnPoint(double px, double py);
  void UpdateScrollBars();
  void paintView(QPaintEvent* event);
  void viewMouseDown(Qt::MouseButton button, float X, float Y);
  void viewMouseMove(Qt::MouseButtons buttons, float X, float Y);
  void viewMouseUp(Qt::MouseButton button);
  void scrolled(bool horizontal, int value);
  void wheelScroll(QPoint angle, Qt::KeyboardModifiers modifiers);
  void arrowMove(int dx, int dy);
  // The scroll bars the picture needs in the window as it now is.
  struct Bars {
    bool horizontal, vertical;
  };
  Bars BarsNeeded() const;

  QWidget* picView_;
  QScrollBar* hScroll_;
  QScrollBar* vScroll_;
  QSizeGrip* grip_;

  QImage pic_;      // the picture at full size
  QImage shown_;    // the same, or its 32-bit copy, ready for drawing
  std::string fileName_;
  double m_Zoom = 0;
  double m_ZoomStart = 0;
  int32_t m_PicWidth = 0;
  int32_t m_PicHeight = 0;
  zkRect m_PicRect;
  zkRect m_OldRect;
  zkRect m_StartRect;
  float m_StartX = 0;
  float m_StartY = 0;
  QString savedCaption_;
  bool m_Dragging = false;
  bool m_Loading = false;
  bool m_Failed = false;
  bool m_Placed = false;
};

}  // namespace docs
