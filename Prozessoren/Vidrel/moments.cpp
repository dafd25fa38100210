// The compute export of "Momenten Invarianten" and its dispatcher.
#include "moments.hpp"

#include "moments_params.hpp"
#include "matrix_loop.hpp"
#include "zkInputPresent.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace vidrel {

namespace {

// Every matrix must be a grey image; one vector of one row per matrix, with its name and user
// data. An image whose values sum to 0 has no centroid: its vector holds m00 = m10 = m01 = 0 and
// NaN for every value that needs the centroid (0 in an integer output), and the stream goes on.
template <class TIn, class TOut>
void MOMInvarianten() {
  zkInterface::zkSetPin(0);
  MomParams params;
  params.zkGetParams();
  params.check();
  const LONG count = passStreamInfo();
  const MomentLayout layout(params.order, params.translation != 0, params.size != 0, params.rotation != 0);
  MomentWork work(params.order);
  constexpr const char* kGreyImages = "Es werden Grauwertbilder erwartet (x>0, y>0, Plane=1).";
  zk::requireInputMatrices(0, kGreyImages);
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (info.planes != 1 || info.x < 1 || info.y < 1) throw new zkProcEx("%s", kGreyImages);
    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);
    outInfo.x = static_cast<LONG>(layout.length());
    outInfo.y = 1;
    outInfo.planes = 1;
    work.compute(zkInterface::zkGetIView<TIn>(), layout);
    work.write(layout, zkInterface::zkGetOView<TOut>(&outInfo).data);
  }
}

}  // namespace

}  // namespace vidrel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(MOMInvarianten) {
  vidrel::MomentPins::dispatch([](auto in, auto out) {
    vidrel::MOMInvarianten<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
