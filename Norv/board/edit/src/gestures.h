#pragma once
// The gestures of the board editing, one class per kind of press: each follows the mouse while
// the button is held and finishes at the release. The press that starts a gesture is the
// editor's (editor.cpp), so that the order in which a press is recognised stays in one place.
#include <QPointF>
#include <memory>

#include "board/edit/editor.h"

namespace board::edit {

class Gesture {
 public:
  explicit Gesture(Editor& editor) : e_(editor) {}
  virtual ~Gesture() = default;
  Gesture(const Gesture&) = delete;
  Gesture& operator=(const Gesture&) = delete;

  // A processed move with the button held, at a view point.
  virtual void Move(const QPointF&) {}
  // The release at a view point; `at` is what lies under it.
  virtual void Release(const QPointF&, const HitInfo&) {}

 protected:
  Editor& e_;
};

// The pressed box (and the other selected boxes) follow the mouse in grid steps; the release
// takes the last partial step for the pressed box alone and ends in one snapshot.
std::unique_ptr<Gesture> MoveBoxesGesture(Editor& editor);
// The view follows the mouse in grid steps; a release at other offsets raises Changed.
std::unique_ptr<Gesture> PanGesture(Editor& editor);
// A dotted rectangle from the press point selects exactly the boxes it touches.
std::unique_ptr<Gesture> RubberBandGesture(Editor& editor);
// A rubber line from the pressed output pin (fromOutput) or input pin to the nearest pin of the
// other kind; the release connects, refuses (beep, or message 20001 for a cycle) or drops it.
std::unique_ptr<Gesture> WireGesture(Editor& editor, bool fromOutput);
// A middle segment of the pressed connection follows the mouse; the rest of the board comes
// from the back buffer at every step.
std::unique_ptr<Gesture> SegmentGesture(Editor& editor);
// A pressed close button, enable lamp or info button acts when released on such a button.
std::unique_ptr<Gesture> CloseButtonGesture(Editor& editor);
std::unique_ptr<Gesture> SwitchGesture(Editor& editor);
std::unique_ptr<Gesture> InfoButtonGesture(Editor& editor);

}  // namespace board::edit
