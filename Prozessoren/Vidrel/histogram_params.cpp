#include "histogram_params.hpp"

namespace vidrel {

void HistoParams::zkGetParams() {
  Parameter::zkGetParameter(0, &Kumulativ);
  Parameter::zkGetParameter(1, &BitResolution);
  Parameter::zkGetParameter(2, &Norm);
}

void HistoParams::zkSetParams() const {
  Parameter::zkSetParameter(0, Kumulativ);
  Parameter::zkSetParameter(1, BitResolution);
  Parameter::zkSetParameter(2, Norm);
}

}  // namespace vidrel
