// The compute export of "Stichprobe (Input)" and its reader.
#include "stich_probe.hpp"

#include <string>
#include <vector>

#include "Ostrakit/zkFreeText.h"
#include "file_paths.hpp"
#include "platform/profile.h"
#include "zkConvert.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

constexpr const char* kIncomplete = "Die Stichprobe konnte nicht komplett gelesen werden.";
constexpr const char* kHint = "%s\r\nHinweis: Möglicherweise ist die Datei \"%s\" beschädigt. Erstellen Sie die Stichprobe erneut.";

// The values into the current matrix of output pin `pin` (`name`), sized by info, in the pin's
// type. A value the type cannot hold is refused, naming the pin, before the matrix is made: a
// region 300 wide kept as 44 on a BYTE pin would cut another region.
void writeValues(LONG pin, const char* name, zkMInfo* info, const LONG* values, size_t n) {
  zkInterface::zkSetPin(pin);
  zkDispatch<zk::AllNumeric>(zkPinSide::Output, pin, zkPin::zkGetOPinType(), [&](auto tag) {
    using T = zk::TypeOf<decltype(tag)>;
    for (size_t k = 0; k < n; ++k) zk::refuseUnheld<T>(values[k], static_cast<int>(pin) + 1, name);
    zk::convertRow(values, zkInterface::zkGetOView<T>(info).data, n);
  });
}

}  // namespace

void zkInStichProbe::Fail(const char* text) const {
  throw new zkProcEx(kHint, text, static_cast<const char*>(SetPath));
}

void zkInStichProbe::Warn(const char* text) const { zkSetWarning(kHint, text, static_cast<const char*>(SetPath)); }

std::string zkInStichProbe::Require(const std::string& section, const char* key) {
  std::string value = Ini.GetPPs(section.c_str(), key);
  if (value.empty()) Fail(kIncomplete);
  return value;
}

std::string zkInStichProbe::Require(const std::string& section, LONG key) {
  return Require(section, std::to_string(key).c_str());
}

LONG zkInStichProbe::RequireLong(const std::string& section, const char* key) {
  return static_cast<LONG>(zkString(Require(section, key)));
}

std::string zkInStichProbe::Picture(LONG item) {
  return resolveInputPath(Require("Items", item + 1), static_cast<const char*>(ProjectPath),
                          static_cast<const char*>(AppPath));
}

void zkInStichProbe::FitROI(LONG width, LONG height, LONG planes, const char* picture, bool followed) {
  const auto whole = [&] {
    X = Y = 0;
    DX = width;
    DY = height;
  };
  if (Roi == 0) return whole();
  const bool fits = X >= 0 && DX >= 0 && int64_t{X} + DX <= width && Y >= 0 && DY >= 0 && int64_t{Y} + DY <= height &&
                    (Z == -1 || (Z > 0 && Z <= planes));
  if (fits) return;
  whole();
  Z = -1;
  // When followed, the replacement is the region of every later picture that holds it, without a
  // word of its own.
  const std::string later = followed ? "\r\nDer ROI (x, y, dx, dy) = (0, 0, " + std::to_string(DX) + ", " +
                                           std::to_string(DY) + ") gilt auch für die folgenden Bilder."
                                     : "";
  zkSetWarning(
      "Der ROI kann nicht auf das Bild \"%s\" angewendet werden.\r\nDas gesamte Bild wird als ROI angenommen.%s",
      picture, later.c_str());
}

void zkInStichProbe::SetImageInfo(zkMInfo* info, LONG pictureplanes, const char* picture, const std::string& section,
                                  LONG item) {
  info->x = DX;
  info->y = DY;
  info->planes = Z != -1 ? Z : pictureplanes;
  const std::string region = ostrakit::DecodeLineBreaks(Ini.GetPPs(section.c_str(), "Name"));
  if (region.empty()) return info->zkSetName("%s", picture);
  const std::string description = ostrakit::DecodeLineBreaks(Ini.GetPPs2("ItemDescr", item + 1, item + 1));
  info->zkSetName("%s, %s", description.c_str(), region.c_str());
}

void zkInStichProbe::LoadPicture(const std::string& picture, LONG item, LONG* width, LONG* height, LONG* planes) {
  const std::string kind = fileKind(picture);
  if (kind == ".bmp") {
    Bmp.FilePath = picture.c_str();
    Bmp.LoadDib();
    *planes = Bmp.GetPlanes();
    *width = Bmp.Dib.Header().width;
    *height = Bmp.Dib.Header().height;
    return;
  }
  if (isJpegKind(kind)) {
    Jpg.FilePath = picture.c_str();
    Jpg.LoadPicture();
    *planes = Jpg.Planes;
    *width = Jpg.Width;
    *height = Jpg.Height;
    return;
  }
  throw new zkProcEx("Das %d Bild (%s) der Stichprobe (%s) weist ein Format auf, welches nicht unterstützt wird.",
                     item + 1, picture.c_str(), static_cast<const char*>(SetPath));
}

template <class T>
void zkInStichProbe::ImagePass() {
  const std::string section = RoiSection();
  X = RequireLong(section, "X");
  DX = RequireLong(section, "dX");
  Y = RequireLong(section, "Y");
  DY = RequireLong(section, "dY");
  Z = RequireLong(section, "Z");
  std::vector<T> region;
  for (LONG i = First(), m = 0; i < End(); ++i, ++m) {
    const std::string picture = Picture(i);
    LONG width = 0, height = 0, planes = 0;
    LoadPicture(picture, i, &width, &height, &planes);
    FitROI(width, height, planes, picture.c_str(), i + 1 < End());
    zkMInfo info;
    SetImageInfo(&info, planes, picture.c_str(), section, i);
    zkSetPin(0);
    zkSetMatrix(m);
    T* out = zkGetOView<T>(&info).data;
    // A region of fewer planes than the picture is cut from a copy of all planes, so that the
    // matrix gets only its own planes.
    const bool own = info.planes == planes;
    region.resize(own ? 0 : static_cast<size_t>(DX) * static_cast<size_t>(DY) * static_cast<size_t>(planes));
    T* dst = own ? out : region.data();
    if (isJpegKind(fileKind(picture))) {
      Jpg.CopyROI(dst, X, DX, Y, DY);
    } else {
      Bmp.RoiX = X;
      Bmp.RoiDX = DX;
      Bmp.RoiY = Y;
      Bmp.RoiDY = DY;
      Bmp.CopyRegion(dst);
    }
    if (own) continue;
    const size_t pixels = static_cast<size_t>(DX) * static_cast<size_t>(DY);
    keepPlanes(dst, pixels, planes, info.planes);
    zk::convertRow(dst, out, pixels * static_cast<size_t>(info.planes));
  }
}

// One class matrix per item on pin 1, in the pin's type: a class the type does not hold keeps its
// low bits (class 300 as the BYTE 44), with one warning for the pass.
void zkInStichProbe::ClassPass() {
  const std::string section = RoiSection();
  bool named = true;
  zkSetPin(1);
  zkDispatch<zk::AllNumeric>(zkPinSide::Output, 1, zkPin::zkGetOPinType(), [&](auto tag) {
    using T = zk::TypeOf<decltype(tag)>;
    zk::WrappingStore<T> store(2, "Klassen");
    for (LONG i = First(); i < End(); ++i) {
      zkMInfo info;
      info.x = info.y = info.planes = 1;
      // The stored path: the item's value as the set holds it, behind the program folder when it
      // is not absolute (without a separator between them: the editor stores "\Bilder\a.bmp").
      const std::string item = Require("Items", i + 1);
      const std::string stored = isAbsolutePath(item) ? item : static_cast<const char*>(AppPath) + item;
      info.zkSetsPath("%s", stored.c_str());
      const LONG c = static_cast<LONG>(zkString(Require(section, i + 1)));
      const std::string name = ostrakit::DecodeLineBreaks(Ini.GetPPs(("Class" + std::to_string(c)).c_str(), "Name"));
      if (name.empty()) {
        info.zkSetName("Klasse%d", c);
        named = false;
      } else {
        info.zkSetName("%s", name.c_str());
      }
      zkSetPin(1);
      zkSetMatrix(i - First());
      zkInterface::zkGetOView<T>(&info).data[0] = store(c);
    }
  });
  if (!named) Warn("Die Stichprobe konnte nicht ordnungsgemäß gelesen werden. Standardbezeichnungen wurden gesetzt.");
}

void zkInStichProbe::RegionPass() {
  LONG values[4] = {0, 0, 0, 0};
  if (Roi != 0) {
    const std::string section = RoiSection();
    values[0] = RequireLong(section, "X");
    values[2] = RequireLong(section, "dX");
    values[1] = RequireLong(section, "Y");
    values[3] = RequireLong(section, "dY");
  } else {
    zkSetWarning("Es wurde keine ROI ausgewählt. Das gesamte Bild wird als ROI angenommen.");
    // The size of the picture of item 1's kind read last; when the image pass read none of that
    // kind, the size of item 1's picture.
    const std::string first = Picture(0);
    const std::string kind = fileKind(first);
    LONG planes = 0;
    if (isJpegKind(kind)) {
      if (!Jpg.Pixels) LoadPicture(first, 0, &values[2], &values[3], &planes);
      values[2] = Jpg.Width;
      values[3] = Jpg.Height;
    } else if (kind == ".bmp") {
      if (Bmp.Dib.empty()) LoadPicture(first, 0, &values[2], &values[3], &planes);
      values[2] = Bmp.Dib.Header().width;
      values[3] = Bmp.Dib.Header().height;
    }
  }
  zkMInfo info;
  info.x = 1;
  info.y = 4;
  info.planes = 1;
  info.zkSetName("ROI-Koordinaten (x, y, dx, dy)");
  zkSetPin(2);
  zkSetMatrix(0);
  writeValues(2, "ROI - Koordinaten", &info, values, 4);
}

template <class T>
void zkInStichProbe::InStichProbe() {
  zkSetPin(0);
  if (zkGetOPinOccupied()) ImagePass<T>();
  zkSetPin(1);
  if (zkGetOPinOccupied()) ClassPass();
  zkSetPin(2);
  if (zkGetOPinOccupied()) RegionPass();
}

namespace {

void InStichProbe() {
  zkInStichProbe reader;
  zkString value;
  Parameter::zkGetParameter(0, &value);
  CheckFileParameter(&value, kReadPrefix);
  reader.AppPath = zkInterface::zkGetAppPath();
  reader.ProjectPath = zkInterface::zkGetProjectPath();
  if (reader.AppPath.len() == 0) throw new zkProcEx("Der Norvalis-Pfad konnte nicht ermittelt werden.");
  const std::string path = static_cast<const char*>(value);
  // A set path that is not absolute lies in the program folder.
  reader.SetPath = isAbsolutePath(path) || path.empty()
                       ? value
                       : zkString(combinePath(static_cast<const char*>(reader.AppPath), path).c_str());
  reader.Roi = Parameter::zkGetParameter(1).lVal;
  reader.Single = Parameter::zkGetParameter(2).lVal;

  if (reader.SetPath.len() == 0) throw new zkProcEx("Wählen Sie bitte im Konfigurationsfenster eine Stichprobe aus.");
  reader.Ini.Init(fileSystemName(static_cast<const char*>(reader.SetPath)).c_str());
  // A set in a form the profile reader does not take is named with its form, not as a set without
  // pictures.
  if (const std::string why = plat::ProfileReadRefusal(fileSystemName(static_cast<const char*>(reader.SetPath)).c_str());
      !why.empty())
    throw new zkProcEx("Die Stichprobe \"%s\" kann nicht gelesen werden: %s", static_cast<const char*>(reader.SetPath),
                       why.c_str());
  reader.ItemCount = reader.Ini.GetPPl2("Common", "Items", "0");
  if (reader.ItemCount < 1) reader.Fail("Stichproben müssen mindestens 1 Element enthalten.");
  if (reader.Roi < 0 || reader.Roi >= reader.Ini.GetPPl("Common", "ROIs")) {
    reader.Roi = 0;
    zkNMessages::zkSetWarning("Es wurde kein ROI ausgewählt. Der ROI wird auf Bildgröße gesetzt.");
  }
  if (reader.Single != -1 && (reader.Single < 0 || reader.Single >= reader.ItemCount)) {
    reader.Single = 0;
    reader.Warn(
        "Einzelbilddurchlauf ist nur mit einem Bild der Stichprobe möglich (Einzelbilddurchlauf mit dem 1. Bild).");
  }
  StichProbePins::dispatch([&](auto out) { reader.InStichProbe<zk::TypeOf<decltype(out)>>(); });
}

}  // namespace

}  // namespace fundor

// Parameters "FileName" ("rfile://" and the set file), "ROI" (the region, 0 the whole picture)
// and "Image" (-1 every item, else the 0-based item read alone); output pins "Bilddaten",
// "Klassen" and "ROI - Koordinaten", each written only when connected.
ZK_EXPORT_UNDERSCORED(InStichProbe) {
  fundor::InStichProbe();
  return 1;
}
