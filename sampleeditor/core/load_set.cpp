// Loading a set file into the editor state, and the pictures it did not find.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Ostrakit/zkFile.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/set_file.h"
#include "sampleeditor/texts.h"

namespace stich {

namespace {

// A set as the file holds it, read completely before the state takes it, so that a file that
// cannot be read leaves no half-filled set behind.
struct LoadedSet {
  std::vector<ClassEntry> classes;
  int32_t stdClass = 0;
  bool doubleSelection = false;
  std::vector<RegionEntry> regions;
  std::vector<PictureEntry> pictures;
  std::vector<ItemClasses> items{1};
  std::vector<MissingPicture> missing;
  plat::FileForm form;
};

// A stored class number (from 1, 0 none) as a class index (from 0, -1 none).
int32_t classIndex(int32_t stored) {
  if (stored == std::numeric_limits<int32_t>::min())
    ostrakit::raiseRuntimeError(ostrakit::errOverflow);
  return stored - 1;
}

int32_t count(const SampleSetReader& in, const char* key) {
  int32_t n = in.Number(zks::Common, key, 0);
  if (n < 0) ostrakit::raiseRuntimeError(ostrakit::errInvalidCall, key);
  return n;
}

// A file that holds no set at all (a picture, random bytes), told apart from a set with a fault.
struct NotASet : std::runtime_error {
  NotASet() : std::runtime_error("no sample set") {}
};

LoadedSet readSet(const std::string& file, const std::string& dataFolder) {
  const SampleSetReader in(file);
  if (!in.IsSampleSet()) throw NotASet();
  zkFile files;
  LoadedSet set;
  set.form = in.Form();
  const int32_t n = count(in, zks::Items);
  const int32_t regions = count(in, zks::ROIs);
  const int32_t classes = count(in, zks::Classes);
  CheckSetCounts(file, n, regions, classes);
  const int32_t r = std::max(regions, 1);  // without regions: region 0 alone
  const int32_t c = std::max(classes, 1);
  set.stdClass = classIndex(in.Number(zks::Common, zks::StdClass, 1));
  set.doubleSelection = in.Number(zks::Common, zks::DoubleSelection, 0) != 0;

  for (int32_t i = 1; i <= c; ++i) {
    const std::string section = zks::ClassSection(i);
    set.classes.push_back({in.FreeText(section, zks::Name, kClassPrefix + std::to_string(i)),
                           in.FreeText(section, zks::Description)});
  }
  if (set.stdClass < 0 || set.stdClass >= c) ostrakit::raiseRuntimeError(ostrakit::errSubscript);

  set.items[0].ClassPerROI.assign(static_cast<size_t>(r), 0);
  std::vector<std::string> roiSections;
  for (int32_t region = 0; region < r; ++region) roiSections.push_back(zks::RoiSection(region));
  for (int32_t k = 1; k <= n; ++k) {
    const std::string key = std::to_string(k);
    const std::string stored = in.Text(zks::Items, key);
    std::string path = ResolveLocation(stored, dataFolder);
    if (path.empty()) {
      set.missing.push_back({k, stored});
      path = stored;
    }
    set.pictures.push_back({files.GetFile(path), files.GetPath(path), in.FreeText(zks::ItemDescr, key)});
    ItemClasses& item = set.items.emplace_back();
    for (const std::string& section : roiSections) item.ClassPerROI.push_back(classIndex(in.Number(section, key, 0)));
  }

  for (int32_t region = 1; region < r; ++region) {
    const std::string& section = roiSections[static_cast<size_t>(region)];
    RegionEntry& entry = set.regions.emplace_back();
    entry.Name = in.FreeText(section, zks::Name, kRegionPrefix + std::to_string(region));
    entry.Description = in.FreeText(section, zks::Description);
    entry.X = in.Number(section, zks::X, 0);
    entry.Y = in.Number(section, zks::Y, 0);
    entry.dX = in.Number(section, zks::dX, 30);
    entry.dY = in.Number(section, zks::dY, 30);
  }
  return set;
}

}  // namespace

int32_t EditorState::LoadFile(const std::string& sFile) {
  zkFile files;
  const std::string name = files.GetFile(sFile, true);
  if (name.empty()) return kExitCancelled;
  LoadedSet set;
  try {
    set = readSet(sFile, DataPath());
  } catch (const NotASet&) {
    plat::messageBox(NotASetMessage(files.GetFile(sFile)), kCaption, plat::MB_ICONERROR);
    return kNotRead;
  } catch (const plat::AutomationError& e) {
    // A file that cannot be read, or not in its form (UTF-32), says why.
    const bool said = e.number() == ostrakit::errPathFileAccess;
    plat::messageBox(ReadErrorMessage(files.GetFile(sFile)) + (said ? "\r\n" + e.description() : ""), kCaption,
                     plat::MB_ICONERROR);
    return kNotRead;
  } catch (const std::exception&) {
    plat::messageBox(ReadErrorMessage(files.GetFile(sFile)), kCaption, plat::MB_ICONERROR);
    return kNotRead;
  }
  ClearSet();
  m_SetFile = sFile;
  m_SetForm = set.form;
  classes_ = std::move(set.classes);
  m_StdClass = set.stdClass;
  m_Double = set.doubleSelection;
  regions_ = std::move(set.regions);
  pictures_ = std::move(set.pictures);
  m_Items = std::move(set.items);
  missing_ = std::move(set.missing);
  ShownRegion = 0;
  if (PictureCount() > 0) view().ShowPicture(1);

  const bool complete = missing_.empty();
  const int32_t result = CheckItems();
  if (PictureCount() > 0 && result != kExitCancelled) {
    m_Loading = true;
    const int32_t entry = cboSets.Find(name);
    if (entry >= 0) {
      cboSets.Select(entry);
    } else {
      cboSets.ListIndex = -1;
      cboSets.Text = name;
    }
    cboSets_Change();
    m_Loading = false;
    m_Saved = complete;
  }
  if (result != kExitCancelled) {
    std::vector<std::string> unfit;
    for (const RegionEntry& region : regions_)
      if (!RegionNameFitsFileName(region.Name)) unfit.push_back(region.Name);
    if (!unfit.empty()) plat::messageBox(RegionNamesNoFileNamesMessage(unfit), kCaption, plat::MB_ICONEXCLAMATION);
  }
  return result;
}

int32_t EditorState::CheckItems() {
  if (missing_.empty()) return 0;
  const int32_t state = view().ShowMissingFiles(*this);
  switch (state) {
    case kExitCancelled:
      break;
    case kExitAllFound:
      if (PictureCount() > 0) {
        view().ShowPicture(1);
      } else {
        while (RegionCount() > 1) DeleteRegion(1);
      }
      break;
    case kExitRemove: {
      std::vector<int32_t> positions;
      for (const MissingPicture& m : missing_) positions.push_back(m.Index);
      RemovePictures(std::move(positions));
      break;
    }
    default:
      return state;  // the dialog was left otherwise: nothing more is done
  }
  missing_.clear();
  return state;
}

}  // namespace stich
