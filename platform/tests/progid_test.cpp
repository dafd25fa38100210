#include <gtest/gtest.h>

#include "platform/automation_error.h"
#include "platform/progid.h"

namespace {

struct Counter : plat::CreatableObject {
  static inline int made = 0;
  Counter() { ++made; }
};

TEST(ProgIdTest, ObjectsAreMadeByTheirProgIdWhileItIsRegistered) {
  Counter::made = 0;  // counted from this test's start, also when it runs again in one process
  {
    const plat::ProgIdRegistrar registrar("PlatTest.Counter", [] { return std::make_unique<Counter>(); });
    EXPECT_TRUE(plat::IsProgIdRegistered("plattest.COUNTER"));
    const auto object = plat::CreateObject("plattest.counter");
    EXPECT_NE(dynamic_cast<Counter*>(object.get()), nullptr);
    EXPECT_EQ(Counter::made, 1);
  }
  // Unknown, empty and unregistered ProgIDs raise the automation error of a failed creation.
  for (const char* progId : {"PlatTest.Counter", "", "PlatTest.Nothing"}) {
    try {
      plat::CreateObject(progId);
      ADD_FAILURE() << progId;
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 429);
      EXPECT_EQ(e.description(), "ActiveX-Komponente kann kein Objekt erstellen");
    }
  }
  plat::RegisterProgId("PlatTest.Null", [] { return std::unique_ptr<plat::CreatableObject>(); });
  EXPECT_THROW(plat::CreateObject("PlatTest.Null"), plat::AutomationError);
  plat::UnregisterProgId("PlatTest.Null");
  EXPECT_FALSE(plat::IsProgIdRegistered("PlatTest.Null"));
}

}  // namespace
