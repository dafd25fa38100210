// Compute exports of processors that compute nothing here: the views, whose document windows
// read their input streams themselves, the sink "Null Device", and the path processors of the
// old column tool, which only keep their place in workspaces.
#include "placeholders.hpp"

#include "zkProcExports.h"

ZK_EXPORT(NullDevice) { return 1; }
ZK_EXPORT(outWW) { return 1; }
ZK_EXPORT(outText) { return 1; }
ZK_EXPORT(outChart) { return 1; }
ZK_EXPORT(Output) { return 1; }
ZK_EXPORT(Out_dfdf) { return 1; }
ZK_EXPORT(Input) { return 1; }

ZK_EXPORT_UNDERSCORED(O_to_R) {
  fundor::OToRPins::dispatch([](auto, auto, auto, auto) {});
  return 1;
}
