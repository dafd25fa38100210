// The compute export of "Send Msg": the first value of the input stream and the parameter
// "lParam" as the window message WM_RESULT to the kernel's client window.
#include "send_message.hpp"

#include "message_params.hpp"
#include "zkCheck.h"
#include "zkConvert.h"
#include "zkInterface.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

int32_t messageLParam() {
  MessageParams p;
  try {
    p.zkGetParams();
  } catch (zkEx* e) {  // an unreadable parameter sends 0
    delete e;
    p.lParam = 0;
  }
  return p.lParam;
}

}  // namespace

}  // namespace fundor

// Input pin 0 of BYTE, LONG, float or double: element 0 of matrix 0, floating values cut toward
// zero, is sent as wParam with "lParam" as lParam; the answer is not used. Then one pending
// message is let through. An empty stream fails the run, since there is no value to send, and so
// does a value that is no whole number of 32 bits once cut (NaN, an infinity, 3e9).
ZK_EXPORT_UNDERSCORED(zkSendMessage) {
  fundor::SendMessagePins::dispatch([](auto in) {
    using T = zk::TypeOf<decltype(in)>;
    const int32_t lParam = fundor::messageLParam();
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(0);
    const auto view = zkInterface::zkGetIView<T>();
    if (view.empty()) throw new zkProcEx("Der Datenstrom am 1. Input-Pin enthält keinen Wert.");
    // The client takes a whole number of 32 bits: a NaN, an infinity or a value beyond that range
    // would reach it as 0 or as its low bits, another result than the stream's.
    if (!zk::holdsValue<LONG>(static_cast<double>(view.data[0])))
      throw new zkProcEx("Der Wert %s am 1. Input-Pin (\"Wert\") kann nicht als ganze Zahl gesendet werden.",
                         zk::numberText(static_cast<double>(view.data[0])).c_str());
    const LONG value = zk::convert<LONG>(view.data[0]);
    zkNMessages::zkSendClientMsgs(fundor::WM_RESULT, static_cast<WPARAM>(static_cast<intptr_t>(value)),
                                  static_cast<LPARAM>(lParam));
  });
  DoEvents(1);
  return 1;
}
