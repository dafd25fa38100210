#include "penetration_params.hpp"

namespace vidrel {

void EindringHistogrammParams::zkGetParams() {
  Parameter::zkGetParameter(0, &SchwelleSRC, 0, 0, 1);
  Parameter::zkGetParameter(1, &SchwelleVAL);
  Parameter::zkGetParameter(2, &vonLinks);
  Parameter::zkGetParameter(3, &vonOben);
  Parameter::zkGetParameter(4, &vonRechts);
  Parameter::zkGetParameter(5, &vonUnten);
}

void EindringHistogrammParams::zkSetParams() const {
  Parameter::zkSetParameter(0, SchwelleSRC);
  Parameter::zkSetParameter(1, SchwelleVAL);
  Parameter::zkSetParameter(2, vonLinks);
  Parameter::zkSetParameter(3, vonOben);
  Parameter::zkSetParameter(4, vonRechts);
  Parameter::zkSetParameter(5, vonUnten);
}

}  // namespace vidrel
