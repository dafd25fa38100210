// The editor state's lists and the operations that change them.
#include "sampleeditor/editor_state.h"

#include <algorithm>

#include "Ostrakit/Ostrakit.h"
#include "platform/paths.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/set_file.h"
#include "sampleeditor/texts.h"

namespace stich {

namespace {

void checkRange(int32_t i, int32_t first, int32_t last) {
  if (i < first || i > last) ostrakit::raiseRuntimeError(ostrakit::errSubscript);
}

// Whether another entry than the one at `self` (from 1) carries the name.
template <class Entries>
bool nameTaken(const Entries& entries, const std::string& name, int32_t self) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (static_cast<int32_t>(i) + 1 != self && plat::iequals(entries[i].Name, name)) return true;
  return false;
}

}  // namespace

bool RegionNameFitsFileName(std::string_view name) {
  return name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0\r\n", 5)) == std::string_view::npos;
}

std::string RegionNameRefusal(std::string_view name) {
  if (!RegionNameFitsFileName(name)) return kRegionNameNoFileName;
  if (name.size() > kRegionNameBytes) return RegionNameTooLongMessage(kRegionNameBytes);
  if (const ValueFault f = FaultOfFreeText(name); f != ValueFault::None) return NameNotKeptRefusal(RegionNotKeptMessage(name, false, f));
  return {};
}

std::string ClassNameRefusal(std::string_view name, plat::TextForm form) {
  if (const ValueFault f = FaultOfFreeText(name, form); f != ValueFault::None)
    return NameNotKeptRefusal(ClassNotKeptMessage(name, false, f, form));
  return {};
}

// --- SetNameBox --------------------------------------------------------------------------------

void SetNameBox::AddItem(const std::string& name) {
  auto at = std::upper_bound(List.begin(), List.end(), name, [](const std::string& a, const std::string& b) {
    return plat::icompare(a, b) < 0;
  });
  int32_t pos = static_cast<int32_t>(at - List.begin());
  List.insert(at, name);
  if (ListIndex >= pos) ++ListIndex;
}

void SetNameBox::Select(int32_t i) {
  ListIndex = i >= 0 && i < static_cast<int32_t>(List.size()) ? i : -1;
  if (ListIndex >= 0) Text = List[static_cast<size_t>(ListIndex)];
}

int32_t SetNameBox::Find(const std::string& name) const {
  for (size_t i = 0; i < List.size(); ++i)
    if (plat::iequals(List[i], name)) return static_cast<int32_t>(i);
  return -1;
}

// --- EditorView defaults -------------------------------------------------------------------------

int32_t EditorView::ShowMissingFiles(EditorState&) { return kExitCancelled; }
void EditorView::ShowPicture(int32_t) {}
void EditorView::SetBusy(bool) {}

// --- EditorState -------------------------------------------------------------------------------

EditorState::EditorState(std::string programFolder, EditorView* view)
    : m_SetNames(1), programFolder_(std::move(programFolder)), view_(view) {
  // A new, empty set until one is loaded: a file that cannot be read leaves this one.
  ClearSet();
  m_Saved = true;
}

std::string EditorState::DataPath() const { return GetDataPath(programFolder_); }

void EditorState::ClearSet() {
  m_SetFile.clear();
  m_SetForm = plat::TextForm::Cp1252;
  RemoveAllPictures();
  regions_.clear();
  m_Items.assign(1, ItemClasses{{0}});
  ShownRegion = 0;
  classes_.clear();
  NewClass();
  m_StdClass = 0;
  missing_.clear();
}

// --- Classes -----------------------------------------------------------------------------------

const ClassEntry& EditorState::Class(int32_t p) const {
  checkRange(p, 1, ClassCount());
  return classes_[static_cast<size_t>(p - 1)];
}

ClassEntry& EditorState::classAt(int32_t p) {
  checkRange(p, 1, ClassCount());
  return classes_[static_cast<size_t>(p - 1)];
}

int32_t EditorState::NewClass() {
  for (int32_t n = ClassCount() + 1;; ++n) {
    std::string name = kClassPrefix + std::to_string(n);
    if (nameTaken(classes_, name, 0)) continue;
    classes_.push_back({name, {}});
    Changed();
    return ClassCount();
  }
}

void EditorState::SetStdClass(int32_t p, bool fAll) {
  checkRange(p, 1, ClassCount());
  Assign(m_StdClass, p - 1);
  if (!fAll) return;
  for (size_t k = 1; k < m_Items.size(); ++k) SetPictureClass(static_cast<int32_t>(k), ShownRegion, m_StdClass);
}

bool EditorState::RenameClass(int32_t p, const std::string& name) {
  ClassEntry& entry = classAt(p);
  if (nameTaken(classes_, name, p)) return false;
  Assign(entry.Name, name);
  return true;
}

void EditorState::SetClassDescription(int32_t p, const std::string& text) {
  Assign(classAt(p).Description, text);
}

bool EditorState::DeleteClass(int32_t p) {
  checkRange(p, 1, ClassCount());
  if (ClassCount() == 1) return false;
  const int32_t gone = p - 1;
  // The standard class moves down with the classes after the one deleted; the class after a
  // deleted standard class moves into its index and so takes the mark, and after the last one
  // the first class does.
  if (gone < m_StdClass) --m_StdClass;
  else if (gone == m_StdClass && gone + 1 == ClassCount()) m_StdClass = 0;
  classes_.erase(classes_.begin() + gone);
  for (size_t k = 1; k < m_Items.size(); ++k)
    for (int32_t& c : m_Items[k].ClassPerROI) {
      if (c == gone) c = m_StdClass;
      else if (c > gone) --c;
    }
  Changed();
  return true;
}

// --- Regions -----------------------------------------------------------------------------------

const RegionEntry& EditorState::Region(int32_t r) const {
  checkRange(r, 1, RegionCount() - 1);
  return regions_[static_cast<size_t>(r - 1)];
}

RegionEntry& EditorState::regionAt(int32_t r) {
  checkRange(r, 1, RegionCount() - 1);
  return regions_[static_cast<size_t>(r - 1)];
}

std::string EditorState::RegionName(int32_t r) const { return r == 0 ? kWholePicture : Region(r).Name; }

void EditorState::DeleteRegion(int32_t r) {
  checkRange(r, 1, RegionCount() - 1);
  regions_.erase(regions_.begin() + (r - 1));
  for (ItemClasses& item : m_Items) item.ClassPerROI.erase(item.ClassPerROI.begin() + r);
  const int32_t left = RegionCount() - 1;
  ShownRegion = left == 0 ? 0 : left == 1 ? 1 : r - 1;
  Changed();
}

int32_t EditorState::NewRegion(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  for (int32_t n = RegionCount();; ++n) {
    std::string name = kRegionPrefix + std::to_string(n);
    if (nameTaken(regions_, name, 0)) continue;
    regions_.push_back({name, {}, x, y, dx, dy});
    for (ItemClasses& item : m_Items) item.ClassPerROI.push_back(0);
    Changed();
    return RegionCount() - 1;
  }
}

bool EditorState::RenameRegion(int32_t r, const std::string& name) {
  RegionEntry& entry = regionAt(r);
  if (nameTaken(regions_, name, r)) return false;
  Assign(entry.Name, name);
  return true;
}

void EditorState::SetRegionDescription(int32_t r, const std::string& text) {
  Assign(regionAt(r).Description, text);
}

void EditorState::SetRegionRect(int32_t r, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  RegionEntry& entry = regionAt(r);
  Assign(entry.X, x);
  Assign(entry.Y, y);
  Assign(entry.dX, dx);
  Assign(entry.dY, dy);
}

// --- Pictures ----------------------------------------------------------------------------------

void EditorState::checkPicture(int32_t k) const { checkRange(k, 1, PictureCount()); }

const PictureEntry& EditorState::Picture(int32_t k) const {
  checkPicture(k);
  return pictures_[static_cast<size_t>(k - 1)];
}

std::string EditorState::ItemPath(int32_t k) const {
  const PictureEntry& p = Picture(k);
  if (p.Folder.empty()) return p.File;
  if ((p.Folder.back() == '/' || p.Folder.back() == '\\')) return p.Folder + p.File;
  // A location kept as stored (a picture not found) may use the Windows separator
  const bool windows = p.Folder.find('\\') != std::string::npos && p.Folder.find('/') == std::string::npos;
  return p.Folder + (windows ? "\\" : "/") + p.File;
}

bool EditorState::CheckDouble(const std::string& path) const {
  if (m_Double) return true;
  for (int32_t k = 1; k <= PictureCount(); ++k)
    if (plat::iequals(ItemPath(k), path)) return false;
  return true;
}

void EditorState::AddPicture(const std::string& folder, const std::string& file) {
  pictures_.push_back({file, folder, {}});
  m_Items.push_back(ItemClasses{std::vector<int32_t>(m_Items[0].ClassPerROI.size(), m_StdClass)});
  Changed();
}

void EditorState::RemovePictures(std::vector<int32_t> positions) {
  std::sort(positions.begin(), positions.end(), std::greater<>());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (int32_t k : positions) {
    if (k < 1 || k > PictureCount()) continue;
    pictures_.erase(pictures_.begin() + (k - 1));
    m_Items.erase(m_Items.begin() + k);
    Changed();
  }
}

void EditorState::RemoveAllPictures() {
  if (pictures_.empty()) return;
  pictures_.clear();
  m_Items.resize(1);
  Changed();
}

void EditorState::SetPictureFolder(int32_t k, const std::string& folder) {
  checkPicture(k);
  pictures_[static_cast<size_t>(k - 1)].Folder = folder;
  Changed();
}

void EditorState::SetPictureClass(int32_t k, int32_t r, int32_t classIndex) {
  checkPicture(k);
  checkRange(r, 0, RegionCount() - 1);
  Assign(m_Items[static_cast<size_t>(k)].ClassPerROI[static_cast<size_t>(r)], classIndex);
}

int32_t EditorState::ShownClass(int32_t k, int32_t r) const {
  checkPicture(k);
  checkRange(r, 0, RegionCount() - 1);
  int32_t c = m_Items[static_cast<size_t>(k)].ClassPerROI[static_cast<size_t>(r)] + 1;
  return c < 1 || c > ClassCount() ? 1 : c;
}

void EditorState::SetDoubleSelection(bool on) {
  Assign(m_Double, on);
}

void EditorState::RemoveMissing(int32_t k) {
  std::erase_if(missing_, [k](const MissingPicture& m) { return m.Index == k; });
}

}  // namespace stich
