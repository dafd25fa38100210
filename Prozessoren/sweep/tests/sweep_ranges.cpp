// The range of every integer or switch parameter of every export, as its processor's description
// defines it. A row with a rule names how the export reads any value; the others are refused
// outside their range. A parameter whose record leaves the name blank is keyed "#" and its
// number from 1.
#include <cstdint>

#include "sweep_exceptions.h"

namespace norvalis::sweep {
namespace {

constexpr int64_t kMin = INT32_MIN;
constexpr int64_t kMax = INT32_MAX;
// The export refuses the sweep's pictures before it reads the parameter, so no call of the sweep
// judges the range.
constexpr const char* kNotReached = "not judged: the export refuses the sweep's pictures before it reads the value";
// The processor's description gives the value no range; the sweep does not judge it.
constexpr const char* kUnread = "not judged: the processor's description gives no range for the value";

// Rules several parameters share.
constexpr const char* kCellLowBits = "the low 8 bits are taken; a cell is set where they are not 0";
constexpr const char* kNonzeroOn = "nonzero is on";
constexpr const char* kRangeSelected = "range k is selected where the value is not 0";
constexpr const char* kWithSelectionSwitch =
    "read only where its selection switch is on; a range past the data is cut with a warning";
constexpr const char* kCutToPicture = "a value outside the picture is replaced with a warning";
constexpr const char* kTermsTakePart =
    "read only where the terms before take part: the first link code 0 ends the rule";
constexpr const char* kBelowOneIsOne = "a value below 1 becomes 1 with a warning";
constexpr const char* kNeighbourhoodRankOnly = "read only by the neighbourhood rank (Gütemaß 1)";
constexpr const char* kOnlyOneIsOn = "exactly 1 is on; any other value is off";
constexpr const char* kNegativeHalfSize = "a negative half-size gives an empty window";
constexpr const char* kEnhancedModeOnly = "read only by the enhanced mode (ENLM on)";
constexpr const char* kPartSwitchedOn = "a part is switched on by any value but 0";
constexpr const char* kCountFromPicture = "below 1 the count is computed from the picture";
constexpr const char* kStepFromTile = "below 1 the step is the tile size; past the picture it is cut with a warning";
constexpr const char* kPastDataIsZero = "a number past the data is replaced by 0 with a warning";
constexpr const char* kMinusOneAll = "-1 writes all; any other value limits the count written to it";
constexpr const char* kManhattanUnlessZero = "any value but 0 takes the Manhattan distance";
constexpr const char* kReadNotUsed = "read and not used by the recall";
constexpr const char* kSquaredOnlyAtOne =
    "exactly 1 takes the squared Euclidean distance; any other value the city-block distance";
constexpr const char* kNotRead = "not read";
constexpr const char* kOutsideReadAsZero = "a value outside 0 to 2 is read as 0";
constexpr const char* kNoMeasure = "a value other than 0 and 1 runs no measure: the count line alone, with a warning";
constexpr const char* kNoWindow =
    "not judged: the sweep's pictures are too small for any window, which gives no output whatever the value";

// Values of no case that the processor runs with, saying what they leave out.
constexpr const char* kNegativeCountNoMatrix =
    "a count below 1 makes no matrix, a negative one with a warning; above 65536 the count is refused";
constexpr const char* kNoThreshold = "a value of no mode thresholds nothing, with a warning";
constexpr const char* kNoOutputWarned = "a value of no output writes nothing, with a warning";
constexpr const char* kAllZeroWarned = "a value of no case gives an all-zero output, with a warning";
constexpr const char* kUnweighedWarned = "a value of no case passes the spectra on unweighed, with a warning";

const ParamRange kRanges[] = {
    {"_ExtractAllg", "x", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "y", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "startObj", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "StartPlane", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "dx", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "dy", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "endObj", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "EndPlane", 0, kMax, kWithSelectionSwitch},
    {"_ExtractAllg", "selx", 0, 1, kNonzeroOn},
    {"_ExtractAllg", "sely", 0, 1, kNonzeroOn},
    {"_ExtractAllg", "selObj", 0, 1, kNonzeroOn},
    {"_ExtractAllg", "SelPlanes", 0, 1, kNonzeroOn},
    {"_ExtractAllg", "manual", 0, 1,
     "exactly 1 takes the region from the input pin; any other value from the parameters"},
    {"_SelectFeat", "invert_selection", kMin, kMax, nullptr},
    {"_ExtractFeat", "fInvert", 0, 1, kNonzeroOn},
    {"_ConcatFeat", "UseXY", 0, 1, kNonzeroOn},
    {"_ExtractMult", "x", 0, kMax, kCutToPicture},
    {"_ExtractMult", "y", 0, kMax, kCutToPicture},
    {"_ExtractMult", "startz", 0, kMax, kCutToPicture},
    {"_ExtractMult", "startpl", 0, kMax, kCutToPicture},
    {"_ExtractMult", "dx", 0, kMax, kCutToPicture},
    {"_ExtractMult", "dy", 0, kMax, kCutToPicture},
    {"_ExtractMult", "endz", 0, kMax, kCutToPicture},
    {"_ExtractMult", "endpl", 0, kMax, kCutToPicture},
    {"_ExtractMult", "selx", 0, 1, kNonzeroOn},
    {"_ExtractMult", "sely", 0, 1, kNonzeroOn},
    {"_ExtractMult", "selz", 0, 1, kNonzeroOn},
    {"_ExtractMult", "selpl", 0, 1, kNonzeroOn},
    {"_ExtractMult", "XCount", 1, kMax, kCountFromPicture},
    {"_ExtractMult", "YCount", 1, kMax, kCountFromPicture},
    {"_ExtractMult", "YIncr", 1, kMax, kStepFromTile},
    {"_ExtractMult", "XIncr", 1, kMax, kStepFromTile},
    {"_ExtractMult", "CreateName", 0, 1, kNonzeroOn},
    {"_ExtractObj", "fInvert", 0, 1, kNonzeroOn},
    {"_InStichProbe", "ROI", kMin, kMax, kNotReached},
    {"_InStichProbe", "Image", kMin, kMax, kNotReached},
    {"zkPPicShow", "PicNr", 0, kMax, kPastDataIsZero},
    {"zkPPicShow", "SelPlane", 0, 1, kNonzeroOn},
    {"zkPPicShow", "Plane", 0, kMax, kPastDataIsZero},
    {"outText", "ObjCount", -1, kMax, kMinusOneAll},
    {"outText", "ElemCount", -1, kMax, kMinusOneAll},
    {"outText", "ObjInfos", 0, 1, kNonzeroOn},
    {"outText", "ObjNames", 0, 1, kNonzeroOn},
    {"outText", "Digits", kMin, kMax, kUnread},
    {"outText", "Index", 0, 1, kNonzeroOn},
    {"outText", "View", 0, 1, "exactly 1 is the data-vector view; any other value the table view"},
    {"_Random", "x", 1, kMax, kBelowOneIsOne},
    {"_Random", "y", 1, kMax, kBelowOneIsOne},
    {"_Random", "Planes", 1, kMax, kBelowOneIsOne},
    {"_Random", "MCount", 1, kMax, kBelowOneIsOne},
    {"outChart", "CHARTTYPE", 0, 3, "a type of 4 or above loads no template and sets no colours"},
    {"outChart", "UseXY", 0, 1, kNonzeroOn},
    {"outChart", "MatrixNr", 1, 32767, "a number past the matrices shows the first or the last with a warning"},
    {"outChart", "EXTRAPLAN", 0, 1, kOnlyOneIsOn},
    {"outChart", "DATAInRow", 0, 1, kNonzeroOn},
    {"FileInput", "Multiselect", kMin, kMax, kNotReached},
    {"FileInput", "Quality", kMin, kMax, kNotReached},
    {"FileOutput", "Multiselect", kMin, kMax, kNotReached},
    {"FileOutput", "Quality", kMin, kMax, kNotReached},
    {"_zkSendMessage", "lParam", kMin, kMax, nullptr},
    {"_KlusterinsrcFkt", "CodeBookType", 0, 1, "a kind other than 0 and 1 leaves every code-book vector at zero"},
    {"_KlusterinsrcFkt", "CB_Vektor_Count", 1, kMax, nullptr},
    {"_KlusterinsrcFkt", "UnUsed", kMin, kMax, "not read by the computation"},
    {"_KlusterinsrcFkt", "Iterations", 1, 100000,
     "below 1 the initial code book is the result; above 100000 the count is refused"},
    {"_KlusterinsrcFkt", "DistanceType", 0, 1, "any value but 0 takes the city-block distance"},
    {"_NAG", "1x3", 0, 3, nullptr},
    {"_NAG", "xyGradient", 0, 1, "any value but 0 gives the magnitude/phase form"},
    {"_GaussPyr", "level", 0, 30, nullptr},
    {"_GaussPyr", "lowest", 0, 2, "every value other than 0 and 2 acts as 1"},
    {"_Cooc", "outtype", kMin, kMax, kNoWindow},
    {"_Cooc", "winposx", kMin, kMax, kNoWindow},
    {"_Cooc", "winposy", kMin, kMax, kNoWindow},
    {"_Cooc", "winheight", kMin, kMax, kNoWindow},
    {"_Cooc", "winwidth", kMin, kMax, kNoWindow},
    {"_Cooc", "xincr", 1, kMax, nullptr},
    {"_Cooc", "yincr", 1, kMax, nullptr},
    {"_Cooc", "xcount", kMin, kMax, kNoWindow},
    {"_Cooc", "ycount", kMin, kMax, kNoWindow},
    {"_Cooc", "dist", 0, kMax, nullptr},
    {"_Cooc", "depth", 0, 8, nullptr},
    {"_NOVAST", "NTInSmooth", 0, 1, kNonzeroOn},
    {"_NOVAST", "NTSlope", 0, 1, kOnlyOneIsOn},
    {"_NOVAST", "NTThetaSmooth", 0, 1, kOnlyOneIsOn},
    {"_NOVAST", "NTEdInSmooth", 0, kMax, kNegativeHalfSize},
    {"_NOVAST", "NTThetaEdSmooth", 0, kMax, kNegativeHalfSize},
    {"_NOVAST", "NOVAST_EAK", 0, 1, kManhattanUnlessZero},
    {"_NOVASR", "INSMOOTH", 0, 1, kNonzeroOn},
    {"_NOVASR", "SLOPE", 0, 1, kOnlyOneIsOn},
    {"_NOVASR", "SMOOTH", kMin, kMax, kReadNotUsed},
    {"_NOVASR", "INWINDOW", 0, kMax, kNegativeHalfSize},
    {"_NOVASR", "WINDOW", kMin, kMax, kReadNotUsed},
    {"_NOVASR", "EUKLID", 0, 1, kManhattanUnlessZero},
    {"_MittelWert", "Mittelwerttyp", 0, 2, nullptr},
    {"_BinAdaptThreshImage", "TA", 0, 1, "any value but 1 is type A"},
    {"_ConstImage", "MCount", 0, 65536, kNegativeCountNoMatrix},
    {"_ConstImage", "X", 1, kMax, nullptr},
    {"_ConstImage", "Y", 1, kMax, nullptr},
    {"_ConstImage", "Plane", 1, kMax, nullptr},
    {"_ImagePlane", "MCount", 0, 65536, kNegativeCountNoMatrix},
    {"_ImagePlane", "X", 1, kMax, nullptr},
    {"_ImagePlane", "Y", 1, kMax, nullptr},
    {"_ImagePlane", "Planes", 1, kMax, nullptr},
    {"_TransformImage", "TransType", 0, 2, "a value outside 0 to 2 leaves every image out, with a warning"},
    {"_BewertungsFkt", "Gütemaß", 0, 1, kNoMeasure},
    {"_BewertungsFkt", "NachbarnX", 1, kMax, kNeighbourhoodRankOnly},
    {"_BewertungsFkt", "NachbarnY", 0, kMax, kNeighbourhoodRankOnly},
    {"_SammonMap", "maxsteps", 0, kMax, "the mapping runs at most that many steps: below 1, none"},
    {"_SammonMap", "ziel_dim", 1, 65536, nullptr},
    {"_SammonMap", "coniter", 1, kMax, kEnhancedModeOnly},
    {"_SammonMap", "nfgaussian", 0, 1, kEnhancedModeOnly},
    {"_SammonMap", "ldexp", 0, 2, kEnhancedModeOnly},
    {"_SammonMap", "ENLM", 0, 1, kNonzeroOn},
    {"_SammonMap", "RefPoint", 0, 1, kNonzeroOn},
    {"_SammonMap", "RefpointNumber", 1, kMax,
     "read only with the reference-point method on; an index outside the objects turns it off with a warning"},
    {"_TarnelFkt", "k1", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k2", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k3", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k4", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k5", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k6", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k7", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k8", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k9", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k10", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k11", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k12", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k13", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k14", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k15", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k16", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k17", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k18", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k19", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k20", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k21", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k22", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k23", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k24", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k25", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k26", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k27", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k28", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k29", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k30", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k31", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k32", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k33", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k34", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k35", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k36", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k37", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k38", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k39", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k40", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k41", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k42", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k43", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k44", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k45", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k46", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k47", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k48", 0, 1, kCellLowBits},
    {"_TarnelFkt", "k49", 0, 1, kCellLowBits},
    {"_MOMInvarianten", "order", 0, 255, nullptr},
    {"_MOMInvarianten", "translation", 0, 1, kPartSwitchedOn},
    {"_MOMInvarianten", "size", 0, 1, kPartSwitchedOn},
    {"_MOMInvarianten", "rotation", 0, 1, kPartSwitchedOn},
    {"_GWHistogramm", "Kumulativ", 0, 1, "exactly 1 is cumulative; any other value the normal histogram"},
    {"_GWHistogramm", "BitResolution", 0, 8, "a value outside 0 to 8 is clamped"},
    {"_GWHistogramm", "Norm", 0, 1, kNonzeroOn},
    {"_EindringHistogramm", "SchwelleSRC", 0, 1, "any value but 0 takes the threshold from the second input"},
    {"_EindringHistogramm", "SchwelleVAL", kMin, kMax, nullptr},
    {"_EindringHistogramm", "von Links", 0, 1, kNonzeroOn},
    {"_EindringHistogramm", "von Oben", 0, 1, kNonzeroOn},
    {"_EindringHistogramm", "von Rechts", 0, 1, kNonzeroOn},
    {"_EindringHistogramm", "von Unten", 0, 1, kNonzeroOn},
    {"_zodirFkt", "minlength", kMin, kMax, kNotReached},
    {"_zodirFkt", "radio1", 0, 1, kNoThreshold},
    {"_zodirFkt", "radio3", 0, 1, kNoThreshold},
    {"_zodirFkt", "bereiche_r", 1, kMax, nullptr},
    {"_zodirFkt", "bereiche_phi", 1, kMax, nullptr},
    {"_zodirFkt", "minlengthlocal", kMin, kMax, kNotReached},
    {"_zodirFkt", "gradschwelle", kMin, kMax, kNotReached},
    {"_zodirFkt", "whichout", 0, 1, kNoOutputWarned},
    {"_zodirFkt", "cleanaccu", 0, 1, kOnlyOneIsOn},
    {"_zodirFkt", "statmaxlength", kMin, kMax, kNotReached},
    {"_zodirFkt", "statcount", kMin, kMax, kNotReached},
    {"_zodirFkt", "statcountaftercleanaccu", kMin, kMax, kNotReached},
    {"_streckendetFkt", "whichout", 0, 2, "a value outside 0 to 2 checks every input and writes nothing, with a warning"},
    {"_streckendetFkt", "deltax", kMin, kMax, nullptr},
    {"_streckendetFkt", "fehlpixel", kMin, kMax, nullptr},
    {"_streckendetFkt", "gradschwelle", kMin, kMax, nullptr},
    {"_streckendetFkt", "minlength", kMin, kMax, nullptr},
    {"_konturFkt", "struk_length", -32768, 32767, nullptr},
    {"_konturFkt", "ausgabe", 0, 2, kNoOutputWarned},
    {"_konturFkt", "whichmorph", 0, 1, "0 opens, 1 erodes; any other value does not smooth"},
    {"_konturFkt", "morph", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "umfang", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "flaeche", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "schwer", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "kompakt", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "umkreis", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "inkreis", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "symmetrie", 0, 1, kOnlyOneIsOn},
    {"_konturFkt", "picout", 0, 1, "0 writes one picture per image; any other value one per region"},
    {"_konturFkt", "rect", 0, 1, kOnlyOneIsOn},
    {"_binaerFkt", "on1", 0, 1, kRangeSelected},
    {"_binaerFkt", "on2", 0, 1, kRangeSelected},
    {"_binaerFkt", "on3", 0, 1, kRangeSelected},
    {"_binaerFkt", "on4", 0, 1, kRangeSelected},
    {"_binaerFkt", "on5", 0, 1, kRangeSelected},
    {"_binaerFkt", "on6", 0, 1, kRangeSelected},
    {"_binaerFkt", "on7", 0, 1, kRangeSelected},
    {"_binaerFkt", "on8", 0, 1, kRangeSelected},
    {"_binaerFkt", "on9", 0, 1, kRangeSelected},
    {"_binaerFkt", "on10", 0, 1, kRangeSelected},
    {"_binaerFkt", "to1", kMin, kMax, nullptr},
    {"_binaerFkt", "to2", kMin, kMax, nullptr},
    {"_binaerFkt", "to3", kMin, kMax, nullptr},
    {"_binaerFkt", "to4", kMin, kMax, nullptr},
    {"_binaerFkt", "to5", kMin, kMax, nullptr},
    {"_binaerFkt", "to6", kMin, kMax, nullptr},
    {"_binaerFkt", "to7", kMin, kMax, nullptr},
    {"_binaerFkt", "to8", kMin, kMax, nullptr},
    {"_binaerFkt", "to9", kMin, kMax, nullptr},
    {"_binaerFkt", "to10", kMin, kMax, nullptr},
    {"_binaerFkt", "down1", kMin, kMax, nullptr},
    {"_binaerFkt", "down2", kMin, kMax, nullptr},
    {"_binaerFkt", "down3", kMin, kMax, nullptr},
    {"_binaerFkt", "down4", kMin, kMax, nullptr},
    {"_binaerFkt", "down5", kMin, kMax, nullptr},
    {"_binaerFkt", "down6", kMin, kMax, nullptr},
    {"_binaerFkt", "down7", kMin, kMax, nullptr},
    {"_binaerFkt", "down8", kMin, kMax, nullptr},
    {"_binaerFkt", "down9", kMin, kMax, nullptr},
    {"_binaerFkt", "down10", kMin, kMax, nullptr},
    {"_binaerFkt", "max", kMin, kMax, nullptr},
    {"_histoFkt", "out", 0, 1, "0 delivers the picture; any other value the histogram vector"},
    {"_histoFkt", "dosmooth", 0, 1, kNonzeroOn},
    {"_histoFkt", "smooth", 0, kMax, nullptr},
    {"_histoFkt", "iteration", 1, kMax, nullptr},
    {"_histoFkt", "minima", 0, 1, kNonzeroOn},
    {"_histoFkt", "down", kMin, kMax, nullptr},
    {"_histoFkt", "up", kMin, kMax, nullptr},
    {"_adaptionsrcFkt", "Method", 0, 2, kAllZeroWarned},
    {"_adaptionsrcFkt", "BoxSize", 0, kMax, nullptr},
    {"_adaptionsrcFkt", "AverageType", 0, 1, kAllZeroWarned},
    {"_adaptionsrcFkt", "ShowAverage", 0, 1, kNonzeroOn},
    {"_adaptionsrcFkt", "Anisotropic", 0, 1, kNonzeroOn},
    {"_EAKRecall", "Euklid", 0, 1, kSquaredOnlyAtOne},
    {"_EAKRecall", "Reject", 0, 1, kNonzeroOn},
    {"_EAKRecall", "KlassIndex", kMin, kMax, kNotRead},
    {"_kNNRecall", "euclid", kMin, kMax, kNotReached},
    {"_kNNRecall", "Reject", kMin, kMax, kNotReached},
    {"_kNNRecall", "k", kMin, kMax, kNotReached},
    {"_RNNTrain", "Euklid", 0, 1, kSquaredOnlyAtOne},
    {"_RNNTrain", "Reject", 0, 1, kNonzeroOn},
    {"_RNNTrain", "KlassIndex", kMin, kMax, kNotRead},
    {"_RNNRecall", "Euklid", kMin, kMax, kNotReached},
    {"_RNNRecall", "Reject", kMin, kMax, kNotReached},
    {"_RNNRecall", "KlassIndex", kMin, kMax, kNotReached},
    {"_Overlap", "k", kMin, kMax, kNotReached},
    {"_Overlap", "qo", kMin, kMax, kNotReached},
    {"_Overlap", "OvlApriori", -32768, 32767, kNotReached},
    {"_SeparQs", "qs", 0, 1,
     "the dialog stores -1 when no measure is chosen: a stored box with another value keeps running"},
    {"_LVQ3Train", "steps", kMin, kMax, kNotReached},
    {"_LVQ3Train", "Euklid", kMin, kMax, kNotReached},
    {"_Rule_Class", "vkfvgl1", 0, 6, nullptr},
    {"_Rule_Class", "vkflogik1", 0, 3, nullptr},
    {"_Rule_Class", "vkfvgl2", 0, 6, kTermsTakePart},
    {"_Rule_Class", "vkflogik2", 0, 3, kTermsTakePart},
    {"_Rule_Class", "vkfvgl3", 0, 6, kTermsTakePart},
    {"_Rule_Class", "vkflogik3", 0, 3, kTermsTakePart},
    {"_Rule_Class", "vkfvgl4", 0, 6, kTermsTakePart},
    {"_Rule_Class", "vkflogik4", 0, 3, kTermsTakePart},
    {"_Rule_Class", "vkfvgl5", 0, 6, kTermsTakePart},
    {"_Korrelator", "TransRotScale", 0, 2, kOutsideReadAsZero},
    {"_Korrelator", "chkLevel", 0, 1, kNonzeroOn},
    {"_Korrelator", "DesOut", 0, 2, kOutsideReadAsZero},
    {"_Korrelator", "ShowBoundingBox", 0, 1, kNonzeroOn},
    {"_PostClass", "All", 0, 1, "exactly 1 keeps the class; any other value assigns ClassA"},
    {"_PostClass", "ClassA", kMin, kMax, nullptr},
    {"_PostClass", "Diff", 0, 2, nullptr},
    {"_PostClass", "ClassD", kMin, kMax, nullptr},
    {"_PNNRecall", "euclid", -32768, 32767, kNotReached},
    {"_PNNRecall", "Reject", -32768, 32767, kNotReached},
    {"_PNNRecall", "pnnoutput", -32768, 32767, kNotReached},
    {"_PNNRecall", "pnnapriori", -32768, 32767, kNotReached},
    {"_MinError", "Rejection", 0, 1, kNonzeroOn},
    {"_KontrastQk", "ClassNot", 0, 1, "any value but 0 and 1: no class information and no per-sample line"},
    {"_KontrastQk", "MaxSelect", 0, 1, "exactly 1 selects the minimum; any other value the maximum"},
    {"_filterFkt", "realimag", 0, 1, nullptr},
    {"_filterFkt", "filter", 0, 1, kUnweighedWarned},
    {"_filterFkt", "whichpass", 0, 3, kUnweighedWarned},
    {"_filterFkt", "which_type_of_filter", 0, 1, kUnweighedWarned},
    {"_ifftFkt", "realimag", kMin, kMax, kNotReached},
    {"_fftFkt", "realimag", 0, 1, nullptr},
    {"_normFkt", "whichfunction", 0, 1, nullptr},
    {"_RankoltsrcFkt", "#1", 0, 1, kNoMeasure},
    {"_RankoltsrcFkt", "#2", 1, kMax, kNeighbourhoodRankOnly},
    {"_RankoltsrcFkt", "#3", kMin, kMax, "not read: a hidden control of the dialog"},
    {"_RankoltsrcFkt", "#5", 0, kMax, kNeighbourhoodRankOnly},
};

}  // namespace

// Switches read by the low 16 bits of their value (zk::variantShort and the libraries' own reads
// of that form).
const Low16BitSwitch kLow16Bits[] = {
    {"_fftFkt", "realimag"},
    {"_ifftFkt", "realimag"},
    {"_filterFkt", "realimag"},
    {"_filterFkt", "filter"},
    {"_filterFkt", "whichpass"},
    {"_filterFkt", "which_type_of_filter"},
    {"_normFkt", "whichfunction"},
    {"_KlusterinsrcFkt", "CodeBookType"},
    {"_KlusterinsrcFkt", "DistanceType"},
    {"_RankoltsrcFkt", "#1"},
    {"_RNNTrain", "Euklid"},
    {"_RNNTrain", "Reject"},
    {"_RNNRecall", "Euklid"},
    {"_RNNRecall", "Reject"},
    {"_RNNRecall", "KlassIndex"},
    {"_PNNRecall", "euclid"},
    {"_PNNRecall", "Reject"},
    {"_PNNRecall", "pnnoutput"},
    {"_PNNRecall", "pnnapriori"},
    {"_Overlap", "OvlApriori"},
    {"_zodirFkt", "radio1"},
    {"_zodirFkt", "radio3"},
    {"_zodirFkt", "whichout"},
    {"_zodirFkt", "cleanaccu"},
    {"_zodirFkt", "statmaxlength"},
    {"_zodirFkt", "statcount"},
    {"_zodirFkt", "statcountaftercleanaccu"},
    {"_streckendetFkt", "whichout"},
    {"_konturFkt", "struk_length"},
    {"_konturFkt", "ausgabe"},
    {"_konturFkt", "whichmorph"},
    {"_konturFkt", "morph"},
    {"_konturFkt", "umfang"},
    {"_konturFkt", "flaeche"},
    {"_konturFkt", "schwer"},
    {"_konturFkt", "kompakt"},
    {"_konturFkt", "umkreis"},
    {"_konturFkt", "inkreis"},
    {"_konturFkt", "symmetrie"},
    {"_konturFkt", "picout"},
    {"_konturFkt", "rect"},
    {"_binaerFkt", "on1"},
    {"_binaerFkt", "on2"},
    {"_binaerFkt", "on3"},
    {"_binaerFkt", "on4"},
    {"_binaerFkt", "on5"},
    {"_binaerFkt", "on6"},
    {"_binaerFkt", "on7"},
    {"_binaerFkt", "on8"},
    {"_binaerFkt", "on9"},
    {"_binaerFkt", "on10"},
};

bool judged(const ParamRange& r) { return r.rule != kNotReached && r.rule != kUnread && r.rule != kNoWindow; }

bool notReached(const ParamRange& r) { return r.rule == kNotReached; }

const ParamRange* findRange(const std::string& exportName, const std::string& parameter) {
  for (const ParamRange& r : kRanges)
    if (exportName == r.exportName && parameter == r.parameter) return &r;
  return nullptr;
}

std::vector<const ParamRange*> allRanges() {
  std::vector<const ParamRange*> rows;
  for (const ParamRange& r : kRanges) rows.push_back(&r);
  return rows;
}

bool readsLow16Bits(const std::string& exportName, const std::string& parameter) {
  for (const Low16BitSwitch& s : kLow16Bits)
    if (exportName == s.exportName && parameter == s.parameter) return true;
  return false;
}

std::vector<const Low16BitSwitch*> allLow16BitSwitches() { return rowsOf(kLow16Bits); }

}  // namespace norvalis::sweep
