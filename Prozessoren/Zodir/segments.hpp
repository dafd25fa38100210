#pragma once
// "Strecken Detektion": straight lines and line segments of a picture from its Houghdaten.
//
// Inputs: 0 "Houghdaten" (required), 1 "Gradientenfilter" (Gradientendaten, two planes; needed
// for whichout 1 and 2), 2 "Originalbild" (optional, any plane count); output 0 "Streckendaten".
// Every matrix f of the Houghdaten stream is read with matrix f of the other inputs and gives
//   whichout 0  output picture f: every voted line drawn across the picture;
//   whichout 1  output picture f: the segments the gradient supports along the voted lines;
//   whichout 2  one Streckendaten record per segment, numbered on across the call;
// pictures of imageWidth x imageHeight pixels, three planes over a copy of the original picture
// when one is connected, else one plane. The parts: segments_geometry.hpp (the lines),
// segments_walk.hpp (the segment walk), segments_draw.hpp (pictures), segments_rules.hpp (what
// the instances' families do differently); the body streckendet<TZodir,TGrad,TOrig,TOut> and the
// compute export live in segments.cpp.
//
// The `Streckendaten` record: one matrix of x 1, y 6, planes 1 per segment, in the output pin's
// type, bearing the name and user data of the Houghdaten matrix it was found in:
//   row 0 start column, 1 start row, 2 end column, 3 end row (walk points of the ideal line, not
//   held in the picture), 4 rho - imageWidth (the line's signed distance, pixels), 5 phi
//   (degrees); integers keep their low bits in a byte output, doubles truncate toward zero first.
#include <cstdint>

#include "zkEx.h"
#include "zkPinDispatch.h"

namespace zodir {

// Every pin: BYTE, LONG or double (the records also offer short and float, which are refused).
using SegmentTypes = zkTypeSet<BYTE, LONG, double>;
using SegmentPins =
    zk::Pins<zk::In<0, SegmentTypes>, zk::In<1, SegmentTypes>, zk::In<2, SegmentTypes>, zk::Out<0, SegmentTypes>>;

// The 81 instances: reads the type codes of input pins 0, 1 and 2 and output pin 0 through
// read(side, pin), in that order, each tested as soon as it is read, and calls f with one tag per
// pin. The first refused pin ends the call with a new zkProcEx and its text, for input pin 2
// "Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt." (as the system
// spelled it), for the others the kernel's refusal text.
template <class Reader, class F>
void dispatchSegments(Reader&& read, F&& f) {
  SegmentPins::dispatchWith(
      [&](zkPinSide side, int pin) {
        const int32_t code = read(side, pin);
        if (side == zkPinSide::Input && pin == 2 && !SegmentTypes::contains(code))
          throw new zkProcEx("Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");
        return code;
      },
      f);
}

}  // namespace zodir
