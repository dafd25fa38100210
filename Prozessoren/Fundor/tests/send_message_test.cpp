// "Send Msg": the message the client window receives.
#include <cmath>
#include <limits>

#include "fundor_testing.h"
#include "platform/messages.h"
#include "send_message.hpp"

namespace fundor::testing {
namespace {

TEST(SendMessageTest, TheFirstValueAndTheParameterReachTheClientWindow) {
  fundor();
  std::vector<std::tuple<UINT, int32_t, int32_t>> received;
  HWND window = plat::CreateMessageWindow("Client", [&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    received.emplace_back(msg, static_cast<int32_t>(static_cast<intptr_t>(w)), static_cast<int32_t>(l));
    return 0;
  });
  vbAddClientHWND(window);
  auto r = fundor().call("_zkSendMessage", {in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {-2.7, 9}), matrix(zkDOUBLE, 1, 1, {5})})}, {},
                         {par(LONG{7})});
  EXPECT_EQ(r.error, "");
  r = fundor().call("_zkSendMessage", {in(matrix(zkBYTE, 1, 1, {200}))}, {}, {par("kein long")});
  EXPECT_EQ(r.error, "");  // an unreadable parameter sends 0
  r = fundor().call("_zkSendMessage", {in(matrix(zkSHORT, 1, 1, {1}))}, {}, {par(LONG{7})});
  EXPECT_EQ(r.error, refusal("Input", 1));
  // A value the client's whole number cannot take is refused, not sent as 0 or as its low bits; the
  // largest one is sent.
  const struct {
    zkType type;
    double value;
    const char* text;
  } unheld[] = {{zkDOUBLE, std::nan(""), "nan"}, {zkFLOAT, -std::numeric_limits<double>::infinity(), "-inf"},
                {zkDOUBLE, 3e9, "3000000000"}, {zkDOUBLE, -2147483649.5, "-2147483649.5"}};
  for (const auto& c : unheld) {
    r = fundor().call("_zkSendMessage", {in(matrix(c.type, 1, 1, {c.value}))}, {}, {par(LONG{7})});
    EXPECT_EQ(r.error, std::string("Prozessor-Fehler: Der Wert ") + c.text +
                           " am 1. Input-Pin (\"Wert\") kann nicht als ganze Zahl gesendet werden.");
  }
  r = fundor().call("_zkSendMessage", {in(matrix(zkDOUBLE, 1, 1, {2147483647.9}))}, {}, {par(LONG{1})});
  EXPECT_EQ(r.error, "");
  vbRemoveClientHWND(window);
  plat::DestroyMessageWindow(window);
  using Message = std::tuple<UINT, int32_t, int32_t>;
  EXPECT_EQ(received, (std::vector<Message>{{WM_RESULT, -2, 7}, {WM_RESULT, 200, 0}, {WM_RESULT, 2147483647, 1}}));

  r = fundor().call("_zkSendMessage", {in(matrix(zkLONG, 1, 1, {3}))}, {}, {par(LONG{1})});
  EXPECT_EQ(r.returned, 1);  // no client window: the message goes nowhere
}

}  // namespace
}  // namespace fundor::testing
