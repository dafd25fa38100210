#pragma once
// frmSave ("Bereiche speichern"): cuts the set's regions of interest out of pictures into bitmap
// files. It does not touch the pixels: for every region it writes the picture, the rectangle and
// the target file into the parameter sections of the prepared script
// <program folder>/Scripts/Extract.zkr and has the automation kernel (ProgID "Zentrov.Kernel")
// load and run that script once.
//
// Modes: 0 the region selected in the picture box, from the picture on view (no dialog shown;
// the editor shows the wait cursor); 1 every region, from the picture on view; 2 every region of
// every picture of the set (the editor ends on its first picture again). Modes 1 and 2 show the
// dialog modally over the editor with the picture, the region and the progress, and a cancel
// button that takes effect after the region in work.
//
// The dialog keeps one Kernel from the first cut region until it is unloaded (closed from its
// title bar while no run goes on). With the editor's "Debug" setting on, the kernel's protocol
// shows in a text box below the progress and the dialog stays open after the run.
//
// After a run that cut anything, an information box says how many regions went into which
// folder.
//
// Failures: a missing script is reported with a stop box (text 10006 with the path) and nothing
// is cut; a kernel that cannot be created, or a kernel call that fails outright, is reported in
// a stop box and ends the run; what goes wrong inside a load or run the kernel reports itself,
// and the next region follows.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "Zentrov/OutputView.h"
#include "sampleeditor/cutting/SaveRegionsHost.h"

class QLabel;
class QPushButton;
class QTextEdit;
class zkProgressBar;
namespace zentrov {
class Kernel;
}

// The dialog's rich-text box as the kernel's protocol view.
class ProtocolTextView : public zentrov::OutputView {
 public:
  explicit ProtocolTextView(QTextEdit* text) : text_(text) {}
  std::string Name() const override { return "txtOut"; }
  QTextEdit* RichText() override { return text_; }
  void ZOrder(int32_t position) override;

 private:
  QTextEdit* text_;
};

class frmSave : public QDialog {
 public:
  // The dialog over the host's window; it stays unloaded until its first use.
  explicit frmSave(SaveRegionsHost& host);
  ~frmSave() override;

  // Stores the mode and cuts: mode 0 (and below) at once under the wait cursor, modes 1 and 2
  // with the dialog shown modally, returning when it is hidden again.
  void SaveROI(int32_t mode);
  // The run (see above). Returns at once when the script is missing.
  void CutRegions(int32_t mode);
  // Asks a run to stop after the region in work, as the cancel button does.
  void RequestCancel() { cancel_ = true; }

  // The script the cut rewrites: <program folder>/Scripts/Extract.zkr, or its copy in the user's
  // state folder when the program folder cannot be written (extract_script.h).
  std::string ScriptPath() const;
  // The script's target for a picture and a region: the folder, the picture's file name without
  // its last extension, "_", the region name, ".bmp".
  // The note after a run that cut `count` regions into `folder`.
  static std::string CutMessage(int32_t count, const std::string& folder);
  static std::string TargetFile(const std::string& pathROI, const std::string& picture,
                                const std::string& region);

  // --- state, read only (for the owner and tests) --------------------------------------------
  bool Loaded() const { return loaded_; }
  bool Running() const { return running_; }
  bool CancelRequested() const { return cancel_; }
  bool HasKernel() const { return kernel_ != nullptr; }
  zkProgressBar* ProgressBar() const { return zkProgressBar1_; }
  QLabel* lblPicture() const { return lblPicture_; }
  QLabel* lblROI() const { return lblROI_; }
  QPushButton* btnCancel() const { return btnCancel_; }
  QTextEdit* txtOut() const { return txtOut_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Load();
  void Unload();
  int32_t cut_ = 0;  // regions whose run ended normally in the current cut
  bool cutOne(const std::string& script);

  SaveRegionsHost& host_;
  QLabel* lblPicture_;
  QLabel* lblROI_;
  zkProgressBar* zkProgressBar1_;
  QPushButton* btnCancel_;
  QTextEdit* txtOut_;
  ProtocolTextView protocol_;
  int baseClientHeight_ = 0;

  int32_t mode_ = 0;
  bool loaded_ = false;
  bool running_ = false;
  bool cancel_ = false;
  std::unique_ptr<zentrov::Kernel> kernel_;
};

// The editor's save action for the regions: when the script is missing, reports it (stop box,
// text 10006) and does nothing else; otherwise gives the dialog the save button's current icon
// and calls SaveROI(mode).
void SaveRegions(frmSave& dialog, int32_t mode, const QIcon& icon);
