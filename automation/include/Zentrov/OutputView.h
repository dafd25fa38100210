#pragma once
// The output-view contract of a run: what Kernel calls on the views a client hands it with
// Kernel::SetoView. A client derives its views (forms, controls, test doubles) from OutputView
// and overrides the members its kind answers; a member it does not override raises automation
// error 438 ("Objekt unterstützt diese Eigenschaft oder Methode nicht"), as a call by name on an
// object without that member would, and the run treats that as a run-time error.
//
// Which view answers what:
//   protocol view          RichText (the text control the run appends to), ZOrder
//   NWatch view            Reset, Start, Show
//   TxtOut and Chart views Start, Show
//   GraficOut view         LoadPic, Show
//   TextOut view           txtOut, Show
// A view is used only when Name() gives a non-empty text (an element whose Name is empty, or
// whose Name throws, is skipped silently, as a missing element is).
#include <cstdint>
#include <string>

#include "Ostrakit/zkCommon.h"
#include "Zentrov/Zentrov.h"

class QTextEdit;

namespace zentrov {

class ZENTROV_API OutputView : public zkNamedObject {
 public:
  ~OutputView() override;

  // Protocol view: the rich-text control the run's texts are appended to (zkForm::AddText2Ctrl).
  // Null counts as a view without the text members: error 438.
  virtual QTextEdit* RichText();
  // Protocol view: brings the view to the front; the run passes 0.
  virtual void ZOrder(int32_t position);
  // NWatch view: clears the scatter view before it is filled again.
  virtual void Reset();
  // NWatch, TxtOut and Chart views: fills the view from the kernel library's current input (the
  // run has handed the work item's parameters and pins over). The empty text when the view could
  // be filled, else an error text, which the run reports and counts.
  virtual std::string Start();
  // Every output view: shows the view after it was filled (only when PopUpOutputWindow is on).
  virtual void Show();
  // GraficOut view: loads the picture file (full path); the flag is always true.
  virtual void LoadPic(const std::string& sFile, bool fFlag);
  // TextOut view: the text control whose whole text the run replaces by the console text.
  // Null counts as a view without the member: error 438.
  virtual QTextEdit* txtOut();
};

}  // namespace zentrov
