#pragma once
// The debug log: zkDebugLog appends one entry to the file "zkDebug.log" in the current folder,
//
//   [<kind>] [occured at <Www Mmm dd hh:mm:ss yyyy>]  [file(<file>) row(<row>)]
//     ["<message>"]
//
// with LF line ends, the kind word padded to 9 characters ("info     ", "error    ",
// "exception", any other kind "unknown  "), the local time in English names. The message is
// formatted printf-style with the C locale into 800 bytes (longer messages are cut); a null
// format gives the empty message, a null file the empty name. Text is written as Windows-1252.
// When the file cannot be opened nothing is written and nothing is reported; so too when
// anything but a regular file of one name stands at the name (a symbolic link, a pipe, a
// folder), which is left as it is.
#include "Grundel.h"

enum zkDbgLogType : int32_t {
  zkDbgInfo = 0,
  zkDbgError = 1,
  zkDbgException = 2,
};

GRUNDEL_API void zkDebugLog(zkDbgLogType kind, const char* file, LONG row, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
