#include "sampleeditor/sample_set.h"

#include <algorithm>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkIniFile.h"
#include "platform/paths.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/set_file.h"
#include "sampleeditor/texts.h"

using ostrakit::raiseRuntimeError;

namespace {

// The stored truth value: True/Wahr, False/Falsch or a whole number (0 false).
bool parseTruth(const std::string& text) {
  std::string t = ostrakit::iniKey(text);
  t.erase(0, t.find_first_not_of(" \t"));
  t.erase(t.find_last_not_of(" \t") + 1);
  if (t == "true" || t == "wahr") return true;
  if (t == "false" || t == "falsch") return false;
  return stich::ParseWholeNumber(text) != 0;
}

int32_t numberOr(const zkIniParameter& p, int32_t def) {
  std::string v = p.Value();
  return v.empty() ? def : stich::ParseWholeNumber(v);
}

}  // namespace

// --- zkSalSample -------------------------------------------------------------------------------

bool zkSalSample::FileFound() const { return zkFile().CheckFile(fileName_, ""); }
std::string zkSalSample::File() const { return zkFile().GetFile(fileName_); }
std::string zkSalSample::Path() const { return zkFile().GetPath(fileName_); }

// --- Collections -------------------------------------------------------------------------------

template <class T>
T& zksalCollection<T>::Item(int32_t index) const {
  if (index < 1 || index > Count()) raiseRuntimeError(ostrakit::errSubscript);
  return *items_[static_cast<size_t>(index - 1)];
}

template <class T>
T& zksalCollection<T>::Item(std::string_view key) const {
  auto it = index_.find(ostrakit::iniKey(key));
  if (it == index_.end()) raiseRuntimeError(ostrakit::errInvalidCall, key);
  return *it->second;
}

template <class T>
void zksalCollection<T>::Remove(int32_t index) {
  if (index < 1 || index > Count()) raiseRuntimeError(ostrakit::errSubscript);
  auto at = static_cast<size_t>(index - 1);
  if (!keys_[at].empty()) index_.erase(keys_[at]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
}

template <class T>
void zksalCollection<T>::Remove(std::string_view key) {
  T& member = Item(key);
  auto at = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &member; });
  Remove(static_cast<int32_t>(at - items_.begin()) + 1);
}

template <class T>
void zksalCollection<T>::Clear() {
  items_.clear();
  keys_.clear();
  index_.clear();
}

template <class T>
std::shared_ptr<T> zksalCollection<T>::Append(std::string_view sKey) {
  std::string key = sKey.empty() ? std::string() : ostrakit::iniKey(sKey);
  if (!key.empty() && index_.count(key) != 0) raiseRuntimeError(ostrakit::errDuplicateKey, sKey);
  auto member = std::make_shared<T>();
  items_.push_back(member);
  keys_.push_back(key);
  if (!key.empty()) index_.emplace(key, member.get());
  return member;
}

template class zksalCollection<zkSalSample>;
template class zksalCollection<zkSalROI>;
template class zksalCollection<zkSalClass>;

std::shared_ptr<zkSalSample> zksalSamples::Add(const std::string& sFileName,
                                               const std::string& sDescription,
                                               std::string_view sKey) {
  auto sample = Append(sKey);
  sample->FileName(sFileName);
  sample->Description = sDescription;
  return sample;
}

std::shared_ptr<zkSalROI> zksalROIs::Add(std::string_view sKey) { return Append(sKey); }

std::shared_ptr<zkSalClass> zksalClasses::Add(const std::string& sName, std::string_view sKey) {
  auto added = Append(sKey);
  added->ID = Count();
  added->Name = sName;
  return added;
}

// --- zkSalSampleSet ----------------------------------------------------------------------------

zkSalSampleSet::zkSalSampleSet() { Clear(); }

zksalROIs& zkSalSampleSet::zksalROIs() {
  if (!rois_) rois_ = std::make_shared<::zksalROIs>();
  return *rois_;
}

zksalClasses& zkSalSampleSet::zksalClasses() {
  if (!classes_) classes_ = std::make_shared<::zksalClasses>();
  return *classes_;
}

zksalSamples& zkSalSampleSet::zksalSamples() {
  if (!samples_) samples_ = std::make_shared<::zksalSamples>();
  return *samples_;
}

void zkSalSampleSet::Clear() {
  rois_ = std::make_shared<::zksalROIs>();
  classes_ = std::make_shared<::zksalClasses>();
  samples_ = std::make_shared<::zksalSamples>();
}

void zkSalSampleSet::AddWholePicture() {
  zkSalROI& whole = *zksalROIs().Add();
  whole.Name = whole.Description = stich::kWholePicture;
  whole.X = whole.Y = whole.Z = whole.dX = whole.dY = -1;
}

bool zkSalSampleSet::Load(std::string& sFile) {
  const std::string previousFile = FileName;
  if (!sFile.empty())
    FileName = sFile;
  else
    sFile = FileName;
  if (!zkFile().CheckFile(FileName, "")) return false;
  // A file that cannot be read leaves the set as it was, its file name included: a half-read set
  // under that name would go over the file at the next Save without a name.
  const auto rois = rois_;
  const auto classes = classes_;
  const auto samples = samples_;
  const int32_t stdClass = StdClass;
  const bool doubleSelection = DoubleSelection;
  const plat::FileForm form = form_;
  try {
    Clear();
    zkIniFile ini;
    ini.Load(FileName);
    form_ = ini.Form();
    using namespace stich;
    zkIniSection& common = ini[zks::Common];
    const int32_t n = ParseWholeNumber(common[zks::Items].Value());
    const int32_t r = ParseWholeNumber(common[zks::ROIs].Value());
    const int32_t c = ParseWholeNumber(common[zks::Classes].Value());
    CheckSetCounts(FileName, std::max(n, 0), std::max(r, 0), std::max(c, 0));  // negative: none
    StdClass = numberOr(common[zks::StdClass], 1);
    DoubleSelection = parseTruth(common[zks::DoubleSelection].Value());

    const std::string data = GetDataPath();
    for (int32_t k = 1; k <= n; ++k) {
      const std::string key = std::to_string(k);
      const std::string stored = ini[zks::Items][key].Value();
      const std::string found = ResolveLocation(stored, data);
      const std::string description = DecodeLineBreaks(ini[zks::ItemDescr][key].Value());
      zkSalSample& sample = *zksalSamples().Add(found.empty() ? stored : found, description);
      for (int32_t region = 0; region < r; ++region)
        sample.ClassPerROI.push_back(ini[zks::RoiSection(region)][key].Value());
    }
    for (int32_t i = 1; i <= c; ++i) {
      zkIniSection& section = ini[zks::ClassSection(i)];
      zkSalClass& added = *zksalClasses().Add(
          DecodeLineBreaks(section[zks::Name].Value(kClassPrefix + std::to_string(i))));
      added.Description = DecodeLineBreaks(section[zks::Description].Value());
      added.ID = i;
    }
    for (int32_t region = 0; region < r; ++region) {
      zkIniSection& section = ini[zks::RoiSection(region)];
      zkSalROI& roi = *zksalROIs().Add();
      roi.Name = DecodeLineBreaks(section[zks::Name].Value(kRegionPrefix + std::to_string(region)));
      roi.Description = DecodeLineBreaks(section[zks::Description].Value());
      roi.X = numberOr(section[zks::X], 0);
      roi.Y = numberOr(section[zks::Y], 0);
      roi.Z = numberOr(section[zks::Z], -1);
      roi.dX = numberOr(section[zks::dX], 30);
      roi.dY = numberOr(section[zks::dY], 30);
    }
    if (zksalROIs().Count() == 0) {
      // A set without regions is read as the whole picture alone, in which no picture has a
      // class yet: every sample gets that region's entry, so that the set can be saved again.
      AddWholePicture();
      for (const auto& sample : zksalSamples()) sample->ClassPerROI.assign(1, "0");
    }
  } catch (...) {
    rois_ = rois;
    classes_ = classes;
    samples_ = samples;
    StdClass = stdClass;
    DoubleSelection = doubleSelection;
    form_ = form;
    FileName = previousFile;
    throw;
  }
  return true;
}

bool zkSalSampleSet::Save(std::string& sFile) {
  if (!sFile.empty())
    FileName = sFile;
  else
    sFile = FileName;
  if (FileName.empty()) return false;
  using namespace stich;
  zkFile files;
  if (zksalROIs().Count() == 0) AddWholePicture();
  const int32_t regions = zksalROIs().Count();
  for (const auto& sample : zksalSamples())
    if (static_cast<int32_t>(sample->ClassPerROI.size()) < regions)
      raiseRuntimeError(ostrakit::errSubscript, sample->FileName());

  // What the model's reader would read back as another text (trimmed, cut at a NUL, in another
  // character) is refused before anything is written, naming the value; quotes, which it keeps,
  // are written as they stand.
  const auto check = [](ValueFault fault, const std::string& what, const std::string& value) {
    if (fault != ValueFault::None) raiseRuntimeError(ostrakit::errInvalidCall, what + " = \"" + value + "\"");
  };
  for (const auto& cls : zksalClasses()) {
    check(FaultOfFreeText(cls->Name, form_.form, ReadBy::Model), zks::Name, cls->Name);
    check(FaultOfFreeText(cls->Description, form_.form, ReadBy::Model), zks::Description, cls->Description);
  }
  for (const auto& roi : zksalROIs()) {
    check(FaultOfFreeText(roi->Name, form_.form, ReadBy::Model), zks::Name, roi->Name);
    check(FaultOfFreeText(roi->Description, form_.form, ReadBy::Model), zks::Description, roi->Description);
  }
  for (const auto& sample : zksalSamples()) {
    check(FaultOfValue(files.GetRelPath(sample->FileName(), AppPath), form_.form, ReadBy::Model), zks::Items, sample->FileName());
    check(FaultOfPicturePath(sample->FileName()), zks::Items, sample->FileName());
    check(FaultOfFreeText(sample->Description, form_.form, ReadBy::Model), zks::ItemDescr, sample->Description);
    for (const std::string& c : sample->ClassPerROI) check(FaultOfValue(c, form_.form, ReadBy::Model), zks::ROIs, c);
  }

  zkIniFile ini;
  ini.Form(form_);
  zkIniSection& common = ini[zks::Common];
  common[zks::Classes].SetValue(std::to_string(zksalClasses().Count()));
  common[zks::StdClass].SetValue(std::to_string(StdClass));
  common[zks::ROIs].SetValue(std::to_string(regions));
  common[zks::Items].SetValue(std::to_string(zksalSamples().Count()));
  common[zks::DoubleSelection].SetValue(DoubleSelection ? "1" : "0");
  int32_t c = 0;
  for (const auto& cls : zksalClasses()) {
    zkIniSection& section = ini[zks::ClassSection(++c)];
    section[zks::Name].SetValue(EncodeLineBreaks(cls->Name));
    section[zks::Description].SetValue(EncodeLineBreaks(cls->Description));
  }
  int32_t region = 0;
  for (const auto& roi : zksalROIs()) {
    zkIniSection& section = ini[zks::RoiSection(region)];
    section[zks::Name].SetValue(EncodeLineBreaks(roi->Name));
    section[zks::Description].SetValue(EncodeLineBreaks(roi->Description));
    section[zks::X].SetValue(std::to_string(roi->X));
    section[zks::Y].SetValue(std::to_string(roi->Y));
    section[zks::dX].SetValue(std::to_string(roi->dX));
    section[zks::dY].SetValue(std::to_string(roi->dY));
    section[zks::Z].SetValue(std::to_string(roi->Z));
    int32_t k = 0;
    for (const auto& sample : zksalSamples())
      section[std::to_string(++k)].SetValue(sample->ClassPerROI[static_cast<size_t>(region)]);
    ++region;
  }
  int32_t k = 0;
  for (const auto& sample : zksalSamples()) {
    const std::string key = std::to_string(++k);
    std::string location = files.GetRelPath(sample->FileName(), AppPath);
    // A path with AppPath cut out is relative: stored with the separator the Windows system uses
    if (location != sample->FileName()) std::replace(location.begin(), location.end(), '/', '\\');
    ini[zks::Items][key].SetValue(location);
    ini[zks::ItemDescr][key].SetValue(EncodeLineBreaks(sample->Description));
  }
  std::string folder = files.GetPath(FileName);
  if (!folder.empty()) files.zkMkDirMulti(folder);
  ini.Save(FileName);
  return true;
}

bool zkSalSampleSet::CreateFromDirectory(const std::string& sPath) {
  zkFile files;
  if (!files.CheckPath(sPath, "")) return false;
  Clear();
  const std::string base = files.zkPathRemoveBackslash(plat::nativePath(sPath));
  auto visible = [](const plat::DirEntry& e) { return (e.attributes & plat::FILE_ATTRIBUTE_HIDDEN) == 0; };
  for (const plat::DirEntry& folder : plat::listFolder(base)) {
    if (!visible(folder) || (folder.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    zkSalClass& cls = *zksalClasses().Add(folder.name);
    const std::string path = base + "/" + folder.name;
    for (const plat::DirEntry& file : plat::listFolder(path)) {
      if (!visible(file) || (file.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      zkSalSample& sample = *zksalSamples().Add(path + "/" + file.name, file.name);
      sample.ClassPerROI.push_back(std::to_string(cls.ID));
    }
  }
  AddWholePicture();
  return true;
}
