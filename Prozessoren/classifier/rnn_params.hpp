#pragma once
// How "RNN (L)" and "RNN (R)" read their parameters, the list of ClassifierParams (which their
// dialog DlgClassifier edits): "Euklid", "Reject" and "KlassIndex" as 16-bit signed integers (the
// low half of the stored long), "Radius" and "Distanz" as doubles, all from the value words of
// their VARIANTs whatever their type tags. A missing parameter passes the kernel's
// "Parameter konnten nicht gelesen werden." on.
#include "classifier_params.hpp"

namespace classifier {

// The training's read: indexes 0 to 3 ("KlassIndex" is not read and keeps its default).
ClassifierParams rnnTrainParams();
// The recall's read: indexes 0 to 4.
ClassifierParams rnnRecallParams();

}  // namespace classifier
