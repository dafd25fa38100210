// Compute exports of processors listed in the catalogue whose bodies this version of the library
// does not have yet. Each ends the run with a clear error instead of pretending to have worked.
#include "zkEx.h"
#include "zkProcExports.h"

namespace {
[[noreturn]] void notAvailable(const char* caption) {
  throw new zkProcEx("Der Prozessor \"%s\" ist in dieser Version von Fundor noch nicht verfügbar.", caption);
}
}  // namespace

ZK_EXPORT_UNDERSCORED(InStichProbe) { notAvailable("Stichprobe (Input)"); }
ZK_EXPORT(zkPPicShow) { notAvailable("Anzeige (Bild)"); }
ZK_EXPORT(zkKonMatrix) { notAvailable("Konfusions Matrix"); }
ZK_EXPORT(zkK_ErrVis) { notAvailable("K_ErrVis"); }
ZK_EXPORT_UNDERSCORED(zkSendMessage) { notAvailable("Send Msg"); }
