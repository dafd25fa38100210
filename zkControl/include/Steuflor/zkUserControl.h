#pragma once
// The hosting services every control of the library is built on.
//
// A control is a QWidget placed on a form (its container). What the controls rely on:
// - Property bag: the control's persisted properties as (name, value) pairs. Reading a key gives
//   the stored value or, when the key is missing, the read default; writing a value equal to the
//   write default stores nothing. A container keeps the bag of each control (form files).
// - Life cycle: a newly placed control gets InitProperties, a loaded one ReadProperties; saving
//   calls WriteProperties. A control made in code calls one of the first two itself.
// - Property-changed notification: every property set ends with PropertyChanged(name) to the
//   container.
// - Ambient properties of the container: UserMode (true when the program runs, false in a form
//   designer; a container switches it off with setDesignMode) and the container's font.
// - Extender (the container's view of the control): Align (0 none, 1 top, 2 bottom, 3 left,
//   4 right: zkAlignLayout docks the control at that edge of its form), Visible, position and size
//   in twips, Move and Parent (the hosting widget).
// - The screen's twips per pixel (zkScreen), bitmap resources by number, the about box.
//
// Events of the controls are std::function members raised to the owner (one handler each);
// arguments passed by reference are read back after the handler returns.
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#define STEUFLOR_API __attribute__((visibility("default")))

namespace steuflor {

// The library's version: 3.7.0.199.
inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 7;
inline constexpr int kVersionRevision = 199;
// "3.7": the text of the controls' Version property.
STEUFLOR_API std::string VersionText();

// The bitmap resource of that number (101 to 136 the progress bar's bars, 201 to 208 the caption
// bar's button symbols); a null pixmap for a number the library does not hold.
STEUFLOR_API QPixmap LoadResPicture(int id);

// Twips per screen pixel (15 at 96 dots per inch), as single-precision values.
STEUFLOR_API float TwipsPerPixelX();
STEUFLOR_API float TwipsPerPixelY();

// Mouse buttons (left 1, right 2, middle 4) and shift keys (Shift 1, Ctrl 2, Alt 4) as the
// controls' mouse and key events report them.
STEUFLOR_API int16_t ButtonCode(Qt::MouseButtons buttons);
STEUFLOR_API int16_t ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace steuflor

class QKeyEvent;
class QMouseEvent;

// The input events a control passes on to its owner, with the window's values: X and Y in pixels
// (in twips where a control says so), Button and Shift as steuflor::ButtonCode and ShiftCode,
// KeyCode a virtual-key code, KeyAscii the character typed.
struct STEUFLOR_API zkInputEvents {
  using MouseEvent = std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)>;
  std::function<void()> Click;
  std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyDown;
  std::function<void(int16_t& KeyAscii)> KeyPress;
  std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyUp;
  MouseEvent MouseDown;
  MouseEvent MouseMove;
  MouseEvent MouseUp;

  // Raises the event for a Qt mouse event with these buttons; the position is multiplied by scale.
  static void RaiseMouse(const MouseEvent& event, const QMouseEvent* e, Qt::MouseButtons buttons,
                         double scaleX = 1, double scaleY = 1);
  // KeyDown, then KeyPress when the key gives one character. False when a KeyPress handler set
  // KeyAscii to 0 (the key is taken).
  bool RaiseKeyPress(const QKeyEvent* e) const;
  void RaiseKeyRelease(const QKeyEvent* e) const;
};

class STEUFLOR_API zkPropertyBag {
 public:
  // The stored value of the key, or defaultValue when it is missing.
  QVariant ReadProperty(const std::string& name, const QVariant& defaultValue = {}) const;
  // Stores the value, unless it equals defaultValue (then a stored value is dropped).
  void WriteProperty(const std::string& name, const QVariant& value,
                     const QVariant& defaultValue = {});
  bool Contains(const std::string& name) const { return values_.count(name) != 0; }
  const std::map<std::string, QVariant>& Values() const { return values_; }

 private:
  std::map<std::string, QVariant> values_;
};

class STEUFLOR_API zkUserControl : public QWidget {
 public:
  explicit zkUserControl(QWidget* parent = nullptr);
  ~zkUserControl() override;

  // The control's class name ("zkBar", ...), shown by the about box.
  virtual std::string ClassName() const = 0;
  // Shows the library's about box for this control modally and waits until it is closed.
  void AboutBox() const;
  // The library's version, "3.7"; setting it stores nothing but is reported as a change.
  std::string Version() const { return steuflor::VersionText(); }
  void Version(const std::string&) { NotifyPropertyChanged("Version"); }

  virtual void InitProperties() {}
  virtual void ReadProperties(const zkPropertyBag& bag) { (void)bag; }
  virtual void WriteProperties(zkPropertyBag& bag) { (void)bag; }

  // The container's notification of a changed property.
  std::function<void(const std::string& name)> PropertyChanged;

  // --- ambient properties -------------------------------------------------------------------
  // False while a container up the parent chain is in design mode.
  bool UserMode() const;
  // Puts a container (and every control inside it) into design mode or back into run mode.
  static void setDesignMode(QWidget* container, bool design);
  // The container's font (the application's font without a container).
  QFont AmbientFont() const;

  // --- extender -----------------------------------------------------------------------------
  int32_t Align() const { return align_; }
  void Align(int32_t align);
  // Position and size in the container, in twips.
  double ExtLeft() const;
  double ExtTop() const;
  double ExtWidth() const;
  double ExtHeight() const;
  void ExtLeft(double twips);
  void ExtTop(double twips);
  void ExtWidth(double twips);
  void ExtHeight(double twips);
  void Move(double left, double top, double width, double height);

 protected:
  void NotifyPropertyChanged(const std::string& name) {
    if (PropertyChanged) PropertyChanged(name);
  }

 private:
  int32_t align_ = 0;
};
