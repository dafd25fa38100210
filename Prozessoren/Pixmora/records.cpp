// The description records of Pixmora, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace pixmora {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

// Image pins accept BYTE, LONG, float and double (0x1d); the "Scalar" pins double only (0x10).
constexpr intptr_t kImage = 0x1d;
constexpr intptr_t kScalar = 0x10;

const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};
const PinRecord kImageIn[] = {{"Bilddaten", 1, kImage, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kImageOut[] = {{"Bilddaten", 1, kImage, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kTwoImagesIn[] = {
    {"Bilddaten", 1, kImage, zkBYTE, -1}, {"Bilddaten", 1, kImage, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kImageScalarIn[] = {
    {"Bilddaten", 1, kImage, zkBYTE, -1}, {"Scalar", 0, kScalar, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};

// A dialog export of this library.
constexpr DialogRef dialog(const char* function) { return {"L", "", function, " "}; }
const DialogRef kDlgMittelwert = dialog("DlgMittelwert");
const DialogRef kDlgBinAdapt = dialog("DlgBinAdapt");
const DialogRef kDlgBin = dialog("DlgBin");
const DialogRef kDlgScalar = dialog("DlgScalar");
const DialogRef kDlgBlendImage = dialog("DlgBlendImage");
const DialogRef kDlgConstImage = dialog("DlgConstImage");
const DialogRef kDlgImagePlane = dialog("DlgImagePlane");
const DialogRef kDlgTransform = dialog("DlgTransform");

const ParamRecord kScalarParams[] = {{"scalar", zkDOUBLE, "1"}, {nullptr, 0, nullptr}};

constexpr const char* kColour = "Bildverarbeitung\\Farbbildverarbeitung\\";
constexpr const char* kSegmentation = "Bildverarbeitung\\Segmentierung\\";
constexpr const char* kDyadic = "Bildverarbeitung\\Arithmetik\\Dyadische\\";
constexpr const char* kMonadic = "Bildverarbeitung\\Arithmetik\\Monadische\\";
constexpr const char* kGenerate = "Bildverarbeitung\\Generieren von Bildern\\";
constexpr const char* kLogical = "Bildverarbeitung\\Logische Operatoren\\";

// 0 "RGB Join"
const PinRecord kRGBJoinIn[] = {{"rot", 1, kImage, zkBYTE, -1},
                                {"grün", 1, kImage, zkBYTE, -1},
                                {"blau", 1, kImage, zkBYTE, -1},
                                {nullptr, 0, 0, 0, 0}};
const PinRecord kRGBJoinOut[] = {{"Farbbild", 1, kImage, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kRGBJoin = {"_RGBJoin", "RGB Join", "1F713D58-5FFB-11d1-B1C0-0020182C2F2F", kColour,
                                  zkOutNone, nullptr, nullptr, kRGBJoinIn, kRGBJoinOut, kInfos};

// 1 "RGB Splitten"
const PinRecord kRGBSplittOut[] = {{"rot", 0, kImage, zkBYTE, -1},
                                   {"grün", 0, kImage, zkBYTE, -1},
                                   {"blau", 0, kImage, zkBYTE, -1},
                                   {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kRGBSplitt = {"_RGBSplitt", "RGB Splitten", "1F713D59-5FFB-11d1-B1C0-0020182C2F2F", kColour,
                                    zkOutNone, nullptr, nullptr, kImageIn, kRGBSplittOut, kInfos};

// 2 "Mittelwert"
const ParamRecord kMittelWertParams[] = {{"Mittelwerttyp", zkLONG, "1"}, {nullptr, 0, nullptr}};
const PinRecord kFeaturesOut[] = {{"Merkmale", 1, kImage, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMittelWert = {"_MittelWert", "Mittelwert", "1F713D60-5FFB-11d1-B1C0-0020182C2F2F",
                                     "Bildverarbeitung\\Merkmalbildung\\", zkOutNone, &kDlgMittelwert,
                                     kMittelWertParams, kImageIn, kFeaturesOut, kInfos};

// 3 "BinAdapt"
const ParamRecord kBinAdaptParams[] = {{"above", zkDOUBLE, "255"}, {"below", zkDOUBLE, "0"},
                                       {"consta", zkDOUBLE, "10"}, {"offset", zkDOUBLE, "0,1"},
                                       {"TA", zkLONG, "0"},        {nullptr, 0, nullptr}};
const ProcessorRecord kBinAdapt = {"_BinAdaptThreshImage", "BinAdapt", "A9414C60-B44F-11d1-B2D1-F8B99FED8635",
                                   kSegmentation, zkOutNone, &kDlgBinAdapt, kBinAdaptParams, kImageIn, kImageOut,
                                   kInfos};

// 4 "Binarisation"
const ParamRecord kBinParams[] = {
    {"above", zkDOUBLE, "255"}, {"below", zkDOUBLE, "0"}, {"threshold", zkDOUBLE, "128"}, {nullptr, 0, nullptr}};
const ProcessorRecord kBin = {"_BinImage", "Binarisation", "A9414C61-B44F-11d1-B2D1-F8B99FED8635", kSegmentation,
                              zkOutNone, &kDlgBin, kBinParams, kImageIn, kImageOut, kInfos};

// 5 "AbsDiff"
const ProcessorRecord kAbsDiff = {"_AbsDiffImage", "AbsDiff", "A9414C62-B44F-11d1-B2D1-F8B99FED8635", kDyadic,
                                  zkOutNone, nullptr, nullptr, kTwoImagesIn, kImageOut, kInfos};

// 6 "AddImage"
const ProcessorRecord kAddImage = {"_AddImage", "AddImage", "B4D0B000-B46F-11d1-B2D1-F8B99FED8635", kDyadic,
                                   zkOutNone, nullptr, nullptr, kTwoImagesIn, kImageOut, kInfos};

// 7 "SubImage"
const ProcessorRecord kSubImage = {"_SubImage", "SubImage", "B4D0B001-B46F-11d1-B2D1-F8B99FED8635", kDyadic,
                                   zkOutNone, nullptr, nullptr, kTwoImagesIn, kImageOut, kInfos};

// 8 "MultImage": LONG by default on all three pins
const PinRecord kMultImageIn[] = {
    {"Bilddaten", 1, kImage, zkLONG, -1}, {"Bilddaten", 1, kImage, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kMultImageOut[] = {{"Bilddaten", 1, kImage, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMultImage = {"_MultImage", "MultImage", "B4D0B002-B46F-11d1-B2D1-F8B99FED8635", kDyadic,
                                    zkOutNone, nullptr, nullptr, kMultImageIn, kMultImageOut, kInfos};

// 9 "DivImage"
const ProcessorRecord kDivImage = {"_DivImage", "DivImage", "B4D0B003-B46F-11d1-B2D1-F8B99FED8635", kDyadic,
                                   zkOutNone, nullptr, nullptr, kTwoImagesIn, kImageOut, kInfos};

// 10 to 13: the scalar operations
const ProcessorRecord kScalarAdd = {"_ScalarAddImage", "Scalar AddImage", "B4D0B004-B46F-11d1-B2D1-F8B99FED8635",
                                    kMonadic, zkOutNone, &kDlgScalar, kScalarParams, kImageScalarIn, kImageOut,
                                    kInfos};
const ProcessorRecord kScalarSub = {"_ScalarSubImage", "Scalar SubImage", "B4D0B005-B46F-11d1-B2D1-F8B99FED8635",
                                    kMonadic, zkOutNone, &kDlgScalar, kScalarParams, kImageScalarIn, kImageOut,
                                    kInfos};
const ProcessorRecord kScalarMult = {"_ScalarMultImage", "Scalar MultImage", "B4D0B006-B46F-11d1-B2D1-F8B99FED8635",
                                     kMonadic, zkOutNone, &kDlgScalar, kScalarParams, kImageScalarIn, kImageOut,
                                     kInfos};
const ProcessorRecord kScalarDiv = {"_ScalarDivImage", "Scalar DivImage", "B4D0B007-B46F-11d1-B2D1-F8B99FED8635",
                                    kMonadic, zkOutNone, &kDlgScalar, kScalarParams, kImageScalarIn, kImageOut,
                                    kInfos};

// 14 "BlendImage"
const ParamRecord kBlendParams[] = {{"blendfaktor", zkDOUBLE, "1"}, {nullptr, 0, nullptr}};
const ProcessorRecord kBlendImage = {"_BlendImage", "BlendImage", "B4D0B008-B46F-11d1-B2D1-F8B99FED8635", kDyadic,
                                     zkOutNone, &kDlgBlendImage, kBlendParams, kTwoImagesIn, kImageOut, kInfos};

// 15 "Negate"
const ProcessorRecord kNegate = {"_Negate", "Negate", "B4D0B009-B46F-11d1-B2D1-F8B99FED8635", kMonadic, zkOutNone,
                                 nullptr, nullptr, kImageIn, kImageOut, kInfos};

// 16 "Perturb"
const ProcessorRecord kPertur = {"_Pertur", "Perturb", "B4D0B00A-B46F-11d1-B2D1-F8B99FED8635", kMonadic, zkOutNone,
                                 &kDlgScalar, kScalarParams, kImageIn, kImageOut, kInfos};

// 17 "Const Image"
const ParamRecord kConstImageParams[] = {{"scalar", zkDOUBLE, "1"}, {"MCount", zkLONG, "1"}, {"X", zkLONG, "100"},
                                         {"Y", zkLONG, "100"},      {"Plane", zkLONG, "1"},  {nullptr, 0, nullptr}};
const ProcessorRecord kConstImage = {"_ConstImage", "Const Image", "B4D0B00B-B46F-11d1-B2D1-F8B99FED8635",
                                     kGenerate, zkOutNone, &kDlgConstImage, kConstImageParams, kNoPins, kImageOut,
                                     kInfos};

// 18 "Lin. Farb Rampe"
const ParamRecord kImagePlaneParams[] = {{"Slope", zkDOUBLE, "1"}, {"Offset", zkDOUBLE, "0"}, {"MCount", zkLONG, "1"},
                                         {"X", zkLONG, "255"},     {"Y", zkLONG, "255"},       {"Planes", zkLONG, "1"},
                                         {nullptr, 0, nullptr}};
const ProcessorRecord kImagePlane = {"_ImagePlane", "Lin. Farb Rampe", "B4D0B00C-B46F-11d1-B2D1-F8B99FED8635",
                                     kGenerate, zkOutNone, &kDlgImagePlane, kImagePlaneParams, kNoPins, kImageOut,
                                     kInfos};

// 19 "SquareImage": LONG output by default
const PinRecord kSquareOut[] = {{"Bilddaten", 1, kImage, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kSquareImage = {"_SquareImage", "SquareImage", "B4D0B00D-B46F-11d1-B2D1-F8B99FED8635",
                                      kMonadic, zkOutNone, nullptr, nullptr, kImageIn, kSquareOut, kInfos};

// 20 "AndImage"
const ProcessorRecord kAndImage = {"_AndImage", "AndImage", "B4D0B00E-B46F-11d1-B2D1-F8B99FED8635", kLogical,
                                   zkOutNone, nullptr, nullptr, kTwoImagesIn, kImageOut, kInfos};

// 21 "OrImage"
const ProcessorRecord kOrImage = {"_OrImage", "OrImage", "B4D0B00F-B46F-11d1-B2D1-F8B99FED8635", kLogical,
                                  zkOutNone, nullptr, nullptr, kTwoImagesIn, kImageOut, kInfos};

// 22 "NotImage"
const ProcessorRecord kNotImage = {"_NotImage", "NotImage", "B4D0B010-B46F-11d1-B2D1-F8B99FED8635", kLogical,
                                   zkOutNone, nullptr, nullptr, kImageIn, kImageOut, kInfos};

// 23 "Norm Image"
const ProcessorRecord kNorm = {"_Norm", "Norm Image", "645B84E2-B4FD-11d1-B2D1-E2894AF27E0F", kMonadic, zkOutNone,
                               nullptr, nullptr, kImageIn, kImageOut, kInfos};

// 24 "Mittel Sigma": double output by default
const PinRecord kMittelSigmaOut[] = {{"Merkmale", 1, kImage, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMittelSigma = {"_MittelSigma", "Mittel Sigma", "50F91BC0-2AD1-11d2-B2D1-D2FBFACF77BB",
                                      "Bildverarbeitung\\Texturanalyse\\", zkOutNone, nullptr, nullptr, kImageIn,
                                      kMittelSigmaOut, kInfos};

// 25 "Transform Image"
const ParamRecord kTransformParams[] = {
    {"TransType", zkLONG, "0"}, {"RotDegree", zkDOUBLE, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kTransform = {"_TransformImage", "Transform Image", "A4497EE0-0A72-11d4-A188-0020182C2F2F",
                                    "Bildverarbeitung\\", zkOutNone, &kDlgTransform, kTransformParams, kImageIn,
                                    kImageOut, kInfos};

const ProcessorRecord* const kProcessors[] = {
    &kRGBJoin,    &kRGBSplitt, &kMittelWert, &kBinAdapt,   &kBin,        &kAbsDiff,    &kAddImage,
    &kSubImage,   &kMultImage, &kDivImage,   &kScalarAdd,  &kScalarSub,  &kScalarMult, &kScalarDiv,
    &kBlendImage, &kNegate,    &kPertur,     &kConstImage, &kImagePlane, &kSquareImage, &kAndImage,
    &kOrImage,    &kNotImage,  &kNorm,       &kMittelSigma, &kTransform, nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace pixmora
