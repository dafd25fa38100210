#pragma once
// "Kontur Erkennung": grey images into regions, and the regions out as spot images, contour
// images or feature vectors.
//
// Per image of input pin 0 ("Bilddaten"): grey ranges (contour_ranges.hpp), from the minima of
// the image's histogram vector on input pin 1 ("Histogrammvector mit Minima", optional) or from
// the grey values present; the range labels optionally smoothed and then labelled into regions
// (contour_regions.hpp); then the output chosen by "ausgabe": spot or contour pictures
// (contour_outputs.hpp) or one feature vector `Konturmerkmale` per region
// (contour_features.hpp). The body is the one template kontur<TBild, THisto, TOut> over the
// element types of the three pins; the element types act only where grey values are read,
// minimum marks tested and output values stored.
#include "zkPinDispatch.h"

namespace zodir {

// Image, histogram vector and output: BYTE, LONG, float or double each (short is refused
// although the record admits it; input 1 is judged also when it is not connected).
using KonturPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

}  // namespace zodir
