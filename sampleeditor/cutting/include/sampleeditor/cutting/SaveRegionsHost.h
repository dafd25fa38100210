#pragma once
// What the cutting dialog reads of, and asks of, the editor's main form. The main form
// implements it; the dialog knows nothing else of the form.
#include <cstdint>
#include <string>

class QWidget;
class zkPictureBox;

// The rectangle boxes of the selected region as the form shows them: left edge, top edge, width
// and height, decimal integers in picture pixels.
struct RegionBoxTexts {
  std::string X;
  std::string Y;
  std::string DX;
  std::string DY;
};

class SaveRegionsHost {
 public:
  virtual ~SaveRegionsHost() = default;

  // The editor's window: the dialog's owner, and where the wait cursor shows.
  virtual QWidget* Window() = 0;
  // The editor's program folder, without a trailing separator; its "Scripts" folder holds the
  // prepared script "Extract.zkr".
  virtual std::string AppPath() const = 0;
  // The target folder of the cut regions, ending with a separator.
  virtual std::string PathROI() const = 0;
  // The "Debug" setting of the editor's settings (section "Stich"), False when missing.
  virtual bool DebugSetting() const = 0;

  // The picture box showing the current picture with the set's regions. Selecting region r
  // there (ROI_Select) makes the form show it in its region boxes and region choice.
  virtual zkPictureBox& PictureBox() = 0;
  // Number of pictures of the set and of regions of the set.
  virtual int32_t PictureCount() const = 0;
  virtual int32_t RegionCount() const = 0;
  // The region boxes and the name in the region choice, for the region selected now.
  virtual RegionBoxTexts RegionBoxes() const = 0;
  virtual std::string RegionName() const = 0;

  // Goes to the set's first picture, or to the next one (after the last: the first again),
  // exactly as the tool-bar buttons do.
  virtual void FirstPicture() = 0;
  virtual void NextPicture() = 0;
  // The position (from 1) of the picture chosen in the editor, 0 when none is; and choosing
  // picture k again, as a click on it does.
  virtual int32_t ChosenPicture() const = 0;
  virtual void ChoosePicture(int32_t k) = 0;
};
