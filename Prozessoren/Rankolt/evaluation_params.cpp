#include "evaluation_params.hpp"

#include "zkParameter.h"
#include "zkVariantParams.h"

namespace rankolt {

namespace {

int32_t whole(LONG index) { return Parameter::zkGetParameter(index).lVal; }

void store(LONG index, VARTYPE type, auto assign) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  assign(v);
  Parameter::zkSetParameter(index, v);
}

}  // namespace

void RankoltParams::zkGetEvaluationParams() {
  measure = zk::variantShort(0);
  nnnx = whole(1);
  mnny = whole(4);
}

void RankoltParams::zkGetParams() {
  measure = zk::variantShort(0);
  nnnx = whole(1);
  hiddenFlag = zk::variantShort(2);
  hiddenNumber = Parameter::zkGetParameter(3).dblVal;
  mnny = whole(4);
}

void RankoltParams::zkSetParams() const {
  store(0, VT_I4, [this](VARIANT& v) { v.lVal = measure; });
  store(1, VT_I4, [this](VARIANT& v) { v.lVal = nnnx; });
  store(2, VT_I4, [this](VARIANT& v) { v.lVal = hiddenFlag; });
  store(3, VT_R8, [this](VARIANT& v) { v.dblVal = hiddenNumber; });
  store(4, VT_I4, [this](VARIANT& v) { v.lVal = mnny; });
}

}  // namespace rankolt
