#include "pic_show_params.hpp"

#include <strings.h>

#include "zkEx.h"
#include "zkParameter.h"

namespace fundor {

void PPicShowParams::Read() {
  PicNr = Parameter::zkGetParameter(0).lVal;
  SelPlane = Parameter::zkGetParameter(1).lVal;
  Plane = Parameter::zkGetParameter(2).lVal;
  zkString text;
  Parameter::zkGetParameter(3, &text);
  TmpFile = static_cast<const char*>(text);
}

void PPicShowParams::zkGetParams() {
  try {
    Read();
    if (strncasecmp(TmpFile.c_str(), "wfile://", 8) == 0) return;
    // No usable file: the default file, the numbers as read. A failure here rebuilds everything.
    Parameter::zkSetPCount(4);
    Parameter::zkSetPType(3, zkSTRING);
    TmpFile = kDefaultTmpFile;
    zkSetParams();
    return;
  } catch (zkEx* e) {
    delete e;
  }
  try {
    Parameter::zkSetPCount(4);
    for (LONG i = 0; i < 3; ++i) Parameter::zkSetPType(i, zkLONG);
    Parameter::zkSetPType(3, zkSTRING);
    PicNr = SelPlane = Plane = 0;
    TmpFile = kDefaultTmpFile;
    zkSetParams();
  } catch (zkEx* e) {
    delete e;
    throw new zkProcEx("Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.");
  }
}

void PPicShowParams::zkSetParams() const {
  Parameter::zkSetParameter(0, PicNr);
  Parameter::zkSetParameter(1, SelPlane);
  Parameter::zkSetParameter(2, Plane);
  Parameter::zkSetParameter(3, TmpFile.c_str());
}

}  // namespace fundor
