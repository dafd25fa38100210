#pragma once
// The sample-set editor's state: the one set its main window holds (classes, regions of
// interest, pictures and the class of every picture in every region), the list of sets in the
// sets folder with the set-name box, loading a set file into the state and writing it back, the
// questions around saving and closing, and the notice to every running workbench that a set was
// saved.
//
// The window shows this state and calls it; the state knows no widgets. The few things only the
// window can do (the missing-pictures dialog, the picture box, the busy pointer) it asks through
// EditorView. Message boxes go through the platform's message-box service (platform/messagebox.h)
// with the window caption kCaption.
//
// Numbering: pictures and classes at positions from 1 in the lists; class indices from 0 in the
// per-picture table, -1 for no class; regions from 0, region 0 being the whole picture.
//
// Changes: every operation that changes what a save writes (pictures, their folders and classes,
// class and region names, descriptions and rectangles, the standard class, double selection)
// clears m_Saved; loading and saving set it as described at each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dynlib.h"
#include "platform/messages.h"
#include "platform/text_lines.h"

namespace stich {

// WM_TESTSETSAVED (WM_USER + 63): sent, without data, to every running workbench after a set was
// saved; the workbench reads its list of sets again.
inline constexpr UINT WM_TESTSETSAVED = 1087;
// Caption of the workbench's hidden message window, which takes the notice.
inline constexpr const char* kMessageWindowCaption =
    "Norvalis Messages F77BD810-5557-11d3-9B5B-16E619000000";
// How long the editor waits for each workbench to take the notice.
inline constexpr unsigned kNotifyTimeoutMs = 5000;

// Exit states of the missing-pictures dialog.
inline constexpr int32_t kExitCancelled = 3;  // the set is not to be loaded
inline constexpr int32_t kExitAllFound = 13;  // every missing picture was found in another folder
inline constexpr int32_t kExitRemove = 46;    // the pictures still missing are to be removed
// What loading answers for a file it could not read: the current set is kept.
inline constexpr int32_t kNotRead = -1;

// One row of the class list: the class at position p has the index p - 1.
struct ClassEntry {
  std::string Name;
  std::string Description;
};

// One region r >= 1 (region 0, the whole picture, is built in): its name, description and
// rectangle in pixels of the picture.
struct RegionEntry {
  std::string Name;
  std::string Description;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t dX = 30;
  int32_t dY = 30;
};

// One picture of the set: its file name (extension kept), its folder and the description the
// file gave it (its "ItemDescr" entry, written by the workbench or the model classes and shown
// by the workbench's input processors; empty for a picture added here, which is described by its
// file name).
struct PictureEntry {
  std::string File;
  std::string Folder;
  std::string Description;
};

// The classes of one picture: entry r is its class index in region r (-1 no class).
struct ItemClasses {
  std::vector<int32_t> ClassPerROI;
};

// One picture that loading did not find: its position and its location as the file stores it.
struct MissingPicture {
  int32_t Index = 0;
  std::string Location;
};

// The set-name box: a list of set names kept sorted without regard to case, the chosen entry
// (-1 none) and the text, which is the name the current set is saved under.
struct SetNameBox {
  std::vector<std::string> List;
  int32_t ListIndex = -1;
  std::string Text;

  // Adds a name at its sorted place.
  void AddItem(const std::string& name);
  // Chooses entry i (its name becomes the text); -1 chooses none and keeps the text.
  void Select(int32_t i);
  // The entry equal to name without regard to case, or -1.
  int32_t Find(const std::string& name) const;
};

// Whether a region's name can stand in the names of its region files: the cut writes region r of
// picture p as "<p>_<name>.bmp" into the target folder, so a name holding a folder separator ("/"
// or "\") or a NUL, or one that is "." or "..", names no file of that folder; a line break cannot
// stand in the cut's script, which names the file.
bool RegionNameFitsFileName(std::string_view name);
// The longest region name, in bytes, that a region file's name can hold: a file name has at most
// kFileNameBytes bytes, and the region's is "<picture>_<name>.bmp" with at least one of the
// picture's.
inline constexpr size_t kFileNameBytes = 255;
inline constexpr size_t kRegionNameBytes = kFileNameBytes - 1 - std::char_traits<char>::length("_.bmp");
// Why a typed region name is refused, as its box says it; empty when the name can be taken: it
// must be part of one file name (RegionNameFitsFileName) of at most kRegionNameBytes bytes, one
// value of the cut's script (no line break, nothing outside Windows-1252), and one value of the
// set file that reads back as typed (FaultOfFreeText).
std::string RegionNameRefusal(std::string_view name);
// The same for a typed class name: one value of the set file, in its form, that reads back as typed.
std::string ClassNameRefusal(std::string_view name, plat::TextForm form = plat::TextForm::Cp1252);

class EditorState;

// What the state asks of its window. Every member has a headless default.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // Shows the missing-pictures dialog modally over state.Missing() and returns its exit state.
  // The dialog may give pictures a new folder (SetPictureFolder) and take the rows of the
  // pictures it found out of the list (RemoveMissing); with kExitRemove the rows left name the
  // pictures to remove. Default: kExitCancelled.
  virtual int32_t ShowMissingFiles(EditorState& state);
  // The picture box shows picture k of the set (the first one after loading).
  virtual void ShowPicture(int32_t k);
  // The busy pointer on or off.
  virtual void SetBusy(bool busy);
};

class EditorState {
 public:
  // programFolder is the editor's own folder, the base of the data folder. The view is not
  // owned and may be null (headless). The state starts with a new, empty set: the class
  // "Klasse1" (the standard class), region 0 alone, no pictures.
  explicit EditorState(std::string programFolder = plat::programFolder(),
                       EditorView* view = nullptr);

  // --- Module state -----------------------------------------------------------------------------
  bool m_Saved = true;        // the set has no unsaved change
  std::string m_SetsPath;     // the sets folder, with a final separator
  std::string m_Path;         // folder of the picture chooser
  std::vector<std::string> m_SetNames;  // element 0 empty, then the sets found, in folder order
  std::string m_CurSet;       // name of the current set as last recorded
  int32_t m_CurSetIndex = -1; // its entry in cboSets, -1 when it is none
  bool m_Loading = false;     // while true, choosing an entry of cboSets does nothing
  SetNameBox cboSets;         // the set-name box
  std::string m_SetFile;      // the file the current set was read from or last saved to
  // The form of the file the set was read from, which its saves keep (Windows-1252 for a new set),
  // with the refusal of every save where the file's bytes were not of the form its mark says.
  plat::FileForm m_SetForm;
  int32_t ShownRegion = 0;    // the region the region box shows (0 the whole picture)

  const std::string& ProgramFolder() const { return programFolder_; }
  // The data folder (folders.h), asked anew at every call.
  std::string DataPath() const;

  // --- Classes ----------------------------------------------------------------------------------
  int32_t ClassCount() const { return static_cast<int32_t>(classes_.size()); }
  // The class at position p (1 .. ClassCount()).
  const ClassEntry& Class(int32_t p) const;
  // Index (from 0) of the standard class, the class new pictures get.
  int32_t StdClass() const { return m_StdClass; }
  // Appends the class named "Klasse" followed by the first number from count + 1 up that no
  // class has (names compared without regard to case); returns its position.
  int32_t NewClass();
  // Makes the class at position p the standard class; with fAll every picture also gets it in
  // the region shown. Error 9 for a position outside the list.
  void SetStdClass(int32_t p, bool fAll);
  // Gives the class at position p a new name; false, and nothing changed, when another class
  // has that name (letter case ignored).
  bool RenameClass(int32_t p, const std::string& name);
  void SetClassDescription(int32_t p, const std::string& text);
  // Removes the class at position p; false, and nothing changed, while it is the only class.
  // The standard class stays the same class (its index moves down by one when a class before it
  // goes). When the standard class itself is deleted, the class after it becomes standard, or
  // the first class when it was the last. Every picture of the deleted class goes to the class
  // that is standard afterwards, and every class index above the deleted one moves down by one
  // (-1 stays -1).
  bool DeleteClass(int32_t p);

  // --- Regions ----------------------------------------------------------------------------------
  // The number of regions, region 0 included (the entry count of every ClassPerROI).
  int32_t RegionCount() const { return static_cast<int32_t>(m_Items[0].ClassPerROI.size()); }
  // Region r (1 .. RegionCount() - 1).
  const RegionEntry& Region(int32_t r) const;
  // The name of region r; "(gesamtes Bild)" for region 0.
  std::string RegionName(int32_t r) const;
  // Removes region r (from 1) and its entry of every ClassPerROI; the region box shows region 0
  // when no region is left, region 1 when one is left, else the region before r.
  void DeleteRegion(int32_t r);
  // Appends a region with this rectangle, named "Bereich" followed by the first number from
  // count + 1 up that no region has (names compared without regard to case), and gives every
  // picture the first class in it; returns its number.
  int32_t NewRegion(int32_t x, int32_t y, int32_t dx, int32_t dy);
  bool RenameRegion(int32_t r, const std::string& name);
  void SetRegionDescription(int32_t r, const std::string& text);
  void SetRegionRect(int32_t r, int32_t x, int32_t y, int32_t dx, int32_t dy);

  // --- Pictures ---------------------------------------------------------------------------------
  int32_t PictureCount() const { return static_cast<int32_t>(pictures_.size()); }
  const PictureEntry& Picture(int32_t k) const;
  // The class table; element k (1 .. PictureCount()) belongs to picture k, element 0 is the
  // template whose entry count is the region count.
  const std::vector<ItemClasses>& Items() const { return m_Items; }
  // The full path of picture k: its folder, a separator unless the folder ends with one, and its
  // file name.
  std::string ItemPath(int32_t k) const;
  // True when double selection is on or no picture of the set has this full path (letter case
  // ignored).
  bool CheckDouble(const std::string& path) const;
  // Appends a picture; it gets the standard class in every region.
  void AddPicture(const std::string& folder, const std::string& file);
  // Removes the pictures at these positions (any order; duplicates and positions outside the
  // list ignored).
  void RemovePictures(std::vector<int32_t> positions);
  // Removes every picture; classes and regions stay.
  void RemoveAllPictures();
  // Picture k's folder becomes `folder` (a missing picture found elsewhere).
  void SetPictureFolder(int32_t k, const std::string& folder);
  // Picture k's class index in region r (-1 none).
  void SetPictureClass(int32_t k, int32_t r, int32_t classIndex);
  // The position (from 1) of the class that picture k shows in region r: its class, or the
  // first class when its index names none.
  int32_t ShownClass(int32_t k, int32_t r) const;
  // The check box "Doppelte Auswahl zulassen": the same picture may occur more than once.
  bool DoubleSelection() const { return m_Double; }
  void SetDoubleSelection(bool on);

  // --- Missing pictures of the last load ------------------------------------------------------
  const std::vector<MissingPicture>& Missing() const { return missing_; }
  // Takes the row of picture k out of the list (the dialog found it).
  void RemoveMissing(int32_t k);

  // --- Sets, loading and saving ---------------------------------------------------------------
  // Lists the sets of m_SetsPath ("*.zks", this folder only) into m_SetNames; with
  // fFillComboBox also adds them to the list of cboSets, which is not emptied first.
  void SearchSets(bool fFillComboBox);
  // Records the text of cboSets as m_CurSet and its entry as m_CurSetIndex.
  void cboSets_Change();
  // The user chose entry `index` of cboSets. The name of the current set (m_CurSet, which the
  // user may have typed) chooses nothing. Another name: asks to save unsaved changes of the
  // current set (Yes saves, No drops them, Escape or closing the question keeps the current set),
  // then loads the chosen set. The previous entry comes back when the question is left without
  // an answer, saving fails or the chosen file cannot be read (the current set stays), and the
  // previous set comes back as it was, unsaved changes included, when loading is cancelled.
  void cboSets_Click(int32_t index);

  // Replaces the current set by the file's. Returns kExitCancelled when the file name has no
  // name part (nothing changed) or the missing-pictures dialog was cancelled, else the dialog's
  // exit state (0 when no picture was missing). A file that cannot be read (a number that is
  // none, a standard class that names no class) shows "Fehler beim lesen der Datei ...", a file
  // that holds no set (no [Common] section: a picture, random bytes) says so in the same message;
  // both keep the current set as it was and return kNotRead. Regions whose names cannot stand in
  // file names (RegionNameFitsFileName) keep them and are named in one note (exclamation icon)
  // once the set is taken: the cut passes them over until they are renamed.
  int32_t LoadFile(const std::string& sFile);
  // Handles the pictures the last load missed through the view's dialog; returns its exit state.
  int32_t CheckItems();
  // Checks and writes the current set as the set `name` in the sets folder, then notifies the
  // workbenches; true when written. Refuses, with a message, an empty name, a name holding a
  // folder separator ("/" or "\": its file would go into a folder below the sets folder) or
  // beginning with "." (its file would be hidden): no list of sets finds such a set; a set without
  // pictures, a value the set file cannot give back
  // (save_set.cpp: a picture's location, which the processors must read as the picture it names,
  // or a name or description the editor's reader would read as another text; the message names
  // the field, the picture, class or region and what the user can do) and a file that may not be
  // written; what the editor read from a set it writes back as it stands. Asks before replacing
  // an existing set other than the set's own file (m_SetFile, saved over without a question); a
  // failed write is reported and answers false, the old file left as it was. m_Saved is not
  // changed.
  bool SaveSet(const std::string& name);
  // Writes the current set into the file (set_file.h). Raises error 75 when it cannot.
  void WriteSetFile(const std::string& path) const;
  // Sends WM_TESTSETSAVED to every running workbench, waiting up to kNotifyTimeoutMs for each;
  // returns how many took it.
  int NotifyMainProgram() const;

  // --- Start and end ------------------------------------------------------------------------------
  // The set steps of a start: the first class as standard class, the folders (folders.h), the
  // list of sets, then the set named by the command line when that is an existing file. Returns
  // false when the program is to end at once (the set's loading was cancelled).
  bool StartUp(const std::string& commandLine);
  // Whether the window may close: with unsaved changes and pictures asks "Änderungen
  // speichern?" (Yes saves under the text of cboSets and closes only when that worked, No closes,
  // Cancel stays).
  bool QueryUnload();

 private:
  // Empties the set to one class "Klasse1" (the standard class), region 0 alone, no pictures.
  void ClearSet();
  void Changed() { m_Saved = false; }
  // Sets a value of the set; a value that differs marks the set changed.
  template <class T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  // The whole set as it stands, for a switch that does not take place.
  struct SetSnapshot {
    std::vector<ClassEntry> classes;
    int32_t stdClass = 0;
    std::vector<RegionEntry> regions;
    std::vector<PictureEntry> pictures;
    std::vector<ItemClasses> items;
    bool doubleSelection = false;
    std::string setFile;
    plat::FileForm setForm;
    bool saved = true;
    int32_t shownRegion = 0;
  };
  SetSnapshot snapshot() const;
  void restore(SetSnapshot set);
  ClassEntry& classAt(int32_t p);
  RegionEntry& regionAt(int32_t r);
  void checkPicture(int32_t k) const;

  std::string programFolder_;
  EditorView* view_;
  mutable EditorView headless_;
  EditorView& view() const { return view_ != nullptr ? *view_ : headless_; }

  std::vector<ClassEntry> classes_;
  int32_t m_StdClass = 0;
  std::vector<RegionEntry> regions_;    // region r at regions_[r - 1]
  std::vector<PictureEntry> pictures_;  // picture k at pictures_[k - 1]
  std::vector<ItemClasses> m_Items;
  std::vector<MissingPicture> missing_;
  bool m_Double = false;
};

}  // namespace stich
