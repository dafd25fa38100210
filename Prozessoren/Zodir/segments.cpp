// The compute export of "Strecken Detektion", its dispatcher and the body streckendet<...>.
#include "segments.hpp"

#include "houghdaten.hpp"
#include "segments_draw.hpp"
#include "segments_geometry.hpp"
#include "segments_params.hpp"
#include "segments_rules.hpp"
#include "segments_walk.hpp"
#include "zkSwitchCheck.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace zodir {

namespace {

// Connection and sizes of input pin 1 or 2 at the current matrix.
struct PinSizes {
  bool connected = false;
  LONG x = 0, y = 0, planes = 0;

  bool empty() const { return x < 1 || y < 1 || planes < 1; }
  bool sized(const SegmentFrame& f) const { return x == f.imageWidth && y == f.imageHeight; }
};

PinSizes readPin(LONG pin, zkMInfo& info) {
  zkInterface::zkSetPin(pin);
  if (!zkPin::zkGetIPinOccupied()) return {};
  zkInfo::zkGetMInfo(&info);
  return {true, info.x, info.y, info.planes};
}

// The checks of one Houghdaten matrix after the first, in this order:
//   "Es liegen am 2. Inputpin wahrscheinlich keine Bilddaten an."   an empty gradient picture
//   "Es liegen am 3. Inputpin wahrscheinlich keine Bilddaten an."   an empty original picture
//   "Am 2. Inputpin liegt ein falscher Datenstrom an."  a gradient not imageWidth x imageHeight
//                                                       with 2 planes
//   "Am 3. Inputpin liegt ein falscher Datenstrom an."  an original picture of another size, as
//                                                       the family's rule compares it
//   "Um diese Funktion ausführen zu können muß mindestens noch der 2. Inputpin angeschlossen
//   werden."                                            whichout 1 or 2 without the gradient
void checkInputs(const SegmentFrame& f, const PinSizes& grad, const PinSizes& orig, int32_t whichout,
                 OrigSizeCheck origCheck) {
  if (grad.connected && grad.empty()) throw new zkProcEx("Es liegen am 2. Inputpin wahrscheinlich keine Bilddaten an.");
  if (orig.connected && orig.empty()) throw new zkProcEx("Es liegen am 3. Inputpin wahrscheinlich keine Bilddaten an.");
  if (grad.connected && !(grad.sized(f) && grad.planes == 2))
    throw new zkProcEx("Am 2. Inputpin liegt ein falscher Datenstrom an.");
  bool origWrong = false;
  if (orig.connected) {
    switch (origCheck) {
      case OrigSizeCheck::Exact:
        origWrong = !orig.sized(f);
        break;
      case OrigSizeCheck::ExactWithGradientOrLines:
        origWrong = (grad.connected || whichout == 0) && !orig.sized(f);
        break;
      case OrigSizeCheck::AtLeastWithoutGradient:
        origWrong =
            grad.connected ? !orig.sized(f) : whichout == 0 && (orig.x < f.imageWidth || orig.y < f.imageHeight);
        break;
    }
  }
  if (origWrong) throw new zkProcEx("Am 3. Inputpin liegt ein falscher Datenstrom an.");
  if ((whichout == 1 || whichout == 2) && !grad.connected)
    throw new zkProcEx(
        "Um diese Funktion ausführen zu können muß mindestens noch der 2. Inputpin angeschlossen werden.");
}

// The output picture of matrix f (the current matrix) for whichout 0 and 1: imageWidth x
// imageHeight pixels of 3 planes over the original picture (input pin 2) when it is connected,
// else of 1 plane cleared to 0; the name and user data of the Houghdaten matrix. A width or
// height below 1 (both negative included, whose product the kernel would take) is refused with
// the kernel's "Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.".
template <class TOrig, class TOut>
SegmentCanvas<TOut> outputPicture(const SegmentFrame& f, const zkMInfo& zodirInfo, zkMInfo& outInfo) {
  zkInterface::zkSetPin(2);
  const bool underlay = zkPin::zkGetIPinOccupied();
  zkInterface::zkSetPin(0);
  if (f.imageWidth < 1 || f.imageHeight < 1)
    throw new zkKnlEx("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.");
  outInfo.x = f.imageWidth;
  outInfo.y = f.imageHeight;
  outInfo.planes = underlay ? 3 : 1;
  zodirInfo.CopyName(&outInfo);
  zodirInfo.CopyUserDef(&outInfo);
  const zkMatrixView<TOut> out = zkInterface::zkGetOView<TOut>(&outInfo);
  if (underlay) {
    zkInterface::zkSetPin(2);
    copyUnderlay(zkInterface::zkGetIView<TOrig>(), out);
  } else {
    clearCanvas(out);
  }
  return {out};
}

// whichout 1: each segment drawn into the picture.
template <class TOut>
class DrawSink final : public SegmentSink {
 public:
  explicit DrawSink(const SegmentCanvas<TOut>& canvas) : canvas_(canvas) {}
  void setLine(const SegmentLine& line, WalkCase walkCase) { line_ = line, case_ = walkCase; }
  void emitSegment(const WalkState& s) override { drawSegment(canvas_, line_, case_, s); }

 private:
  SegmentCanvas<TOut> canvas_;
  SegmentLine line_;
  WalkCase case_ = WalkCase::Vertical;
};

// whichout 2: each segment as Streckendaten record number segmentCount of output pin 0.
template <class TOut>
class RecordSink final : public SegmentSink {
 public:
  RecordSink(const zkMInfo& zodirInfo, zkMInfo& outInfo, int32_t& segmentCount)
      : zodirInfo_(zodirInfo), outInfo_(outInfo), segmentCount_(segmentCount) {}
  void setLine(const SegmentLine& line) { line_ = line; }
  void emitSegment(const WalkState& s) override {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(segmentCount_);
    zodirInfo_.CopyName(&outInfo_);
    zodirInfo_.CopyUserDef(&outInfo_);
    TOut* rows = zkInterface::zkGetOView<TOut>(&outInfo_).data;
    rows[0] = zk::convert<TOut>(s.startX);
    rows[1] = zk::convert<TOut>(s.startY);
    rows[2] = zk::convert<TOut>(s.endX);
    rows[3] = zk::convert<TOut>(s.endY);
    rows[4] = zk::convert<TOut>(line_.distance);
    rows[5] = zk::convert<TOut>(line_.phi);
    ++segmentCount_;
  }

 private:
  const zkMInfo& zodirInfo_;
  zkMInfo& outInfo_;
  int32_t& segmentCount_;
  SegmentLine line_;
};

// The body of one instance. Per Houghdaten matrix f: the output stream takes the Houghdaten
// stream's name and user data; the matrix is checked ("Es liegen am 1. Inputpin wahrscheinlich
// fehlerhafte Daten an." for x < 1, y < 4 or planes < 1), its tail read, the other inputs checked
// (checkInputs), and the output of whichout made. A whichout outside 0 .. 2 (its low 16 bits)
// chooses no output: every matrix is checked all the same, nothing is written, and one warning
// says so once the matrices have passed. A walk angle below 0 or above 180 ends the call with
// "Es liegt ein Fehler in der internen Winkelberechnug vor.". Outputs written for earlier
// matrices stay when a later one fails.
template <class TZodir, class TGrad, class TOrig, class TOut>
void streckendet() {
  constexpr SegmentFamilyRules kRules = segmentFamily<TZodir, TGrad, TOrig, TOut>();
  zkMInfo zodirInfo, gradInfo, origInfo, outInfo;
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  StreckenParams p;
  p.zkGetParams();
  int32_t segmentCount = 0;
  for (LONG f = 0; f < count; ++f) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(f);
    zkInfo::zkGetMetaInfo(&zodirInfo);
    zkInfo::zkSetMetaInfo(&zodirInfo);
    zkInfo::zkGetMInfo(&zodirInfo);
    if (zodirInfo.x < 1 || zodirInfo.y < kHoughTailRows || zodirInfo.planes < 1)
      throw new zkProcEx("Es liegen am 1. Inputpin wahrscheinlich fehlerhafte Daten an.");
    const zkMatrixView<const TZodir> zodir = zkInterface::zkGetIView<TZodir>();
    const SegmentFrame frame = SegmentFrame::of(readHoughTail(zodir), zodirInfo.x, zodirInfo.y);
    const PinSizes grad = readPin(1, gradInfo);
    const PinSizes orig = readPin(2, origInfo);
    checkInputs(frame, grad, orig, p.whichout, kRules.origCheck);

    if (p.whichout < 0 || p.whichout > 2) continue;
    if (p.whichout == 0) {
      const SegmentCanvas<TOut> canvas = outputPicture<TOrig, TOut>(frame, zodirInfo, outInfo);
      forEachVote(zodir, frame, [&](int32_t r, int32_t c) { drawLine(canvas, frame.line(r, c)); });
    } else {
      zkInterface::zkSetPin(1);
      SegmentWalk<TGrad, kRules.walk> walk(zkInterface::zkGetIView<TGrad>(), p);
      if (p.whichout == 1) {
        DrawSink<TOut> sink(outputPicture<TOrig, TOut>(frame, zodirInfo, outInfo));
        forEachVote(zodir, frame, [&](int32_t r, int32_t c) {
          const SegmentLine line = frame.line(r, c);
          const WalkCase walkCase = walkCaseOf(sectorAngle(line.phi, 1));
          sink.setLine(line, walkCase);
          walk.walkLine(line, walkCase, sink);
        });
      } else {
        outInfo.x = 1, outInfo.y = 6, outInfo.planes = 1;
        RecordSink<TOut> sink(zodirInfo, outInfo, segmentCount);
        forEachVote(zodir, frame, [&](int32_t r, int32_t c) {
          const SegmentLine line = frame.line(r, c);
          sink.setLine(line);
          walk.walkLine(line, walkCaseOf(sectorAngle(line.phi, 2)), sink);
        });
      }
    }
  }
  if (count > 0)
    zk::warnUnchosenSwitch("whichout", p.whichout, 2,
                           "Es werden weder Zodir-Linien noch Strecken oder Streckendaten ausgegeben.");
}

}  // namespace

}  // namespace zodir

// Input pins 0, 1 and 2 and output pin 0: BYTE, LONG or double each, 81 instances.
ZK_EXPORT_UNDERSCORED(streckendetFkt) {
  zodir::dispatchSegments([](zkPinSide side, int pin) { return zk::readPinType(side, pin); },
                          [](auto zodir, auto grad, auto orig, auto out) {
                            zodir::streckendet<zk::TypeOf<decltype(zodir)>, zk::TypeOf<decltype(grad)>,
                                               zk::TypeOf<decltype(orig)>, zk::TypeOf<decltype(out)>>();
                          });
  return 1;
}
