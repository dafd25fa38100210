#pragma once
// The one kernel state of the process, shared by every host entry point and every static
// processor operation. Used from the program's single user-interface thread; no locks.
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "platform/cexception.h"
#include "platform/messages.h"
#include "platform/oleauto.h"
#include "zkDataStream.h"
#include "zkEx.h"
#include "zkNMessages.h"
#include "zkParameter.h"

namespace korvund {

struct KernelState {
  zkDataStreams streams;  // the stream table; stream numbers are positions in it
  int32_t currentPin = 0;
  int32_t currentMatrix = 0;
  // Handed over last with vbPutData (and vbPutPar); the program's, not owned; none after vbVarNull.
  SAFEARRAY* pinTable = nullptr;
  ParameterArrays params = {};

  // Text arrays (byte SAFEARRAYs, NUL last); null when empty.
  SAFEARRAY* errorText = nullptr;
  SAFEARRAY* warningText = nullptr;
  SAFEARRAY* protocolText = nullptr;
  SAFEARRAY* consoleText = nullptr;
  int32_t warningCount = 0;

  zkLanguage language = 0;
  SAFEARRAY* appPath = nullptr;
  SAFEARRAY* projectPath = nullptr;
  int32_t safety = 0;  // input checks on when non-zero

  HWND clientWindow = nullptr;
  HWND mainWindow = nullptr;
  uint32_t updateInterval = 500;  // milliseconds between unforced protocol notices
  uint32_t lastPush = 0;          // clock time of the last protocol notice

  std::vector<zkNMessageProc> messageProcs;  // in registration order
};

KernelState& kernel();

// The text the parameter and result entries give for a failure that is not the kernel's own.
inline constexpr char kUnknownFailure[] = "Unbekannter Kernel- oder Prozessorfehler";

// Appends text to a text array: a new array holds the text alone; with joinWithCrLf an existing
// one gets CR LF before it, without it the text follows directly. Throws zkKnlEx
// "Allokation fehlgeschlagen!" when the array cannot be made or extended.
void appendText(SAFEARRAY*& buffer, const char* text, bool joinWithCrLf);
// Hands the text of a buffer to *out (the old BSTR freed) and destroys the buffer. Returns the
// number of bytes handed over, or -1 and leaves *out untouched when the buffer is empty.
int32_t takeText(SAFEARRAY*& buffer, BSTR* out);
// Destroys a text array and marks it empty.
void destroyText(SAFEARRAY*& buffer);

// Appends the text of a caught failure to the error text, joined by CR LF.
void appendError(std::string_view text);

// Runs body and turns a failure into the error text: a zkEx pointer gives its text (the exception
// is deleted), a platform exception its message, an allocation failure the kernel's allocation
// text, anything else unknownText. Returns body's result, or failResult after a failure.
template <class R, class Body>
R guarded(R failResult, const char* unknownText, Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    appendError("Prozessor-Fehler: Allokation fehlgeschlagen!");
  } catch (zkEx* e) {
    appendError(e != nullptr ? e->GetInfoTxt() : "");
    delete e;
  } catch (CException* e) {
    char message[256] = "";
    if (e != nullptr) {
      e->GetErrorMessage(message, sizeof message);
      e->Delete();
    }
    appendError(message);
  } catch (...) {
    appendError(unknownText);
  }
  return failResult;
}

}  // namespace korvund
