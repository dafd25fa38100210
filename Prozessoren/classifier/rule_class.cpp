// The compute export of "Rule - Class" and its dispatcher.
#include "rule_class.hpp"

#include "zkConvert.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// One class object per feature object on output 1, each a single element named "Klassenlabel"
// holding the rule's class value ("then" or "else") converted to the output type by the element
// conversion (any value is taken: -1 is the BYTE 255, 256 the BYTE 0, NaN an integer's 0), without
// user data; the output stream takes the input stream's name and user data first. The sample count is
// taken before the kernel's length check, which would give a stream without objects an empty
// first one: no samples, no class objects (the index warnings still come, the length being 0).
template <class TMerkmale, class TKlassen>
void Rule_Class() {
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  zkSafety::zkCompareMLength(0, -1);
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  zk::passStreamMeta();
  Rule_ClassParams params;
  params.zkGetParams();

  zkInterface::zkSetMatrix(0);
  const Rule rule(params, zkInterface::zkGetVecLength(), [](const char* text) { zkNMessages::zkSetWarning("%s", text); });
  zkMInfo label;
  label.size = label.planes = label.y = label.x = 1;
  label.zkSetName("Klassenlabel");
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(i);
    const double value = rule.classify(zkInterface::zkGetIView<TMerkmale>().data, zkInterface::zkGetVecLength());
    zkInterface::zkGetOView<TKlassen>(&label).data[0] = zk::convert<TKlassen>(value);
  }
}

}  // namespace

}  // namespace classifier

// Input 1 (features) and output 1 (classes) BYTE, LONG, float or double; short is refused
// although the records' TypeMask 0x1f offers it.
ZK_EXPORT_UNDERSCORED(Rule_Class) {
  classifier::RulePins::dispatch([](auto in, auto out) {
    classifier::Rule_Class<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
