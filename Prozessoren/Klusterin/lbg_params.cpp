#include "lbg_params.hpp"

#include "zkVariantParams.h"

namespace klusterin {

void KlusterinParams::zkGetComputeParams() {
  CodeBookType = zk::variantShort(0);
  CB_Vektor_Count = zk::variantLong(1);
  LimitCostFkt = zk::variantDouble(3);
  Iterations = zk::variantLong(4);
  DistanceType = zk::variantShort(5);
}

void KlusterinParams::zkGetParams() {
  CodeBookType = zk::variantShort(0);
  CB_Vektor_Count = zk::variantLong(1);
  UnUsed = zk::variantShort(2);
  LimitCostFkt = zk::variantDouble(3);
  Iterations = zk::variantLong(4);
  DistanceType = zk::variantShort(5);
}

void KlusterinParams::zkSetParams() const {
  zk::setVariant(0, CodeBookType);
  zk::setVariant(1, CB_Vektor_Count);
  zk::setVariant(2, UnUsed);
  zk::setVariant(3, LimitCostFkt);
  zk::setVariant(4, Iterations);
  zk::setVariant(5, DistanceType);
}

}  // namespace klusterin
