// The description records of Fundor, in catalogue order: one block per processor.
#include "records.hpp"

#include "zkProcExports.h"

namespace fundor {

namespace {

const InfoPair kInfos[] = {
    {"Version", "2.0"}, {"Author", "Norvalis-Team"}, {"Compiled", ZK_COMPILED}, {nullptr, nullptr}};

const PinRecord kNoPins[] = {{nullptr, 0, 0, 0, 0}};

const char kFileFilter[] =
    "Norvalis - Datentypen (*.zkd;*.zkb;*.nif;*.bmp;*.jpg)|*.zkd;*.zkb;*.nif;*.bmp;*.jpg|"
    "Norvalis - Datenstrom (*.zkd)|*.zkd|Windows-Bitmap  (*.bmp)|*.bmp|"
    "JPG - JPEG-Bitmap (*jpg)|*jpg|Norvalis - Datenwerte (*.zkb)|*.zkb|Nif-File (*.nif)|*.nif|"
    "Alle Dateien  (*.*)|*.*";

// 1 "Stichprobe (Input)"
const DialogRef kInStichProbeDialog = {"I", " ", "Stichprobe", " "};
const ParamRecord kInStichProbeParams[] = {
    {"FileName", zkSTRING, "rfile://"}, {"ROI", zkLONG, "-1"}, {"Image", zkLONG, "-1"},
    {nullptr, 0, nullptr}};
const PinRecord kInStichProbeOut[] = {{"Bilddaten", 0, 0x1f, zkDOUBLE, -1},
                                      {"Klassen", 0, 0x1f, zkDOUBLE, -1},
                                      {"ROI - Koordinaten", 0, 0x1f, zkDOUBLE, -1},
                                      {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kInStichProbe = {
    "_InStichProbe", "Stichprobe (Input)", "1F713D54-5FFB-11d1-B1C0-0020182C2F2F", "Eingabe\\",
    zkOutNone, &kInStichProbeDialog, kInStichProbeParams, kNoPins, kInStichProbeOut, kInfos};

// 2 "Anzeige (Bild)"
const DialogRef kPPicShowDialog = {"L", "Fundor.dll", "zkDlgPPicShow", ""};
const ParamRecord kPPicShowParams[] = {{"PicNr", zkLONG, "0"},
                                       {"SelPlane", zkLONG, "0"},
                                       {"Plane", zkLONG, "0"},
                                       {"TmpFile", zkSTRING, "wfile://\\~9811151.tmp"},
                                       {nullptr, 0, nullptr}};
const PinRecord kPPicShowIn[] = {{"Bilddaten", 1, 0x1f, zkBYTE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kPPicShow = {
    "zkPPicShow", "Anzeige (Bild)", "1F713D56-5FFB-11d1-B1C0-0020182C2F2F", "Ausgabe\\",
    zkOutPicture, &kPPicShowDialog, kPPicShowParams, kPPicShowIn, kNoPins, kInfos};

// 3 "Konfusions Matrix"
const PinRecord kKonMatrixIn[] = {{"Istklassen", 1, 0x1f, zkLONG, -1},
                                  {"Sollklassen", 1, 0x1f, zkLONG, -1},
                                  {nullptr, 0, 0, 0, 0}};
const PinRecord kKonMatrixOut[] = {{"Konfusionsmatrix", 0, 0x1f, zkDOUBLE, -1},
                                   {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kKonMatrix = {
    "zkKonMatrix", "Konfusions Matrix", "BCCCCD25-75F9-11d1-BAFB-F7BB833E9276",
    "Klassifikatoren\\Auswertung\\", zkOutConfusion, nullptr, nullptr, kKonMatrixIn, kKonMatrixOut,
    kInfos};

// 4 "Zizuzi Zedidar"
const PinRecord kOutWWIn[] = {{"Merkmale", 0, 0x1f, zkDOUBLE, -1},
                              {"Projektionspunkte", 1, 0x1f, zkDOUBLE, -1},
                              {"Klassen", 0, 0x1f, zkLONG, -1},
                              {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kOutWW = {
    "outWW", "Zizuzi Zedidar", "BCCCCD29-75F9-11d1-BAFB-F7BB833E9276", "Tessmir\\",
    zkOutFeatureSpace, nullptr, nullptr, kOutWWIn, kNoPins, kInfos};

// 5 "Text Out"
const DialogRef kOutTextDialog = {"I", "", "TextOut", ""};
const ParamRecord kOutTextParams[] = {
    {"ObjCount", zkLONG, "-1"}, {"ElemCount", zkLONG, "-1"}, {"ObjInfos", zkSHORT, "0"},
    {"ObjNames", zkSHORT, "1"}, {"Digits", zkLONG, "5"},     {"Index", zkSHORT, "1"},
    {"View", zkSHORT, "0"},     {nullptr, 0, nullptr}};
const PinRecord kDataPin[] = {{"Daten", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kOutText = {
    "outText", "Text Out", "433B7A50-A1E3-11d1-8BC2-0040335460AC", "Ausgabe\\", zkOutText,
    &kOutTextDialog, kOutTextParams, kDataPin, kNoPins, kInfos};

// 6 "K_ErrVis"
const PinRecord kErrVisOut[] = {{"Klassen", 1, 0x1e, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kErrVis = {
    "zkK_ErrVis", "K_ErrVis", "B09CF020-B78A-11d1-B2D1-AEBB8D3CFE07",
    "Klassifikatoren\\Auswertung\\", zkOutNone, nullptr, nullptr, kKonMatrixIn, kErrVisOut, kInfos};

// 7 "Null Device"
const ProcessorRecord kNullDevice = {
    "NullDevice", "Null Device", "EF37EBD0-2C3C-11d2-98C0-0000B45DA5F2", "Ausgabe\\", zkOutNone,
    nullptr, nullptr, kDataPin, kNoPins, kInfos};

// 8 "Random"
const DialogRef kRandomDialog = {"L", "Fundor.dll", "DlgRandom", ""};
const ParamRecord kRandomParams[] = {
    {"WB_Start", zkDOUBLE, "0"}, {"WB_End", zkDOUBLE, "1"}, {"x", zkLONG, "1"},
    {"y", zkLONG, "1"},          {"Planes", zkLONG, "1"},   {"MCount", zkLONG, "1"},
    {"Name", zkSTRING, "Random"}, {nullptr, 0, nullptr}};
const ProcessorRecord kRandom = {
    "_Random", "Random", "626C0070-3E8F-11d2-98F5-0000B45DA5F2", "Eingabe\\", zkOutNone,
    &kRandomDialog, kRandomParams, kNoPins, kDataPin, kInfos};

// 9 "Chart"
const DialogRef kChartDialog = {"I", " ", "Chart", " "};
const ParamRecord kChartParams[] = {
    {"CfgFile", zkSTRING, ""},  {"CHARTTYPE", zkLONG, "1"}, {"UseXY", zkSHORT, "0"},
    {"MatrixNr", zkSHORT, "1"}, {"EXTRAPLAN", zkSHORT, "0"}, {"DATAInRow", zkSHORT, "-1"},
    {nullptr, 0, nullptr}};
const ProcessorRecord kChart = {
    "outChart", "Chart", "8FBAF440-797E-11d2-B878-0020182C2F2F", "Ausgabe\\", zkOutChart,
    &kChartDialog, kChartParams, kDataPin, kNoPins, kInfos};

// 10 "Std Format"
const DialogRef kStdFormatDialog = {"L", "Fundor.dll", "DlgStdFormat", ""};
const ParamRecord kStdFormatParams[] = {
    {"DownThreshold", zkDOUBLE, "0"}, {"UpThreshold", zkDOUBLE, "0"}, {nullptr, 0, nullptr}};
const ProcessorRecord kStdFormat = {
    "_StdFormat", "Std Format", "760F0D70-AA0E-11d2-9948-0000B45DA5F2", "Experimentell\\",
    zkOutNone, &kStdFormatDialog, kStdFormatParams, kDataPin, kDataPin, kInfos};

// 11 "Input (Datei)"
const DialogRef kFileInputDialog = {"I", "", "rfile", " "};
const ParamRecord kFileInputParams[] = {
    {"Datei", zkSTRING, "rfile://\\Data\\"}, {"Filter", zkSTRING, kFileFilter},
    {"DefaultExtension", zkSTRING, "zkd"},   {"Multiselect", zkLONG, "0"},
    {"Quality", zkLONG, "75"},               {nullptr, 0, nullptr}};
const PinRecord kFeatures[] = {{"Merkmale", 1, 0x1f, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kFileInput = {
    "FileInput", "Input (Datei)", "A891DDA0-DAF7-11d2-996F-56D8A1000000", "Eingabe\\", zkOutNone,
    &kFileInputDialog, kFileInputParams, kNoPins, kFeatures, kInfos};

// 12 "Speichern (Datei)"
const DialogRef kFileOutputDialog = {"I", " ", "wfile", " "};
const ParamRecord kFileOutputParams[] = {
    {"Datei", zkSTRING, "wfile://\\Data\\"}, {"Filter", zkSTRING, kFileFilter},
    {"DefaultExtension", zkSTRING, "zkd"},   {"Multiselect", zkLONG, "0"},
    {"Quality", zkLONG, "75"},               {nullptr, 0, nullptr}};
const ProcessorRecord kFileOutput = {
    "FileOutput", "Speichern (Datei)", "C4B22920-DAF7-11d2-996F-56D8A1000000", "Ausgabe\\",
    zkOutNone, &kFileOutputDialog, kFileOutputParams, kFeatures, kNoPins, kInfos};

// 13 "Send Msg"
const DialogRef kSendMessageDialog = {"L", " ", "DlgMessage", " "};
const ParamRecord kSendMessageParams[] = {{"lParam", zkLONG, "0"}, {nullptr, 0, nullptr}};
const PinRecord kSendMessageIn[] = {{"Wert", 1, 0x1d, zkLONG, -1}, {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kSendMessage = {
    "_zkSendMessage", "Send Msg", "382236F0-4101-11d3-9B0C-00104B16AC63", "Ausgabe\\", zkOutNone,
    &kSendMessageDialog, kSendMessageParams, kSendMessageIn, kNoPins, kInfos};

// 14 "Mivo Output"
const DialogRef kWritePathDialog = {"I", " ", "wpath", " "};
const ParamRecord kMivoOutputParams[] = {{"Path", zkSTRING, "wpath://D:\\Mivo\\Program\\Tavo\\"},
                                         {nullptr, 0, nullptr}};
const PinRecord kMivoOutputIn[] = {{"Spaltenordner", 1, 0x1f, zkDOUBLE, -1},
                                   {"Zeilenordner", 1, 0x1f, zkDOUBLE, -1},
                                   {"Spaltenmittelwerte", 0, 0x1f, zkDOUBLE, -1},
                                   {"Zeilenmittelwerte", 0, 0x1f, zkDOUBLE, -1},
                                   {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kMivoOutput = {
    "Output", "Mivo Output", "A66BC530-D3D5-11d1-8C85-0040335460AC", "Tavoren\\", zkOutNone,
    &kWritePathDialog, kMivoOutputParams, kMivoOutputIn, kNoPins, kInfos};

// 15 "Output dfdf"
const ProcessorRecord kOutDfdf = {
    "Out_dfdf", "Output dfdf", "658F8480-F0BC-11d1-8CC4-CFFF85744B5E", "Tavoren\\", zkOutNone,
    &kWritePathDialog, kMivoOutputParams, kDataPin, kNoPins, kInfos};

// 16 "Mivo Input"
const DialogRef kReadPathDialog = {"I", " ", "rpath", " "};
const ParamRecord kMivoInputParams[] = {{"Path", zkSTRING, "rpath://D:\\Mivo\\Program\\Tavo\\"},
                                        {nullptr, 0, nullptr}};
const ProcessorRecord kMivoInput = {
    "Input", "Mivo Input", "A73A1840-CB2E-11d1-8C6D-0040335460AC", "Tavoren\\", zkOutNone,
    &kReadPathDialog, kMivoInputParams, kNoPins, kDataPin, kInfos};

// 17 "O -> R"
const PinRecord kOToRIn[] = {{"O-Matrix", 1, 0x15, zkDOUBLE, -1}, {nullptr, 0, 0, 0, 0}};
const PinRecord kOToROut[] = {{"R-Matrix", 1, 0x15, zkDOUBLE, -1},
                              {"Spaltenmittel", 0, 0x15, zkDOUBLE, -1},
                              {"Zeilenmittel", 0, 0x15, zkDOUBLE, -1},
                              {nullptr, 0, 0, 0, 0}};
const ProcessorRecord kOToR = {
    "_O_to_R", "O -> R", "F0559650-3E5A-11d2-98F3-0000B45DA5F2", "Tavoren\\", zkOutNone, nullptr,
    nullptr, kOToRIn, kOToROut, kInfos};

const ProcessorRecord* const kProcessors[] = {
    &kInStichProbe, &kPPicShow, &kKonMatrix,   &kOutWW,       &kOutText,   &kErrVis,
    &kNullDevice,   &kRandom,   &kChart,       &kStdFormat,   &kFileInput, &kFileOutput,
    &kSendMessage,  &kMivoOutput, &kOutDfdf,   &kMivoInput,   &kOToR,      nullptr};

}  // namespace

const LibraryRecord kLibraryRecord = {4, "Fundor.dll", 1, kInfos};
const ProcessorList kProcessorList = {kProcessors, 0};

}  // namespace fundor
