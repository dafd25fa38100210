// The run of frmSave: for every region, the script's parameters and one kernel load and run.
#include <QEventLoop>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkFreeText.h"
#include "Steuflor/zkProgressBar.h"
#include "Zentrov/Kernel.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/progid.h"
#include "sampleeditor/cutting/earlier_cut.h"
#include "sampleeditor/cutting/extract_script.h"
#include "sampleeditor/cutting/frmSave.h"
#include "sampleeditor/cutting/region_file.h"
#include "sampleeditor/cutting/region_values.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/set_file.h"
#include "sampleeditor/texts.h"
#include "sampleeditor/zkPictureBox.h"

namespace {

// The kernel, made by its ProgID; null after a stop box when it cannot be made, which names the
// ProgID with the cause (the system's text alone says only that some component made nothing).
// The run then ends; the editor goes on, and the next run tries again.
std::unique_ptr<zentrov::Kernel> createKernel() {
  try {
    std::unique_ptr<plat::CreatableObject> made = plat::CreateObject(zentrov::kKernelProgId);
    if (auto* kernel = dynamic_cast<zentrov::Kernel*>(made.get())) {
      made.release();
      return std::unique_ptr<zentrov::Kernel>(kernel);
    }
    std::string text = zentrov::kKernelProgId;
    text += ": falscher Objekttyp";
    plat::messageBox(text, "", plat::MB_OK | plat::MB_ICONHAND);
  } catch (const plat::AutomationError& e) {
    plat::messageBox(std::string(zentrov::kKernelProgId) + ": " + e.description(), "", plat::MB_OK | plat::MB_ICONHAND);
  }
  return nullptr;
}

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

int64_t boxNumber(const std::string& text) {
  const std::string t = trimmed(text);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

// Why the region's file was not written: the system's cause where the file cannot be written
// there, else the processor's text without the line the kernel adds after it (the processor
// and the path of its library).
std::string failureText(const std::string& target, const RegionBoxTexts& rect, const std::string& runError) {
  const int cause = RegionFileRefusal(target, RegionFileBytes(boxNumber(rect.DX), boxNumber(rect.DY)));
  if (cause == EISDIR) return zkCommon().Anfü(target) + MCommon::GetLangStr(10008);
  if (cause != 0) return zkFile().WriteFailure(target, cause);
  return zkFile().GetFile(target) + ": " + runError.substr(0, runError.rfind("\r\nProzessor: "));
}

// "N Ausschnitt(e) ..." with the count, then the lines, at most frmSave::kFailuresNamed of them.
std::string countedList(size_t n, const std::string& one, const std::string& many, const std::vector<std::string>& lines) {
  std::string text = n == 1 ? "1 " + one : std::to_string(n) + " " + many;
  const size_t named = std::min(lines.size(), frmSave::kFailuresNamed);
  for (size_t i = 0; i < named; ++i) text += "\r\n" + ostrakit::ReplaceLineBreaks(lines[i], " ");
  if (lines.size() > named) text += "\r\n… und " + std::to_string(lines.size() - named) + " weitere.";
  return text;
}

}  // namespace

std::string frmSave::NumberedFile(const std::string& target, int32_t n) {
  const size_t slash = target.find_last_of("\\/");
  size_t dot = target.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = target.size();
  return target.substr(0, dot) + "_" + std::to_string(n) + target.substr(dot);
}

std::string frmSave::freeTarget(const std::string& target, const std::string& picture,
                                const std::string& region) const {
  // A region that failed keeps its name as well, so that each one is named by its own file.
  const auto taken = [&](const std::string& file) {
    const auto same = [&](const std::string& w) { return plat::iequals(w, file); };
    return std::any_of(written_.begin(), written_.end(), same) ||
           std::any_of(failed_.begin(), failed_.end(), [&](const CutFailure& f) { return same(f.File); }) ||
           !owners_->MayWrite(file, picture, region);
  };
  std::string file = target;
  for (int32_t n = 2; taken(file); ++n) file = NumberedFile(target, n);
  return file;
}

std::string frmSave::TargetFile(const std::string& pathROI, const std::string& picture,
                                const std::string& region) {
  const size_t slash = picture.find_last_of("\\/");
  std::string name = slash == std::string::npos ? picture : picture.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return pathROI + name + "_" + region + ".bmp";
}

void frmSave::CutRegions(int32_t mode) {
  // Without a script nothing is cut: the dialog, shown for the run, goes again.
  if (!zkFile().CheckFile(ScriptPath(), "", true)) {
    hide();
    return;
  }
  const ExtractScriptCopy copy(ScriptPath());
  if (copy.Path().empty()) {
    hide();
    plat::messageBox(copy.Failure(), "", plat::MB_OK | plat::MB_ICONHAND);
    return;
  }
  const std::string& script = copy.Path();

  running_ = true;
  cancel_ = false;
  std::optional<CutFolderLock> lock;
  lock.emplace(host_.PathROI());
  if (!takeFolder(*lock, mode)) {
    running_ = false;
    hide();
    plat::messageBox(FolderBusyMessage(host_.PathROI()), "", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  written_.clear();
  renamed_.clear();
  failed_.clear();
  named_.clear();
  ownersFailure_.clear();
  ownersWriteFailure_.clear();
  // A folder that cannot be locked is cut into all the same (another cut at the same time could
  // take its names); one that is not there fails at each region, which says so.
  if (const int cause = lock->Failure(); cause != 0 && cause != ENOENT && cause != ENOTDIR)
    ownersFailure_ = "Der Ordner \"" + host_.PathROI() + "\" kann für diesen Schnitt nicht gesperrt werden (" +
                     std::strerror(cause) + "); ein Schnitt, der zur gleichen Zeit in ihn schreibt, kann Namen dieses Schnitts nehmen.";
  owners_.emplace(host_.PathROI());
  if (!owners_->ReadFailure().empty())
    ownersFailure_ += (ownersFailure_.empty() ? "" : "\r\n") + owners_->ReadFailure() +
                      " Ohne sie erhalten Ausschnitte, deren Dateien schon im Ordner liegen, eigene Namen.";
  const int32_t pictures = mode == 2 ? host_.PictureCount() : 1;
  const int32_t regions = mode > 0 ? host_.RegionCount() : 1;
  // With no regions there is nothing to count: the bar stays empty instead of dividing by 0.
  zkProgressBar1_->Max(std::max(1, regions * pictures));
  zkProgressBar1_->Value(0);
  // What the user had chosen comes back after a cut of every picture.
  const int32_t chosenPicture = host_.ChosenPicture();
  const int32_t chosenRegion = host_.PictureBox().ROI();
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

  if (mode == 2 && chosenPicture > 0) {
    host_.ChoosePicture(chosenPicture);
    if (chosenRegion <= host_.PictureBox().ROICount()) host_.PictureBox().ROI_Select(chosenRegion);
  }

  running_ = false;
  // After every region of every picture: the numbered files of these names that no region wrote
  // are an earlier cut's, of a picture no longer in the set.
  std::vector<std::string> earlier;
  if (mode == 2 && !stop && !cancel_) {
    std::vector<std::string> taken = written_;
    for (const CutFailure& f : failed_) taken.push_back(f.File);
    earlier = EarlierNumberedFiles(named_, taken);
  }
  // Another cut may go on while this one's box waits for the user.
  lock.reset();
  if (!txtOut_->isVisible()) hide();
  // Where the pieces went (the target folder is a setting the user may not have chosen), and
  // which could not be written: the kernel writes its reasons into a protocol that stays hidden.
  if (!written_.empty() || !failed_.empty()) {
    const uint32_t icon = !failed_.empty()  ? plat::MB_ICONHAND
                          : !earlier.empty() ? plat::MB_ICONEXCLAMATION
                                             : plat::MB_ICONINFORMATION;
    std::string report = CutReport(static_cast<int32_t>(written_.size()), host_.PathROI(), renamed_, failed_, earlier);
    for (const std::string* note : {&ownersFailure_, &ownersWriteFailure_})
      if (!note->empty()) report += "\r\n" + *note;
    plat::messageBox(report, "", plat::MB_OK | icon);
  }
}

bool frmSave::takeFolder(CutFolderLock& lock, int32_t mode) {
  for (;;) {
    if (lock.TryTake() != CutFolderLock::Take::Busy) return true;
    // The selected region alone is cut without the dialog, which could show no wait.
    if (mode == 0 || cancel_) return false;
    lblPicture_->setText(QString::fromStdString(
        zkCommon().GetShortText(font(), FolderBusyNote(host_.PathROI()), lblPicture_->width(), 0)));
    lblROI_->clear();
    zkProgressBar1_->Value(0);
    QEventLoop wait;
    QTimer::singleShot(kFolderWaitMs, &wait, &QEventLoop::quit);
    wait.exec();
  }
}

std::string frmSave::FolderBusyNote(const std::string& folder) {
  return "Wartet auf einen anderen Schnitt in \"" + folder + "\" …";
}

std::string frmSave::FolderBusyMessage(const std::string& folder) {
  return "In den Ordner \"" + folder +
         "\" schneidet gerade ein anderer Schnitt. Dieser Schnitt hat nichts geschrieben; wiederholen Sie ihn, "
         "wenn jener fertig ist.";
}

std::string frmSave::CutMessage(int32_t count, const std::string& folder) {
  return count == 1 ? "1 Ausschnitt wurde im Ordner \"" + folder + "\" gespeichert."
                    : std::to_string(count) + " Ausschnitte wurden im Ordner \"" + folder + "\" gespeichert.";
}

std::string frmSave::CutReport(int32_t written, const std::string& folder, const std::vector<CutRenamed>& renamed,
                               const std::vector<CutFailure>& failed, const std::vector<std::string>& earlier) {
  std::vector<std::string> parts;
  if (written > 0) parts.push_back(CutMessage(written, folder));
  if (!renamed.empty()) {
    std::vector<std::string> lines;
    for (const CutRenamed& r : renamed)
      lines.push_back(zkFile().GetFile(r.File) + ": Bild \"" + r.Picture + "\", Bereich \"" + r.Region + "\"");
    parts.push_back(countedList(renamed.size(),
                                "Ausschnitt erhielt einen eigenen Namen, weil ein anderer schon unter seinem Namen gespeichert wurde:",
                                "Ausschnitte erhielten eigene Namen, weil andere schon unter ihren Namen gespeichert wurden:",
                                lines));
  }
  if (!failed.empty()) {
    std::vector<std::string> lines;
    for (const CutFailure& f : failed) lines.push_back(f.Text);
    parts.push_back(countedList(failed.size(), "Ausschnitt konnte nicht im Ordner \"" + folder + "\" gespeichert werden:",
                                "Ausschnitte konnten nicht im Ordner \"" + folder + "\" gespeichert werden:", lines));
  }
  if (!earlier.empty()) {
    std::string line = earlier.size() == 1 ? "1 Ausschnitt eines früheren Schnitts liegt"
                                           : std::to_string(earlier.size()) + " Ausschnitte eines früheren Schnitts liegen";
    line += " noch im Ordner, zu keinem Bild dieses Schnitts:";
    const size_t named = std::min(earlier.size(), kFailuresNamed);
    for (size_t i = 0; i < named; ++i) line += (i == 0 ? " " : ", ") + zkFile().GetFile(earlier[i]);
    if (earlier.size() > named) line += " … und " + std::to_string(earlier.size() - named) + " weitere.";
    parts.push_back(ostrakit::ReplaceLineBreaks(line, " "));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "\r\n") + part;
  return text;
}

// One region: progress, labels, the six script values and the kernel's load and run. False, after
// a stop box, when a value did not reach the script, the kernel could not be made or a kernel
// call failed outright.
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

  const std::string named = TargetFile(host_.PathROI(), picture, region);
  if (!stich::RegionNameFitsFileName(region)) {
    failed_.push_back({named, stich::RegionNameNotCutMessage(region, picture)});
    return true;
  }
  if (std::none_of(named_.begin(), named_.end(), [&](const std::string& n) { return plat::iequals(n, named); }))
    named_.push_back(named);
  const std::string target = freeTarget(named, picture, region);
  // A region whose file the cut cannot name, or whose values its script cannot hold, is named and
  // passed over: the regions after it are cut.
  if (const std::string file = zkFile().GetFile(target); file.size() > stich::kFileNameBytes) {
    failed_.push_back({target, stich::RegionFileNameTooLongMessage(region, picture, file, stich::kFileNameBytes)});
    return true;
  }
  if (const RegionValuesRefusal refusal = WriteRegionValues(script, region, {picture, rect, target});
      !refusal.Text.empty()) {
    if (refusal.ValueCannotStand) {
      failed_.push_back({target, refusal.Text});
      return true;
    }
    plat::messageBox(refusal.Text, "", plat::MB_OK | plat::MB_ICONHAND);
    return false;
  }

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
    if (kernel_->Start(loadAgain)) {
      written_.push_back(target);
      if (target != named) renamed_.push_back({target, picture, region});
      if (const int cause = owners_->Record(target, picture, region); cause != 0 && ownersWriteFailure_.empty())
        ownersWriteFailure_ = zkFile().WriteFailure(owners_->Path(), cause) +
                         " Ohne sie erhalten die Ausschnitte dieses Schnitts beim nächsten Schnitt eigene Namen.";
    } else {
      failed_.push_back({target, failureText(target, rect, kernel_->RunError())});
    }
  } catch (const plat::AutomationError& e) {
    plat::messageBox(e.description(), "", plat::MB_OK | plat::MB_ICONHAND);
    return false;
  }
  return true;
}
