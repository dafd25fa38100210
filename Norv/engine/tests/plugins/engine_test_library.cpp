// A processor library made for the engine's end-to-end tests: compute exports only (the tests
// describe the processors in their own catalogue).
//   _Quelle    writes one BYTE matrix of two elements, 7 and 200, to output pin 0
//   _Senke     reads input pin 0: a protocol line with the matrix count and the sum, one warning
//   _Fehler    fails with a processor exception
//   _Schleife  registers for stop requests, pushes its protocol at once and, when a stop request
//              reached it meanwhile, says so in its protocol
#include "zkEx.h"
#include "zkInterface.h"
#include "zkNMessages.h"
#include "zkPlugin.h"

namespace {

int gStopRequests = 0;

int onMessage(LONG message, void*, void*) {
  if (message == MSG_STOPKERNEL) ++gStopRequests;
  return 0;
}

}  // namespace

ZK_PLUGIN_EXPORT int _Quelle() {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  zkMInfo info;
  info.planes = 1;
  info.y = 1;
  info.x = 2;
  zkMatrixView<BYTE> out = zkInterface::zkGetOView<BYTE>(&info);
  out.row(0)[0] = 7;
  out.row(0)[1] = 200;
  zkNMessages::zkWriteProtocol("Quelle: %d Werte", 2);
  return 1;
}

ZK_PLUGIN_EXPORT int _Senke() {
  zkInterface::zkSetPin(0);
  const LONG matrices = zkInterface::zkGetMCount();
  zkInterface::zkSetMatrix(0);
  const zkMatrixView<const BYTE> in = zkInterface::zkGetIView<BYTE>();
  int sum = 0;
  for (ptrdiff_t i = 0; i < in.rowLength(); ++i) sum += in.row(0)[i];
  zkNMessages::zkWriteProtocol("Senke: %d Matrix, Summe %d", matrices, sum);
  zkNMessages::zkSetWarning("Nur %d Werte", static_cast<int>(in.rowLength()));
  return 1;
}

ZK_PLUGIN_EXPORT int _Fehler() { throw new zkProcEx("Bild zu klein"); }

ZK_PLUGIN_EXPORT int _Schleife() {
  const int before = gStopRequests;
  zkNM::RegisterNMessageProc(onMessage);
  zkNMessages::zkWriteProtocol("Runde");
  zkNMessages::zkUpdateProtocol(1);
  if (gStopRequests != before) zkNMessages::zkWriteProtocol("angehalten");
  return 1;
}
