// The compute export of "Anzeige (Bild)" and its dispatcher.
#include "pic_show.hpp"

#include <strings.h>

#include <fstream>

#include "file_paths.hpp"
#include "pic_show_params.hpp"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

// The file of TmpFile: the text after "wfile://"; a path that is not absolute lies in the
// program folder.
std::string displayFile(const std::string& tmpFile) {
  if (strcasecmp(tmpFile.c_str(), kWritePrefix) == 0)
    throw new zkProcEx("Wählen Sie bitte im Konfigurationsmenü ein Bild aus.");
  if (strncasecmp(tmpFile.c_str(), kWritePrefix, 8) != 0)
    throw new zkProcEx("Wählen Sie bitte im Konfigurationsfenster eine Datei aus.");
  const std::string rest = tmpFile.substr(8);
  if (isAbsolutePath(rest)) return rest;
  return combinePath(static_cast<const char*>(zkInterface::zkGetAppPath()), rest);
}

template <class T>
void PPicShow() {
  PPicShowParams p;
  p.Read();
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  if (p.PicNr < 0 || p.PicNr >= count) {
    if (count <= 1)
      zkNMessages::zkSetWarning(
          "Das %lld. Element kann nicht angezeigt werden, da nur %d Element in der Stichprobe enthalten ist. Es wird "
          "das 1. Element der Stichprobe angezeigt.",
          static_cast<long long>(p.PicNr) + 1, count);
    else
      zkNMessages::zkSetWarning(
          "Das %lld. Element kann nicht angezeigt werden, da nur %d Elemente in der Stichprobe enthalten sind. Es wird "
          "das 1. Element der Stichprobe angezeigt.",
          static_cast<long long>(p.PicNr) + 1, count);
    p.PicNr = 0;
  }
  zkInterface::zkSetMatrix(p.PicNr);
  zkMInfo info;
  zkInfo::zkGetMInfo(&info);
  const bool select = p.SelPlane != 0;
  if (select && (p.Plane < 0 || p.Plane > info.planes - 1)) {
    if (info.planes == 1)
      zkNMessages::zkSetWarning("Die Daten verfügen nur über %d Plane. Es wird der 1. Plane angezeigt.", info.planes);
    else
      zkNMessages::zkSetWarning("Die Daten verfügen nur über %d Planes. Es wird der 1. Plane angezeigt.", info.planes);
    p.Plane = 0;
  }
  if ((!select && info.planes != 1 && info.planes != 3) || info.x < 1 || info.y < 1 || info.planes < 1) {
    zkNMessages::zkSetWarning("Es können nur Grauwert- oder RGB-Bilder angezeigt werden. ");
    return;
  }
  const std::string file = displayFile(p.TmpFile);
  const auto in = zkInterface::zkGetIView<T>();
  const CDib dib = displayBitmap(in.data, in.stride, in.width, in.height, in.planes, !select && in.planes == 3,
                                 select ? p.Plane : 0);
  // The window reads the picture right after the call, once for every pass of a run: it is
  // replaced whole but not waited for on the disk.
  OutputFile out(file, plat::FileReplacement::Durability::Handover);
  if (!out.isOpen()) throw new zkProcEx("Die Datei \"%s\" kann nicht erzeugt werden.", file.c_str());
  if (!dib.WriteFile(out.stream(), false) || !out.commit())
    throw new zkProcEx("Die Datei \"%s\" konnte nicht ordnungsgemäß geschrieben werden.", file.c_str());
}

}  // namespace

}  // namespace fundor

// Parameters "PicNr", "SelPlane", "Plane", "TmpFile"; input pin 0 BYTE, LONG, float or double.
// Writes the bitmap of the chosen matrix to TmpFile; a matrix, plane or shape that cannot be
// shown gives a warning instead. A parameter the kernel cannot give ends the call with the
// kernel's parameter text, a TmpFile without its prefix with the file-parameter text; the box's
// list stays as it is.
ZK_EXPORT(zkPPicShow) {
  fundor::PicShowPins::dispatch([](auto in) { fundor::PPicShow<zk::TypeOf<decltype(in)>>(); });
  return 1;
}
