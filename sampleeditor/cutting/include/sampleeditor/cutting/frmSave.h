#pragma once
// frmSave ("Bereiche speichern"): cuts the set's regions of interest out of pictures into bitmap
// files. It does not touch the pixels: for every region it writes the picture, the rectangle and
// the target file into the parameter sections of the prepared script and has the automation
// kernel (ProgID "Zentrov.Kernel") load and run that script once. Each cut fills a copy of the
// installed <program folder>/Scripts/Extract.zkr of its own (extract_script.h), which goes when
// the cut ends; the installed script is only read.
//
// Modes: 0 the region selected in the picture box, from the picture on view (no dialog shown;
// the editor shows the wait cursor); 1 every region, from the picture on view; 2 every region of
// every picture of the set, after which the picture the editor had chosen and the region its
// picture box had selected are chosen again (also after a cancel or a stop). Modes 1 and 2 show the
// dialog over the editor with the picture, the region and the progress, and a cancel button that
// takes effect after the region in work; SaveROI returns when the dialog is hidden again. The
// dialog takes no application modality, which would keep the editor's close box from reaching the
// editor while the dialog is up: the owner keeps its own input away during the cut.
//
// The dialog keeps one Kernel from the first cut region until it is unloaded (closed from its
// title bar while no run goes on). With the editor's "Debug" setting on, the kernel's protocol
// shows in a text box below the progress and the dialog stays open after the run.
//
// Every region goes into a file of its own: a region whose file name (TargetFile) an earlier
// region of the same run already took, written or failed (names compared without regard to
// case), or whose name is held by anything but a file written by the same picture's region
// (RegionFileOwners, which compares byte for byte: another picture's, in this run or an earlier
// one, a file made by hand, a link, a folder; two pictures of the same name from two folders, or
// p1.bmp beside p1.jpg), is written under that name
// with "_2", "_3", ... before the extension instead of over it, and listed in the box. A later
// run of the same picture and region, in this run of the editor or a later one, writes its own
// file again and so replaces it. A region whose name cannot stand in a file name
// (stich::RegionNameFitsFileName), whose file's name would be longer than a file name may be, or
// one of whose values the script cannot hold (ScriptValueCause in region_values.h: a line break,
// a NUL, a character Windows-1252 lacks, white space at an end, as in a picture "hinten.bmp ") is
// not cut and is listed among the failures, so nothing is written outside the target folder and
// the regions after it are cut. A run over every picture that leaves numbered files of these
// names unwritten (a picture of that name gone from the set) names them in its box, with the
// warning icon, and leaves them where they are.
//
// One cut at a time writes into a target folder, in any editor process (CutFolderLock): a cut
// into a folder that another cut holds waits for it, the dialog showing FolderBusyNote, until the
// other ends or the cut is cancelled; a cut without the dialog (mode 0), or one cancelled while it
// waits, writes nothing and says FolderBusyMessage in a box. The lock is given up before the box
// after the run.
//
// After a run that cut or tried to cut anything, one box says what the cut did (CutReport): how
// many region files went into which folder, which of them got a name of their own, and, with the
// stop icon, which region files could not be written and why.
//
// Failures: a missing script is reported with a stop box (text 10006 with the path) and nothing
// is cut; so is a copy of the script that cannot be made, with its file and cause; either way
// the dialog shown for the run is hidden again. A value that does not reach the copy (a disk that
// fills) ends the run with a stop box that names the region, the file and the cause; a kernel that cannot be created, or a kernel call
// that fails outright, is reported in a stop box and ends the run; a region whose load or run
// fails (a picture that cannot be read, a file that cannot be written) is not counted, the next
// region follows, and the box after the run names its file with the cause: the system's, as the
// object library words it, when the file cannot be written there (region_file.h), else the
// processor's text.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Zentrov/OutputView.h"
#include "sampleeditor/cutting/SaveRegionsHost.h"
#include "sampleeditor/cutting/region_owners.h"

class QEventLoop;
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

  // The installed script that each cut copies: <program folder>/Scripts/Extract.zkr.
  std::string ScriptPath() const;
  // The script's target for a picture and a region: the folder, the picture's file name without
  // its last extension, "_", the region name, ".bmp".
  static std::string TargetFile(const std::string& pathROI, const std::string& picture,
                                const std::string& region);
  // TargetFile with "_" and the number n before its extension: the name of a region file whose
  // own name an earlier region already took.
  static std::string NumberedFile(const std::string& target, int32_t n);
  // The note after a run that cut `count` regions into `folder`.
  static std::string CutMessage(int32_t count, const std::string& folder);
  // The dialog's note while a cut waits for another cut into `folder`, and the box of a cut that
  // did not wait for it.
  static std::string FolderBusyNote(const std::string& folder);
  static std::string FolderBusyMessage(const std::string& folder);
  // How long a waiting cut lets the editor's events run between two tries for the folder.
  static constexpr int kFolderWaitMs = 100;
  // A region file written under a name of its own (NumberedFile): the file, and the picture and
  // region cut into it.
  struct CutRenamed {
    std::string File;
    std::string Picture;
    std::string Region;
  };
  // A region file that the kernel did not write, and the line that says why: the object
  // library's words for the system's cause, which name the file (zkFile::WriteFailure, and the
  // quoted path with text 10008 for a folder in its place), or the file's name, ": " and the
  // processor's text.
  struct CutFailure {
    std::string File;
    std::string Text;
  };
  // The box after a run: CutMessage when `written` > 0; when files got names of their own, a line
  // saying how many and one line per file (its name, the picture and the region); when regions
  // failed, a line saying how many could not be saved in the folder and one line per failed file;
  // when numbered files of an earlier cut lie in the folder (earlier_cut.h), one line that says
  // how many and names them. Each list names at most kFailuresNamed files and says
  // "… und N weitere." for the rest.
  static constexpr size_t kFailuresNamed = 10;
  static std::string CutReport(int32_t written, const std::string& folder,
                               const std::vector<CutRenamed>& renamed,
                               const std::vector<CutFailure>& failed,
                               const std::vector<std::string>& earlier = {});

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
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Load();
  void Unload();
  std::vector<std::string> written_;  // the region files the current cut wrote
  std::vector<CutRenamed> renamed_;   // those of them written under a name of their own
  std::vector<CutFailure> failed_;    // regions of the current cut whose run failed
  std::vector<std::string> named_;    // the region files' own names (TargetFile), each once
  // Which picture's region wrote each region file of the current cut's target folder, across runs.
  std::optional<RegionFileOwners> owners_;
  std::string ownersFailure_;       // why the folder could not be locked or its record not be read
  std::string ownersWriteFailure_;  // why the record could not be written, once per cut
  bool cutOne(const std::string& script);
  // Takes the lock on the target folder, waiting with the note in the dialog while another cut
  // holds it; false when the cut does not wait (mode 0) or was cancelled while it waited. A lock
  // that fails is taken as held (its Failure() says why).
  bool takeFolder(CutFolderLock& lock, int32_t mode);
  // The region's file: its TargetFile, or the first NumberedFile from 2 up that the current cut
  // has not given a region yet (written or failed) and that the region may write
  // (RegionFileOwners::MayWrite).
  std::string freeTarget(const std::string& target, const std::string& picture, const std::string& region) const;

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
  QEventLoop* shown_ = nullptr;  // SaveROI's loop while the dialog is shown for a cut
  std::unique_ptr<zentrov::Kernel> kernel_;
};

// The editor's save action for the regions: when the script is missing, reports it (stop box,
// text 10006) and does nothing else; otherwise gives the dialog the save button's current icon
// and calls SaveROI(mode).
void SaveRegions(frmSave& dialog, int32_t mode, const QIcon& icon);
