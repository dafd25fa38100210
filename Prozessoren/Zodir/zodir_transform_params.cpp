#include "zodir_transform_params.hpp"

#include <utility>

#include "zkFiniteCheck.h"
#include "zkSwitchCheck.h"
#include "zkVariantParams.h"

namespace zodir {

void ZodirParams::zkGetParams() {
  minlength = zk::variantLong(0);
  deltay = zk::variantDouble(1);
  solution = zk::variantDouble(2);
  deltax = zk::variantDouble(3);
  winkelmin = zk::variantDouble(4);
  winkelmax = zk::variantDouble(5);
  schwelle = zk::variantDouble(6);
  radio1 = zk::variantShort(7);
  radio3 = zk::variantShort(8);
  bereiche_r = zk::variantLong(9);
  bereiche_phi = zk::variantLong(10);
  minlengthlocal = zk::variantLong(11);
  gradschwelle = zk::variantLong(12);
  whichout = zk::variantShort(13);
  solution_r = zk::variantDouble(14);
  cleanaccu = zk::variantShort(15);
  statmaxlength = zk::variantShort(16);
  statcount = zk::variantShort(17);
  statcountaftercleanaccu = zk::variantShort(18);
}

void ZodirParams::zkGetDialogParams() {
  // The switches and flags are shown as a run reads them, by their low 16 bits, the boxes ticked
  // exactly where a run takes them as on: 65536 shows clear and its button 0, 65537 its button 1.
  long l[5] = {};
  Parameter::zkGetParameter(0, &l[0]);
  Parameter::zkGetParameter(1, &deltay);
  Parameter::zkGetParameter(2, &solution);
  Parameter::zkGetParameter(3, &deltax);
  Parameter::zkGetParameter(4, &winkelmin);
  Parameter::zkGetParameter(5, &winkelmax);
  Parameter::zkGetParameter(6, &schwelle);
  radio1 = zk::dialogShort(7);
  radio3 = zk::dialogShort(8);
  Parameter::zkGetParameter(9, &l[1]);
  Parameter::zkGetParameter(10, &l[2]);
  Parameter::zkGetParameter(11, &l[3]);
  Parameter::zkGetParameter(12, &l[4]);
  whichout = zk::dialogShort(13);
  Parameter::zkGetParameter(14, &solution_r);
  cleanaccu = zk::dialogTick(15, cleaningOn);
  statmaxlength = zk::dialogTick(16, statisticOn);
  statcount = zk::dialogTick(17, statisticOn);
  statcountaftercleanaccu = zk::dialogTick(18, statisticOn);
  minlength = static_cast<int32_t>(l[0]);
  bereiche_r = static_cast<int32_t>(l[1]);
  bereiche_phi = static_cast<int32_t>(l[2]);
  minlengthlocal = static_cast<int32_t>(l[3]);
  gradschwelle = static_cast<int32_t>(l[4]);
}

void ZodirParams::zkSetParams() const {
  Parameter::zkSetParameter(0, static_cast<long>(minlength));
  Parameter::zkSetParameter(1, deltay);
  Parameter::zkSetParameter(2, solution);
  Parameter::zkSetParameter(3, deltax);
  Parameter::zkSetParameter(4, winkelmin);
  Parameter::zkSetParameter(5, winkelmax);
  Parameter::zkSetParameter(6, schwelle);
  Parameter::zkSetParameter(7, static_cast<int>(radio1));
  Parameter::zkSetParameter(8, static_cast<int>(radio3));
  Parameter::zkSetParameter(9, static_cast<long>(bereiche_r));
  Parameter::zkSetParameter(10, static_cast<long>(bereiche_phi));
  Parameter::zkSetParameter(11, static_cast<long>(minlengthlocal));
  Parameter::zkSetParameter(12, static_cast<long>(gradschwelle));
  Parameter::zkSetParameter(13, static_cast<int>(whichout));
  Parameter::zkSetParameter(14, solution_r);
  Parameter::zkSetParameter(15, static_cast<int>(cleanaccu));
  Parameter::zkSetParameter(16, static_cast<int>(statmaxlength));
  Parameter::zkSetParameter(17, static_cast<int>(statcount));
  Parameter::zkSetParameter(18, static_cast<int>(statcountaftercleanaccu));
}

void ZodirParams::validate() const {
  const std::pair<const char*, double> numbers[] = {{"deltay", deltay},       {"solution", solution},
                                                    {"deltax", deltax},       {"winkelmin", winkelmin},
                                                    {"winkelmax", winkelmax}, {"schwelle", schwelle},
                                                    {"solution_r", solution_r}};
  for (const auto& [name, value] : numbers) zk::checkFinite(name, value);
  const double window = winkelmax - winkelmin;
  if (!(solution != 0 && solution != 180 && window >= solution))
    throw new zkProcEx(
        "Die Winkelschrittweite muß größer als Null Grad und kleiner als 180 Grad sein, bzw. kleiner als der gewählte "
        "Winkelbereich der Houghtransformation.");
  if (winkelmin < 0 || winkelmax < 0) throw new zkProcEx("Die Winkelangaben müssen positiv sein.");
  if (!(winkelmin < winkelmax)) throw new zkProcEx("Der minimale Winkel muß kleiner als der maximale Winkel sein.");
  if (!(schwelle >= 0 && schwelle <= 100))
    throw new zkProcEx("Die minimale Streckenlänge in Prozent vom Maximum muß >=0 und <= 100 sein.");
  if (!(deltax >= 0 && deltax <= 180 / solution && deltax <= window / solution))
    throw new zkProcEx(
        "Die minimale Abweichung im Winkel muß >0- und <180 sein, bzw. sie darf nicht größer als der gewählte "
        "Winkelausschnitt sein.");
  if (bereiche_r < 1 || bereiche_phi < 1)
    throw new zkProcEx("Die Anzahl der Bereiche in r und in Phi muß mindestens 1 sein.");
}

void ZodirParams::warnUnchosen() const {
  constexpr const char* kNoThreshold = "Es wird keine Schwelle angewandt; die Zellen behalten ihre Stimmen.";
  zk::warnUnchosenSwitch("radio1", radio1, 1, kNoThreshold);
  if (radio1 == 1) zk::warnUnchosenSwitch("radio3", radio3, 1, kNoThreshold);
  zk::warnUnchosenSwitch("whichout", whichout, 1, "Es werden weder Houghdaten noch Statistikvektoren ausgegeben.");
}

}  // namespace zodir
