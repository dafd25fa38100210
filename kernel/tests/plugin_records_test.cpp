#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "KorvundEntry.h"
#include "SafeArray.h"
#include "test_support.h"

namespace {

using korvund_test::takeError;
using korvund_test::text;

template <class T>
T& at(SAFEARRAY* a, uint32_t i) {
  return static_cast<T*>(a->pvData)[i];
}

uint32_t count(SAFEARRAY* a) { return a == nullptr ? 0 : SafeArrayElementCount(a); }

void expectPin(const PinRecordHost& pin, const char* name, int32_t required, int32_t mask, int32_t type) {
  EXPECT_EQ(text(pin.Name), name);
  EXPECT_EQ(pin.Required, required);
  EXPECT_EQ(pin.DataType, mask);
  EXPECT_EQ(pin.DefaultType, type);
  EXPECT_EQ(pin.Reserved, -1);
}

void expectStandardInfos(SAFEARRAY* infos) {
  ASSERT_EQ(count(infos), 4u);
  EXPECT_EQ(at<InfoPairHost>(infos, 0).Key, nullptr) << "element 0 stays empty";
  EXPECT_EQ(text(at<InfoPairHost>(infos, 1).Key), "Version");
  EXPECT_EQ(text(at<InfoPairHost>(infos, 1).Value), "2.0");
  EXPECT_EQ(text(at<InfoPairHost>(infos, 2).Key), "Author");
  EXPECT_EQ(text(at<InfoPairHost>(infos, 3).Key), "Compiled");
}

TEST(PluginRecords, LibraryRecordIsCopied) {
  LibraryRecordHost host{};
  ASSERT_EQ(vbGetInfos_Dll(KORVUND_TEST_BIN_LIB, &host), -1);
  EXPECT_EQ(host.Level, 4);
  EXPECT_EQ(text(host.FileName), "zkTestBinLib.so");
  EXPECT_EQ(host.Reserved, 1);
  expectStandardInfos(host.Infos);
  vbReleaseInfos_Dll(&host);
  EXPECT_EQ(host.Infos, nullptr);
  EXPECT_EQ(host.FileName, nullptr);
}

TEST(PluginRecords, BinarisationArrivesAsExactHostCopy) {
  SAFEARRAY* procs = nullptr;
  ASSERT_EQ(vbGetInfos_Procs(KORVUND_TEST_BIN_LIB, &procs), -1);
  ASSERT_EQ(count(procs), 3u) << "two processors and the empty element 0";
  EXPECT_EQ(SafeArrayGetElemsize(procs), sizeof(ProcessorRecordHost));
  EXPECT_EQ(at<ProcessorRecordHost>(procs, 0).Function, nullptr);

  const ProcessorRecordHost& bin = at<ProcessorRecordHost>(procs, 1);
  EXPECT_EQ(text(bin.Function), "_BinImage");
  EXPECT_EQ(text(bin.Caption), "Binarisation");
  EXPECT_EQ(text(bin.FunctionId).size(), 36u);
  EXPECT_EQ(text(bin.Path), "Bildverarbeitung\\Segmentierung\\");
  EXPECT_EQ(bin.OutPutType, -1);
  EXPECT_EQ(text(bin.DllType), "L");
  EXPECT_EQ(text(bin.DlgLibrary), "");
  EXPECT_NE(bin.DlgLibrary, nullptr) << "an empty text is still copied";
  EXPECT_EQ(text(bin.DlgFunction), "DlgBin");
  EXPECT_EQ(text(bin.DlgCaption), " ");

  ASSERT_EQ(count(bin.Params), 4u);
  const char* names[] = {"above", "below", "threshold"};
  const char* defaults[] = {"255", "0", "128"};
  for (uint32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(text(at<ParamRecordHost>(bin.Params, i).Name), names[i - 1]);
    EXPECT_EQ(at<ParamRecordHost>(bin.Params, i).Type, 4);
    EXPECT_EQ(text(at<ParamRecordHost>(bin.Params, i).Default), defaults[i - 1]);
  }
  ASSERT_EQ(count(bin.Inputs), 2u);
  ASSERT_EQ(count(bin.Outputs), 2u);
  expectPin(at<PinRecordHost>(bin.Inputs, 1), "Bilddaten", -1, 0x1d, 0);
  expectPin(at<PinRecordHost>(bin.Outputs, 1), "Bilddaten", -1, 0x1d, 0);
  expectStandardInfos(bin.Infos);

  const ProcessorRecordHost& idle = at<ProcessorRecordHost>(procs, 2);
  EXPECT_EQ(text(idle.Caption), "Leerlauf");
  EXPECT_EQ(idle.OutPutType, 8);
  EXPECT_EQ(idle.DllType, nullptr) << "no dialog leaves the texts as they were";
  EXPECT_EQ(idle.Params, nullptr) << "a null list leaves the host array as it was";
  EXPECT_EQ(idle.Infos, nullptr);
  ASSERT_EQ(count(idle.Inputs), 2u);
  expectPin(at<PinRecordHost>(idle.Inputs, 1), "Daten", 0, 0x1f, 4);
  EXPECT_EQ(count(idle.Outputs), 1u) << "an empty list gives only element 0";

  vbReleaseInfos_Procs(&procs);
  EXPECT_EQ(procs, nullptr);
}

TEST(PluginRecords, LongerHostArrayShrinksToTheList) {
  SAFEARRAY* procs = nullptr;
  SafeArray::CreateS(&procs, 5, sizeof(ProcessorRecordHost));
  at<ProcessorRecordHost>(procs, 4).Caption = SysAllocString("alt");  // released by the shrink
  at<ProcessorRecordHost>(procs, 1).DllType = SysAllocString("I");
  ASSERT_EQ(vbGetInfos_Procs(KORVUND_TEST_BIN_LIB, &procs), -1);
  EXPECT_EQ(count(procs), 3u);
  EXPECT_EQ(text(at<ProcessorRecordHost>(procs, 1).DllType), "L");
  vbReleaseInfos_Procs(&procs);
}

TEST(PluginRecords, MissingLibraryOrExportGivesZeroWithoutText) {
  korvund_test::drainTexts();
  LibraryRecordHost host{};
  SAFEARRAY* procs = nullptr;
  EXPECT_EQ(vbGetInfos_Dll("/nicht/da/keine.so", &host), 0);
  EXPECT_EQ(vbGetInfos_Procs("/nicht/da/keine.so", &procs), 0);
  EXPECT_EQ(vbGetInfos_Dll(KORVUND_TEST_BARE_LIB, &host), 0);
  EXPECT_EQ(procs, nullptr);
  EXPECT_EQ(host.FileName, nullptr);
  EXPECT_EQ(takeError(), "");

  ASSERT_EQ(vbGetInfos_Procs(KORVUND_TEST_BARE_LIB, &procs), -1);
  EXPECT_EQ(count(procs), 1u) << "no processors: only element 0";
  vbReleaseInfos_Procs(&procs);
}

TEST(PluginRecords, HostArrayOfAnotherRecordSizeIsRefused) {
  korvund_test::drainTexts();
  SAFEARRAY* wrong = nullptr;
  SafeArray::CreateS(&wrong, 2, 24);
  EXPECT_EQ(vbGetInfos_Procs(KORVUND_TEST_BIN_LIB, &wrong), 0);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!");
  EXPECT_EQ(SafeArrayElementCount(wrong), 2u);
  SafeArray::Destroy(wrong);
}

TEST(PluginRecords, KernelExportsItsEntryPointsByName) {
  void* lib = dlopen(KORVUND_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const char* name :
       {// describing libraries
        "vbGetInfos_Dll", "vbGetInfos_Procs", "vbReleaseInfos_Dll", "vbReleaseInfos_Procs",
        // kernel state and running processors
        "vbVarNull", "vbFree", "vbCheckLib", "vbCheckLibFn", "vbGetFnPtr", "vbFreeLib", "vbCallFnPtr",
        "vbCallFn", "vbPutData", "vbAddClientHWND", "vbRemoveClientHWND", "vbSetMainHWND",
        "vbSetUpdateInterval", "vbGetUpdateInterval", "vbSafetyOnOff", "vbSetLanguage", "vbSetAppPath",
        "vbSetProjectPath", "vbDeleteDataStream", "vbDeleteAll", "vbTest", "vbTest2", "vbGetMemUsage",
        // parameters
        "vbPutPar", "vbGetPar", "vbGetPCount", "vbGetParameter", "vbGetParString", "vbSetParameter",
        // texts and messages
        "vbGetError", "vbGetWarning", "vbGetWarningCount", "vbResetWarningCount", "vbSetError",
        "vbSetWarning", "vbDeleteErrorTxt", "vbGetProtocol", "vbGetPConsole", "vbLoadString",
        "vbSendMessage",
        // reading results
        "vbSetPin", "vbSetMatrix", "vbGetIPinCount", "vbGetPinInCount", "vbGetOPinCount",
        "vbGetIPinOccupied", "vbGetOPinOccupied", "vbGetDSUBound", "vbGetMCount", "vbGetVecLength",
        "vbGetMName", "vbMNameCount", "vbGetMInfo", "vbGetIVector_v", "vbGetIVector_d", "vbGetElement",
        "vbGetMinMax", "vbGetMinMaxAbs", "vbGetMetaInfo", "vbGetIMatrix"})
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  dlclose(lib);
}

}  // namespace
