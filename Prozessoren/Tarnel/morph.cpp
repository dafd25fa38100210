// The compute exports of "Dilation", "Erosion", "Closing" and "Opening" and their dispatcher.
#include "morph.hpp"

#include "zkEx.h"
#include "zkInterface.h"
#include "zkProcExports.h"
#include "zkRefuseOutput.h"

namespace tarnel {

namespace {

// Matrix 0 of the current input pin as a structuring element. A stream without a matrix, or a
// matrix without elements, gives no element: its rows are never read, and the shape check
// refuses it at the first image.
template <class T>
StructuringElement readElement() {
  zkInterface::zkSetMatrix(0);
  if (zkInterface::zkGetMCount() == 0) return {};
  zkMInfo info;
  zkInfo::zkGetMInfo(&info);
  if (info.size < 1) return {};
  const auto cells = zkInterface::zkGetIView<T>();
  return StructuringElement(cells.data, cells.stride, info.x, info.y, info.planes);
}

// The text that refuses the image with this element, nullptr when none does.
const char* shapeRefusal(const StructuringElement& element, const zkMInfo& image) {
  if (!element.usable()) return "Es liegt wahrscheinlich kein Morph-Kernel an.";
  const LONG side = 2 * element.half() + 1;
  if (image.x < side || image.y < side) return "Das Bild ist für die errechnete Maskengröße zu klein !";
  if (image.x < 1 || image.y < 1 || image.planes < 1)
    return "Es liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes>0.";
  return nullptr;
}

// Every image of input pin 0 with matrix 0 of input pin 1, into one output matrix per image with
// the image's size, name and user data; the output stream takes the image stream's name and user
// data. The element's shape and the image's size are checked per image, after its output matrix
// exists: with no image nothing is checked and nothing written. On a failure the earlier output
// matrices stay complete and the refused image's output matrix holds zeros.
template <class Op, class TIn, class TElement, class TOut>
void Morph() {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  zkInterface::zkSetPin(1);
  const StructuringElement element = readElement<TElement>();
  zkInterface::zkSetPin(0);
  for (LONG b = 0; b < count; ++b) {
    zkInterface::zkSetMatrix(b);
    const auto image = zkInterface::zkGetIView<TIn>();
    zkMInfo info;
    zkInfo::zkGetMetaInfo(&info);
    zkInfo::zkSetMetaInfo(&info);
    zkInfo::zkGetMInfo(&info);
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    if (const char* refused = shapeRefusal(element, info)) zk::refuseOutput(out, refused);
    Op::run(image, out, element);
  }
}

template <class Op, class Pins>
void dispatch() {
  Pins::dispatch([](auto in, auto element, auto out) {
    Morph<Op, zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(element)>, zk::TypeOf<decltype(out)>>();
  });
}

}  // namespace

}  // namespace tarnel

// Image and element BYTE, LONG, float or double; output any numeric type (erosion: not SHORT).
ZK_EXPORT_UNDERSCORED(dilFkt) {
  tarnel::dispatch<tarnel::Dilation, tarnel::MorphPins>();
  return 1;
}

ZK_EXPORT_UNDERSCORED(eroFkt) {
  tarnel::dispatch<tarnel::Erosion, tarnel::ErosionPins>();
  return 1;
}

ZK_EXPORT_UNDERSCORED(clFkt) {
  tarnel::dispatch<tarnel::Closing, tarnel::MorphPins>();
  return 1;
}

ZK_EXPORT_UNDERSCORED(opFkt) {
  tarnel::dispatch<tarnel::Opening, tarnel::MorphPins>();
  return 1;
}
