#pragma once
// The thirteen parameters of "Sammon", by index: 0 "minerr", 1 "maxsteps", 2 "ziel_dim",
// 3 "MAGIC", 4 "coniter", 5 "maxwidth", 6 "minlearnrate", 7 "minwidth", 8 "nfgaussian",
// 9 "ldexp", 10 "ENLM", 11 "RefPoint", 12 "RefpointNumber" (the reference object from 1).
// Indexes 0, 3, 5, 6 and 7 are reals (type code 4), the others 32-bit integers (type code 2).
// Read by the compute export and the dialog.
#include <cstdint>

#include "sammon.hpp"

namespace projizierer {

class SammonParams {
 public:
  // The most coordinates per object.
  static constexpr int32_t kMaxZielDim = 65536;

  double minerr = 0.01;
  int32_t maxsteps = 100;
  int32_t ziel_dim = 2;
  double MAGIC = 0.2;
  int32_t coniter = 70;
  double maxwidth = 5;
  double minlearnrate = 0.01;
  double minwidth = 1;
  int32_t nfgaussian = 0;  // 1 pyramid, any other value Gaussian (the dialog writes 0, 1 or -1)
  int32_t ldexp = 0;       // 0 exponential, 1 linear, any other value none (the dialog writes 0 to 2 or -1)
  int32_t ENLM = 0;        // 0 plain, any other value enhanced
  int32_t RefPoint = 0;    // 0 off, any other value on
  int32_t RefpointNumber = 0;

  // Reads the thirteen parameters in index order in their VARIANT form, taking the value word as
  // a double for the reals and as a 32-bit integer for the others whatever the VARIANT's own
  // type; a missing parameter passes the kernel's exception on.
  void zkGetParams();
  // Writes the thirteen parameters in index order with the typed forms: the reals as doubles, the
  // others as 32-bit integers.
  void zkSetParams() const;

  // The settings of a run: the parameters adjusted (maxwidth 0 becomes 0.0001; coniter above
  // maxsteps becomes maxsteps, then minwidth above maxwidth becomes maxwidth, then minlearnrate
  // above MAGIC becomes MAGIC) and the reference index RefpointNumber - 1. The four choices take
  // every value by their rule, so no value of theirs is refused. Refuses, as zkProcEx, a minerr of
  // NaN and the other reals when they are no finite number (zkFiniteCheck.h's texts), and
  //   "Der Parameter \"ziel_dim\" darf nicht negativ sein (angegeben: <v>)."
  // and, in an enhanced run only, schedules that would divide by zero (coniter only where the
  // learning rate decays, ldexp 0 or 1):
  //   "Der Parameter \"coniter\" muss beim Enhanced NLM mindestens 1 sein (angegeben: <v>)."
  //   "Der Parameter \"minwidth\" muss beim Enhanced NLM größer als 0 sein (angegeben: <v>)."
  // The reference index is not checked here: the processor knows the object count.
  SammonSettings settings() const;
};

}  // namespace projizierer
