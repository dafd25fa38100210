#include "procdb/testing/fake_catalogue.h"

#include "procdb/testing/fake_kernel_port.h"

namespace procdb::testing {

std::vector<ProcessorRecordHost> smallTestingRecords() {
  const PinRecordHost image{"Bilddaten", -1, kByteOrDouble, 0, -1};
  const PinRecordHost optionalImage{"Bilddaten", 0, kByteOrDouble, 4, -1};
  const PinRecordHost byteImage{"Binärbild", 0, 1 << 0, 0, -1};

  return {
      {.ComputeExport = "_ReadImage", .Caption = "Bild lesen", .FunctionId = kSourceId,
       .CategoryPath = "Test\\Quellen\\", .DialogDllType = "I", .DialogFunction = "rfile",
       .DialogCaption = " ", .Params = {{"Datei", 5, ""}}, .PinsOut = {optionalImage}},
      {.ComputeExport = "_Threshold", .Caption = "Schwelle", .FunctionId = kThresholdId,
       .CategoryPath = "Test\\Filter\\", .DialogDllType = "L", .DialogFunction = "DlgSchwelle",
       .DialogCaption = " ", .Params = {{"Schwelle", 4, "128"}, {"Modus", 1, "1"}},
       .PinsIn = {image}, .PinsOut = {byteImage}},
      {.ComputeExport = "_Negate", .Caption = "Negation", .FunctionId = kNegateId,
       .CategoryPath = "Test\\Filter\\", .PinsIn = {optionalImage}, .PinsOut = {optionalImage}},
      {.ComputeExport = "_View", .Caption = "Anzeige", .FunctionId = kViewId,
       .CategoryPath = "Test\\Ausgabe\\", .OutPutType = 4, .PinsIn = {image}},
  };
}

std::shared_ptr<zkProcessors> smallTestingCatalogue() {
  const std::string path = std::string("/fake/") + kTestLibrary;
  FakeKernelPort port;
  port.AddLibrary(path, {smallTestingRecords(), true, {}});
  auto catalogue = std::make_shared<zkProcessors>();
  catalogue->SetKernelPort(&port);
  catalogue->AddFromDLL(path);
  catalogue->SetKernelPort(nullptr);
  return catalogue;
}

}  // namespace procdb::testing
