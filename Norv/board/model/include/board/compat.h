#pragma once
// Compatibility rules that both workspace readers apply to every box, in this order:
// MapOldFunID on the identifier read, then the box is created, then MergeParams, then
// MigrateOldParams.
#include <string>
#include <string_view>

#include "board/board.h"

namespace board::brdSave {

// The successor of an old function identifier (compared without regard to case), or the
// identifier itself.
std::string MapOldFunID(std::string_view funId);

// The parameter array that becomes the box's Param, given the array `stored` read from the file;
// the defaults are the catalogue's Param for the box's FunID. Findings go to LoadError with the
// texts "<caption>, <instance> ->" and "<caption>, <instance> -> Parameter <i>:":
//  - an unknown box keeps `stored` as it is;
//  - a negative marker (element 0) is reset to 0 when `stored` holds parameters;
//  - fewer parameters than the defaults: extended with the remaining defaults when the stored
//    ones agree in type (silently), else the defaults (WARNING, TYPE_DIFFRENT, DEFAULT_USED);
//  - more parameters: the defaults (WARNING, COUNT_DIFFRENT, DEFAULT_USED);
//  - as many: each value of another type is converted to the default's type (WARNING,
//    TYPE_DIFFRENT, TYPE_CONVERTED, each naming the parameter); one that does not convert gives
//    the defaults (WARNING, TYPE_DIFFRENT, DEFAULT_USED).
procdb::VariantArray MergeParams(const Board& board, const pbProcessor& box,
                                 procdb::VariantArray stored);

// Old parameter values of three processors: the file input and file output get the default of
// parameter 2 again; the chart output turns an old template file in parameter 1 into the chart
// kind of parameter 2 and empties parameter 1. Never fails.
void MigrateOldParams(const Board& board, pbProcessor& box);

}  // namespace board::brdSave
