#include "sammon_params.hpp"

#include <utility>

#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkNumberText.h"
#include "zkParameter.h"

namespace projizierer {

namespace {

double real(LONG index) { return Parameter::zkGetParameter(index).dblVal; }
int32_t whole(LONG index) { return Parameter::zkGetParameter(index).lVal; }

}  // namespace

void SammonParams::zkGetParams() {
  minerr = real(0);
  maxsteps = whole(1);
  ziel_dim = whole(2);
  MAGIC = real(3);
  coniter = whole(4);
  maxwidth = real(5);
  minlearnrate = real(6);
  minwidth = real(7);
  nfgaussian = whole(8);
  ldexp = whole(9);
  ENLM = whole(10);
  RefPoint = whole(11);
  RefpointNumber = whole(12);
}

void SammonParams::zkSetParams() const {
  Parameter::zkSetParameter(0, minerr);
  Parameter::zkSetParameter(1, maxsteps);
  Parameter::zkSetParameter(2, ziel_dim);
  Parameter::zkSetParameter(3, MAGIC);
  Parameter::zkSetParameter(4, coniter);
  Parameter::zkSetParameter(5, maxwidth);
  Parameter::zkSetParameter(6, minlearnrate);
  Parameter::zkSetParameter(7, minwidth);
  Parameter::zkSetParameter(8, nfgaussian);
  Parameter::zkSetParameter(9, ldexp);
  Parameter::zkSetParameter(10, ENLM);
  Parameter::zkSetParameter(11, RefPoint);
  Parameter::zkSetParameter(12, RefpointNumber);
}

SammonSettings SammonParams::settings() const {
  // An infinite error bound has a meaning: -inf never stops the mapping early, +inf stops it at
  // once. NaN would stop nothing unnoticed.
  zk::checkNotNaN("minerr", minerr);
  const std::pair<const char*, double> numbers[] = {{"MAGIC", MAGIC},
                                                    {"maxwidth", maxwidth},
                                                    {"minlearnrate", minlearnrate},
                                                    {"minwidth", minwidth}};
  for (const auto& [name, value] : numbers) zk::checkFinite(name, value);
  if (ziel_dim < 0)
    throw new zkProcEx("Der Parameter \"ziel_dim\" darf nicht negativ sein (angegeben: %d).",
                       static_cast<int>(ziel_dim));
  // Every object gets ziel_dim coordinates in the working storage and in its output matrix.
  if (ziel_dim > kMaxZielDim)
    throw new zkProcEx("Der Parameter \"ziel_dim\" darf %d nicht überschreiten (angegeben: %d).",
                       static_cast<int>(kMaxZielDim), static_cast<int>(ziel_dim));
  // The exponential and the linear decay divide by coniter; the width's schedule never does
  // (from the first step on, a coniter below 1 gives minwidth), nor does a run without decay.
  if (ENLM != 0 && (ldexp == 0 || ldexp == 1) && coniter < 1)
    throw new zkProcEx("Der Parameter \"coniter\" muss beim Enhanced NLM mindestens 1 sein (angegeben: %d).",
                       static_cast<int>(coniter));
  if (ENLM != 0 && !(minwidth > 0))
    throw new zkProcEx("Der Parameter \"minwidth\" muss beim Enhanced NLM größer als 0 sein (angegeben: %s).",
                       zk::fixedText(minwidth).c_str());

  SammonSettings s;
  s.minerr = minerr;
  s.maxsteps = maxsteps;
  s.ziel_dim = ziel_dim;
  s.MAGIC = MAGIC;
  s.coniter = coniter;
  s.maxwidth = maxwidth == 0 ? 0.0001 : maxwidth;
  s.minlearnrate = minlearnrate;
  s.minwidth = minwidth;
  s.nfgaussian = nfgaussian;
  s.ldexp = ldexp;
  s.ENLM = ENLM;
  s.RefPoint = RefPoint;
  s.refIndex = RefpointNumber > 0 ? RefpointNumber - 1 : -1;
  if (s.coniter > s.maxsteps) s.coniter = s.maxsteps;
  if (s.minwidth > s.maxwidth) s.minwidth = s.maxwidth;
  if (s.minlearnrate > s.MAGIC) s.minlearnrate = s.MAGIC;
  return s;
}

}  // namespace projizierer
