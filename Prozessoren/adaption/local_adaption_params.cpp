#include "local_adaption_params.hpp"

#include <charconv>
#include <cmath>

#include "zkFiniteCheck.h"
#include "zkParameter.h"
#include "zkSwitchCheck.h"

namespace adaption {

void AdaptionParams::zkGetParams() {
  Parameter::zkGetParameter(0, &Method);
  Parameter::zkGetParameter(1, &BoxSize);
  Parameter::zkGetParameter(2, &AverageType);
  Parameter::zkGetParameter(3, &Sigma);
  Parameter::zkGetParameter(4, &ShowAverage);
  Parameter::zkGetParameter(5, &Anisotropic);
  Parameter::zkGetParameter(6, &AiThreshold);
}

void AdaptionParams::zkSetParams() const {
  Parameter::zkSetParameter(0, Method);
  Parameter::zkSetParameter(1, BoxSize);
  Parameter::zkSetParameter(2, AverageType);
  Parameter::zkSetParameter(3, Sigma);
  Parameter::zkSetParameter(4, ShowAverage);
  Parameter::zkSetParameter(5, Anisotropic);
  Parameter::zkSetParameter(6, AiThreshold);
}

void AdaptionParams::warnUnchosen() const {
  zk::warnUnchosenSwitch("AverageType", AverageType, 1, "Der lokale Mittelwert ist überall 0.");
  if (ShowAverage == 0) zk::warnUnchosenSwitch("Method", Method, 2, "Die Ausgabe ist überall 0.");
}

std::string AdaptionParams::refusal() const {
  if (AverageType == 0 && BoxSize < 0)
    return "Die Boxgröße darf nicht negativ sein (BoxSize = " + std::to_string(BoxSize) + ").";
  if (AverageType == 1 && !(Sigma > 0 && std::isfinite(Sigma))) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, Sigma).ptr;
    return "Sigma muss eine Zahl größer als 0 sein (angegeben: " + std::string(text, end) + ").";
  }
  if (AverageType == 0 && Anisotropic != 0) return zk::nanRefusal("AiThreshold", AiThreshold);
  return "";
}

}  // namespace adaption
