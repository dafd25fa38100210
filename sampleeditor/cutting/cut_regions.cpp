// The run of frmSave: for every region, the script's parameters and one kernel load and run.
#include <QLabel>
#include <QTextEdit>

#include "Ostrakit/zkAPI.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Steuflor/zkProgressBar.h"
#include "Zentrov/Kernel.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/progid.h"
#include "sampleeditor/cutting/frmSave.h"
#include "sampleeditor/zkPictureBox.h"

namespace {

// The kernel, made by its ProgID; null after a stop box when it cannot be made.
std::unique_ptr<zentrov::Kernel> createKernel() {
  try {
    std::unique_ptr<plat::CreatableObject> made = plat::CreateObject(zentrov::kKernelProgId);
    if (auto* kernel = dynamic_cast<zentrov::Kernel*>(made.get())) {
      made.release();
      return std::unique_ptr<zentrov::Kernel>(kernel);
    }
    plat::messageBox(std::string(zentrov::kKernelProgId) + ": falscher Objekttyp", "",
                     plat::MB_OK | plat::MB_ICONHAND);
  } catch (const plat::AutomationError& e) {
    plat::messageBox(e.description(), "", plat::MB_OK | plat::MB_ICONHAND);
  }
  return nullptr;
}

}  // namespace

std::string frmSave::TargetFile(const std::string& pathROI, const std::string& picture,
                                const std::string& region) {
  const size_t slash = picture.find_last_of("\\/");
  std::string name = slash == std::string::npos ? picture : picture.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return pathROI + name + "_" + region + ".bmp";
}

void frmSave::CutRegions(int32_t mode) {
  const std::string script = ScriptPath();
  if (!zkFile().CheckFile(script, "", true)) return;

  running_ = true;
  cancel_ = false;
  const int32_t pictures = mode == 2 ? host_.PictureCount() : 1;
  const int32_t regions = mode > 0 ? host_.RegionCount() : 1;
  // With no regions there is nothing to count: the bar stays empty instead of dividing by 0.
  zkProgressBar1_->Max(std::max(1, regions * pictures));
  zkProgressBar1_->Value(0);
  if (mode == 2) host_.FirstPicture();

  bool stop = false;
  for (int32_t p = 1; p <= pictures && !stop; ++p) {
    for (int32_t r = 1; r <= regions; ++r) {
      zkPictureBox& box = host_.PictureBox();
      if (mode == 0) {
        if (box.ROI() == 0) {
          stop = true;
          break;
        }
      } else {
        box.ROI_Select(r);
      }
      if (!cutOne(script)) {
        stop = true;
        break;
      }
      if (cancel_) break;
    }
    if (stop) break;
    if (mode == 2) host_.NextPicture();
    if (cancel_) break;
  }

  running_ = false;
  if (!txtOut_->isVisible()) hide();
}

// One region: progress, labels, the six script values and the kernel's load and run. False when
// the kernel could not be made or a kernel call failed outright (reported).
bool frmSave::cutOne(const std::string& script) {
  zkPictureBox& box = host_.PictureBox();
  const std::string picture = box.FileName();
  const std::string region = host_.RegionName();
  const RegionBoxTexts rect = host_.RegionBoxes();

  zkProgressBar1_->Value(zkProgressBar1_->Value() + 1);
  const int width = this->width() - lblPicture_->x() - zkProgressBar1_->x();
  lblPicture_->setText(
      QString::fromStdString(zkCommon().GetShortText(font(), picture, width, 0)));
  lblROI_->setText(QString::fromStdString(region));

  const zkAPI api;
  api.WritePPs("Parameter0", "0", "Rfile://" + picture, script);
  api.WritePPs("Parameter1", "0", rect.X, script);
  api.WritePPs("Parameter1", "1", rect.Y, script);
  api.WritePPs("Parameter1", "4", rect.DX, script);
  api.WritePPs("Parameter1", "5", rect.DY, script);
  api.WritePPs("Parameter2", "0", "Wfile://" + TargetFile(host_.PathROI(), picture, region),
               script);

  if (!kernel_) kernel_ = createKernel();
  if (!kernel_) return false;
  try {
    kernel_->PopUpOutputWindow(false);
    kernel_->DeleteTempFile(true);
    std::string dir = host_.AppPath();
    kernel_->SetDir(dir);
    zentrov::ViewArray views{nullptr, &protocol_};
    kernel_->SetoView(views);
    kernel_->Script(script);
    bool loadAgain = false;
    kernel_->Start(loadAgain);
  } catch (const plat::AutomationError& e) {
    plat::messageBox(e.description(), "", plat::MB_OK | plat::MB_ICONHAND);
    return false;
  }
  return true;
}
