#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KorvundEntry.h"
#include "test_support.h"
#include "zkInterface.h"

namespace {

using korvund::testing::Harness;
using korvund::testing::in;
using korvund::testing::matrix;
using korvund::testing::out;
using korvund::testing::par;
using korvund::testing::Param;
using korvund_test::takeError;

constexpr char kLib[] = KORVUND_TEST_BIN_LIB;

TEST(Run, BinarisationRunsEndToEnd) {
  Harness lib(kLib);
  auto image = matrix(zkBYTE, 3, 2, {0, 127, 128, 200, 255, 9});
  image.name = "Probe";
  image.path = "/daten/probe.bmp";
  auto r = lib.call("_BinImage", {in(image)}, {out(zkBYTE)}, {par(255.0), par(0.0), par(128.0)});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.protocol, "Binarisierung: 1 Bilder\r\n");
  ASSERT_EQ(r.outputs.size(), 1u);
  ASSERT_EQ(r.outputs[0].size(), 1u);
  const auto& result = r.outputs[0][0];
  EXPECT_EQ(result.values, (std::vector<double>{0, 0, 255, 255, 255, 0}));
  EXPECT_EQ(result.x, 3);
  EXPECT_EQ(result.y, 2);
  EXPECT_EQ(result.planes, 1);
  EXPECT_EQ(result.name, "Probe") << "the output takes name and user data from the record";
  EXPECT_EQ(result.path, "/daten/probe.bmp");
}

TEST(Run, BinarisationServesEveryTypeOfItsSetAndNamesTheOthers) {
  Harness lib(kLib);
  for (zkType type : {zkLONG, zkFLOAT, zkDOUBLE}) {
    auto r = lib.call("_BinImage", {in(matrix(type, 2, 1, {-3.5, 70000}, 1))}, {out(type)},
                      {par(1.0), par(-1.0), par(0.0)});
    EXPECT_EQ(r.error, "") << type;
    ASSERT_EQ(r.outputs[0].size(), 1u) << type;
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{-1, 1})) << type;
  }
  auto r = lib.call("_BinImage", {in(matrix(zkSHORT, 1, 1, {5}))}, {out(zkSHORT)}, {par(1.0), par(0.0), par(2.0)});
  EXPECT_EQ(r.returned, 0);
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der am 1. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");
  r = lib.call("_BinImage", {in(matrix(zkBYTE, 1, 1, {5}))}, {out(zkDOUBLE)}, {par(1.0), par(0.0), par(2.0)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Der am 1. Output-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");
}

TEST(Run, EveryKindOfFailureBecomesTheErrorText) {
  Harness lib(kLib);
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"_FailProc", "Prozessor-Fehler: Schwelle 100% erreicht"},
      {"_FailKernel", "Prozessor-Fehler: Der Input-Pin \"6\" exisistiert nicht!"},
      {"_FailInt", "Unerwarteter Prozessorfehler!"},
      {"_FailCException", "Die Datei ist gesperrt."},
      {"_FailAlloc", "Prozessor-Fehler: Allokation fehlgeschlagen!"},
      {"_ReturnZero", ""},
      {"_GibtEsNicht", "Fehler: Der Prozessor ist nicht in der Prozessorbibliothek vorhanden."},
  };
  for (const auto& c : cases) {
    auto r = lib.call(c.name, {}, {});
    EXPECT_EQ(r.returned, 0) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
  }
  auto r = lib.call("_BinImage", {in(matrix(zkBYTE, 1, 1, {1}))}, {out(zkBYTE)}, {par(1.0), par(0.0)});
  EXPECT_EQ(r.error, "Prozessor-Fehler: Parameter konnten nicht gelesen werden.") << "a missing parameter";
}

int calledProcs = 0;

TEST(Run, FailuresJoinAndTheCallDropsItsMessageProcedures) {
  korvund::testing::resetKernel();
  zkNM::RegisterNMessageProc([](LONG, void*, void*) { return ++calledProcs; });
  EXPECT_EQ(vbCallFn(kLib, "_FailProc"), 0);
  EXPECT_EQ(vbCallFn(kLib, "_FailInt"), 0);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Schwelle 100% erreicht\r\nUnerwarteter Prozessorfehler!");
  EXPECT_EQ(vbSendMessage(MSG_STOPKERNEL, 0, 0), -1);
  EXPECT_EQ(calledProcs, 0) << "procedures live for one processor call";

  EXPECT_EQ(vbCallFn("/nicht/da.so", "_BinImage"), 0);
  EXPECT_EQ(takeError(), "Fehler: Die Prozessorbibliothek ist nicht vorhanden.");
  EXPECT_EQ(vbCheckLib(kLib), 1);
  EXPECT_EQ(vbCheckLibFn(kLib, "_BinImage"), 1);
  EXPECT_EQ(vbCheckLibFn(kLib, "_Fehlt"), 0);
  EXPECT_EQ(vbCheckLib("/nicht/da.so"), 0);
  EXPECT_EQ(takeError(),
            "Fehler: Der Prozessor ist nicht in der Prozessorbibliothek vorhanden.\r\n"
            "Fehler: Die Prozessorbibliothek ist nicht vorhanden.");
  const zkProcFn none = nullptr;
  EXPECT_EQ(vbCallFnPtr(&none, kLib, "_BinImage"), 0) << "a null address is never called";
  EXPECT_EQ(takeError(), "Fehler: Der Prozessor ist nicht in der Prozessorbibliothek vorhanden.");
}

TEST(Run, DialogRebuildsOrChangesTheParameters) {
  Harness lib(kLib);
  auto r = lib.dialog("DlgBin", {});
  EXPECT_EQ(r.returned, 1);
  EXPECT_EQ(r.params, (std::vector<Param>{par(255.0), par(0.0), par(128.0)})) << "arrays made by the dialog come back";
  r = lib.dialog("DlgBin", {par(255.0), par(0.0), par(100.0)});
  EXPECT_EQ(r.params, (std::vector<Param>{par(255.0), par(0.0), par(101.0)}));
}

// Kernel-state behaviour a program relies on between calls.
TEST(Run, KernelStateEdgeCases) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"vbVarNull switches the input checks on",
       [] {
         vbSafetyOnOff(0);
         EXPECT_EQ(zkSafety::zkSafetyFn(), 0);
         EXPECT_EQ(vbVarNull(), 1);
         EXPECT_EQ(zkSafety::zkSafetyFn(), 1);
       }},
      {"vbFree twice is harmless",
       [] {
         zkNMessages::zkSetError("weg");
         EXPECT_EQ(vbFree(), -1);
         EXPECT_EQ(vbFree(), -1);
         EXPECT_EQ(takeError(), "");
       }},
      {"vbGetFnPtr on a missing library leaves the handle",
       [] {
         auto handle = reinterpret_cast<plat::HMODULE>(0x1234);
         EXPECT_EQ(vbGetFnPtr("/nicht/da.so", "_BinImage", &handle), nullptr);
         EXPECT_EQ(handle, reinterpret_cast<plat::HMODULE>(0x1234));
         EXPECT_EQ(takeError(), "");
       }},
      {"vbGetFnPtr without the export keeps the library and returns its handle",
       [] {
         plat::HMODULE handle = nullptr;
         EXPECT_EQ(vbGetFnPtr(kLib, "_Fehlt", &handle), nullptr);
         ASSERT_NE(handle, nullptr);
         EXPECT_EQ(vbFreeLib(&handle), -1);
         EXPECT_EQ(takeError(), "");
       }},
      {"vbDeleteDataStream beyond the table does nothing",
       [] {
         korvund::testing::writeStreams({in(matrix(zkBYTE, 1, 1, {1})), in(matrix(zkBYTE, 1, 1, {2})),
                                         in(matrix(zkBYTE, 1, 1, {3}))});
         const LONG twelve = 12, one = 1, minus = -1;
         EXPECT_EQ(vbDeleteDataStream(&twelve), -1);
         EXPECT_EQ(vbDeleteDataStream(&minus), -1);
         EXPECT_EQ(vbGetDSUBound(), 3);
         EXPECT_EQ(vbDeleteDataStream(&one), -1);
         EXPECT_EQ(vbGetDSUBound(), 3) << "the position stays";
         EXPECT_EQ(vbDeleteAll(), -1);
         EXPECT_EQ(vbGetDSUBound(), 0);
       }},
      {"path setters append until vbFree",
       [] {
         BSTR a = SysAllocString("/opt/norvalis"), b = SysAllocString("/bin");
         EXPECT_EQ(vbSetAppPath(&a), -1);
         EXPECT_EQ(vbSetAppPath(&b), -1);
         EXPECT_STREQ(zkInterface::zkGetAppPath(), "/opt/norvalis/bin");
         EXPECT_EQ(vbSetProjectPath(&b), -1);
         EXPECT_STREQ(zkInterface::zkGetProjectPath(), "/bin");
         vbFree();
         EXPECT_STREQ(zkInterface::zkGetAppPath(), "");
         SysFreeString(a);
         SysFreeString(b);
       }},
  };
  for (const auto& [name, check] : cases) {
    SCOPED_TRACE(name);
    korvund::testing::resetKernel();
    check();
  }
  vbVarNull();
}

}  // namespace
