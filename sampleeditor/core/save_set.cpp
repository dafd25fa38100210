// Saving the editor's set: the checks and questions, the file, and the notice to the workbenches.
#include <filesystem>

#include "Ostrakit/zkFile.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/remote_messages.h"
#include "platform/replace_file.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/set_file.h"
#include "sampleeditor/texts.h"

namespace stich {

namespace {

// Both paths name one existing file.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec) && !ec;
}

// Why the set cannot be written as it is, naming the first picture, class or region whose text the
// file cannot hold, and what the user can do; empty when it can. A location is one line of the
// file, in its code page, which every reader, the processors among them, must read as the picture
// it names; a location kept as it was stored (its picture not found) is written back as it
// stands. A name or description the editor's reader would read back as another text is refused;
// one it keeps (in quotes, ending in a tab, as sets written before hold them) is written as it
// stands.
template <class Entry, class Message>
std::string unwritableEntry(const Entry& e, plat::TextForm form, Message message, const char* nameHint,
                            const char* descriptionHint) {
  if (const ValueFault f = FaultOfFreeText(e.Name, form, ReadBy::Editor); f != ValueFault::None)
    return message(e.Name, false, f, form) + "\r\n" + nameHint;
  if (const ValueFault f = FaultOfFreeText(e.Description, form, ReadBy::Editor); f != ValueFault::None)
    return message(e.Name, true, f, form) + "\r\n" + descriptionHint;
  return {};
}

std::string unwritable(const EditorState& set, plat::TextForm form) {
  for (int32_t k = 1; k <= set.PictureCount(); ++k) {
    const std::string path = set.ItemPath(k);
    const ReadBy locationReader = path.starts_with('/') ? ReadBy::Everyone : ReadBy::Editor;
    if (const ValueFault f = FaultOfValue(RelativeLocation(path, set.DataPath()), form, locationReader);
        f != ValueFault::None)
      return PictureNotKeptMessage(path, f, form) + "\r\n" + kRenamePictureHint;
    if (const ValueFault f = FaultOfPicturePath(path); f != ValueFault::None)
      return PictureNotKeptMessage(path, f) + "\r\n" + kRenamePictureHint;
    const PictureEntry& p = set.Picture(k);
    const bool fileName = p.Description.empty();
    if (const ValueFault f = FaultOfFreeText(fileName ? p.File : p.Description, form, ReadBy::Editor);
        f != ValueFault::None)
      return PictureDescriptionNotKeptMessage(path, f, form) + "\r\n" +
             (fileName ? kPictureDescriptionHint : kStoredPictureDescriptionHint);
  }
  for (int32_t p = 1; p <= set.ClassCount(); ++p)
    if (std::string why = unwritableEntry(set.Class(p), form, ClassNotKeptMessage, kClassNameHint, kClassDescriptionHint);
        !why.empty())
      return why;
  for (int32_t r = 1; r < set.RegionCount(); ++r)
    if (std::string why =
            unwritableEntry(set.Region(r), form, RegionNotKeptMessage, kRegionNameHint, kRegionDescriptionHint);
        !why.empty())
      return why;
  return {};
}

}  // namespace

bool EditorState::SaveSet(const std::string& name) {
  if (name.empty()) {
    plat::messageBox(kNoSetName, kCaption, plat::MB_ICONEXCLAMATION);
    return false;
  }
  // A separator puts the file into another folder; a leading point makes it a hidden file, which
  // the listings of sets pass over. Either way no list of sets finds the set again.
  if (name.find_first_of("/\\") != std::string::npos || name.front() == '.') {
    plat::messageBox(kSetNameNoFileName, kCaption, plat::MB_ICONEXCLAMATION);
    return false;
  }
  if (PictureCount() == 0) {
    plat::messageBox(kNoPictures, kCaption, plat::MB_ICONEXCLAMATION);
    return false;
  }
  const std::string file = m_SetsPath + name + kSetExtension;
  if (const std::string why = unwritable(*this, m_SetForm.form); !why.empty()) {
    plat::messageBox(WriteErrorMessage(name + kSetExtension, why), kCaption, plat::MB_ICONERROR);
    return false;
  }
  try {
    SearchSets(false);
    bool exists = false;
    for (size_t i = 1; i < m_SetNames.size(); ++i) exists = exists || plat::iequals(m_SetNames[i], name);
    if (!zkFile().CheckForWrite(file, kCaption, true)) return false;
    // The set's own file is saved over without a question; another existing set is asked for.
    if (exists && !sameFile(file, m_SetFile) && plat::messageBox(OverwriteQuestion(name), kCaption,
                                   plat::MB_OKCANCEL | plat::MB_ICONQUESTION) != plat::IDOK)
      return false;
    WriteSetFile(file);
    m_SetFile = file;
    // A set saved under a new name is listed from now on, so that it can be chosen again in this
    // session; the entries after it move down, and the recorded entry follows its name.
    if (cboSets.Find(name) < 0) {
      cboSets.AddItem(name);
      if (cboSets.ListIndex < 0 && plat::iequals(cboSets.Text, name)) cboSets.ListIndex = cboSets.Find(name);
      m_CurSetIndex = cboSets.Find(m_CurSet);
    }
  } catch (const plat::FileWriteFailure& e) {
    // Said as the workbench says its saves that fail: the file and the cause.
    plat::messageBox(zkFile().WriteFailure(e.path(), e.cause()), kCaption, plat::MB_ICONERROR);
    return false;
  } catch (const plat::AutomationError& e) {
    plat::messageBox(WriteErrorMessage(name + kSetExtension, e.description()), kCaption,
                     plat::MB_ICONERROR);
    return false;
  }
  NotifyMainProgram();
  return true;
}

void EditorState::WriteSetFile(const std::string& path) const {
  const std::string data = DataPath();
  const int32_t n = PictureCount();
  const int32_t regions = RegionCount();
  SampleSetWriter out(m_SetForm);
  out.Section(zks::Common);
  out.Key(zks::Classes, ClassCount());
  out.Key(zks::StdClass, m_StdClass + 1);
  out.Key(zks::ROIs, regions);
  out.Key(zks::Items, n);
  out.Key(zks::DoubleSelection, m_Double ? 1 : 0);
  for (int32_t p = 1; p <= ClassCount(); ++p) {
    out.Section(zks::ClassSection(p));
    out.FreeText(zks::Name, Class(p).Name);
    out.FreeText(zks::Description, Class(p).Description);
  }
  for (int32_t r = 0; r < regions; ++r) {
    const RegionEntry whole{kWholePicture, kWholePicture, -1, -1, -1, -1};
    const RegionEntry& region = r == 0 ? whole : Region(r);
    out.Section(zks::RoiSection(r));
    out.FreeText(zks::Name, region.Name);
    out.FreeText(zks::Description, region.Description);
    out.Key(zks::X, region.X);
    out.Key(zks::Y, region.Y);
    out.Key(zks::dX, region.dX);
    out.Key(zks::dY, region.dY);
    out.Key(zks::Z, -1);
    for (int32_t k = 1; k <= n; ++k)
      out.Key(std::to_string(k),
              std::to_string(int64_t{m_Items[static_cast<size_t>(k)].ClassPerROI[static_cast<size_t>(r)]} + 1));
  }
  out.Section(zks::Items);
  for (int32_t k = 1; k <= n; ++k) out.Key(std::to_string(k), RelativeLocation(ItemPath(k), data));
  out.Section(zks::ItemDescr);
  // A description the file brought is written back: a save here must not put file names in
  // place of what the workbench or a program wrote.
  for (int32_t k = 1; k <= n; ++k) {
    const PictureEntry& p = Picture(k);
    out.FreeText(std::to_string(k), p.Description.empty() ? p.File : p.Description);
  }
  out.Save(path);
}

int EditorState::NotifyMainProgram() const {
  return plat::SendMessageToWindows(kMessageWindowCaption, WM_TESTSETSAVED, 0, 0, kNotifyTimeoutMs);
}

}  // namespace stich
