#include "random_params.hpp"

namespace fundor {

void RandomParams::zkGetParams() {
  Parameter::zkGetParameter(0, &WB_Start);
  Parameter::zkGetParameter(1, &WB_End);
  Parameter::zkGetParameter(2, &x);
  Parameter::zkGetParameter(3, &y);
  Parameter::zkGetParameter(4, &Planes);
  Parameter::zkGetParameter(5, &MCount);
  zkString name;
  Parameter::zkGetParameter(6, &name);
  Name = static_cast<const char*>(name);
}

void RandomParams::zkSetParams() const {
  Parameter::zkSetParameter(0, WB_Start);
  Parameter::zkSetParameter(1, WB_End);
  Parameter::zkSetParameter(2, x);
  Parameter::zkSetParameter(3, y);
  Parameter::zkSetParameter(4, Planes);
  Parameter::zkSetParameter(5, MCount);
  Parameter::zkSetParameter(6, Name.c_str());
}

}  // namespace fundor
