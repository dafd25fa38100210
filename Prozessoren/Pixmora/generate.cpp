// The compute exports of "Const Image" and "Lin. Farb Rampe" and their dispatchers.
#include "generate.hpp"

#include "generate_params.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInterface.h"
#include "zkNMessages.h"
#include "zkProcExports.h"
#include "zkSwitchCheck.h"

namespace pixmora {

namespace {

// MCount matrices of the shape, named by `format` with their index from 0, each filled by fill;
// the output stream gets no name or user data of its own. A count below 1 makes no matrix; a
// negative one, which no dialog stores, is said in a warning. A shape with a size below 1 is
// refused before the first matrix, also when the product of two negative sizes would be
// positive; so is a call of more than 65536 matrices or 16777216 values (a 4096 x 4096 picture),
// which a workspace can ask for with four 32-bit parameters.
template <class Fill>
void generate(const GeneratedShape& shape, const char* format, Fill fill) {
  zkInterface::zkSetPin(0);
  if (shape.MCount < 0)
    return zkNMessages::zkSetWarning("Der Parameter \"MCount\" hat den Wert %d: Es wird kein Bild erzeugt.",
                                     static_cast<int>(shape.MCount));
  if (shape.MCount >= 1 && !shape.sizeValid())
    throw new zkProcEx("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein (X = %d, Y = %d, %s = %d).",
                       static_cast<int>(shape.X), static_cast<int>(shape.Y), shape.PlanesName,
                       static_cast<int>(shape.Planes));
  if (shape.MCount > 65536) zk::checkSwitch("MCount", shape.MCount, 65536);
  if (static_cast<double>(shape.MCount) * shape.X * shape.Y * shape.Planes > 4096.0 * 4096.0)
    throw new zkProcEx("\"X\" * \"Y\" * \"%s\" * \"MCount\" darf 16777216 nicht überschreiten (X = %d, Y = %d, %s = %d, "
                       "MCount = %d).",
                       shape.PlanesName, static_cast<int>(shape.X), static_cast<int>(shape.Y), shape.PlanesName,
                       static_cast<int>(shape.Planes), static_cast<int>(shape.MCount));
  zkMInfo info;
  info.x = shape.X;
  info.y = shape.Y;
  info.planes = shape.Planes;
  for (LONG i = 0; i < shape.MCount; ++i) {
    zkInterface::zkSetMatrix(i);
    info.zkSetName(format, static_cast<int>(i));
    fill(&info);
  }
}

template <class Body>
int dispatchGenerator(Body body) {
  GeneratorPins::dispatch([&](auto out) { body.template operator()<zk::TypeOf<decltype(out)>>(); });
  return 1;
}

}  // namespace

}  // namespace pixmora

ZK_EXPORT_UNDERSCORED(ConstImage) {
  return pixmora::dispatchGenerator([]<class T>() {
    pixmora::ConstImageParams params;
    params.zkGetParams();
    // NaN is a picture a float output holds; an integer one would take it, an infinity or a value
    // beyond 64 bits as 0.
    zk::checkHeldFor<T>("scalar", params.scalar);
    const T value = pixmora::heldAs<T>(params.scalar);
    pixmora::generate(params.shape, "ConstImage %d", [&](zkMInfo* info) {
      const auto out = zkInterface::zkGetOView<T>(info);
      pixmora::constFill(out.data, out.size(), value);
    });
  });
}

ZK_EXPORT_UNDERSCORED(ImagePlane) {
  return pixmora::dispatchGenerator([]<class T>() {
    pixmora::ImagePlaneParams params;
    params.zkGetParams();
    zk::checkFinite("Slope", params.Slope);
    zk::checkFinite("Offset", params.Offset);
    pixmora::generate(params.shape, "Picture %d", [&](zkMInfo* info) {
      pixmora::rampFill(zkInterface::zkGetOView<T>(info), params.Slope, params.Offset);
    });
  });
}
