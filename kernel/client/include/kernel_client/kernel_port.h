#pragma once
// The one seam between the run engine and the kernel library.
//
// The engine never calls the kernel library directly: each method below stands for one host
// entry point (named in its comment) or a fixed pair of them. The program binds the port to the
// kernel library (KorvundPort, korvund_port.h); tests replace it with a fake that records the
// calls and plays the processors' part.
//
// Texts are UTF-8. Stream numbers are the kernel's, counted from 0. Nothing here throws for a
// refusal the entry point reports by its result; an implementation may throw for a failure of
// its own (the engine then treats it as a run-time error).
#include <cstdint>
#include <string>

#include "platform/messages.h"
#include "platform/oleauto.h"

namespace engine {

// The three parallel parameter arrays handed to the kernel library before a call: element k of
// each belongs to the command's parameter k + 1. Types holds 32-bit zkType codes, Values VARIANTs
// (the value of every non-text parameter), Texts one pointer-sized slot per parameter, each null
// or a byte array (lower bound 0) holding the UTF-8 text of a text parameter and its NUL. A
// command without parameters hands three null arrays over.
struct CallParameters {
  SAFEARRAY* Types = nullptr;
  SAFEARRAY* Values = nullptr;
  SAFEARRAY* Texts = nullptr;
};

class KernelPort {
 public:
  virtual ~KernelPort() = default;

  // --- windows ---
  // vbAddClientHWND: the window receives the protocol notice (1045) and result messages (1075).
  // Returns the entry point's result (-1).
  virtual int32_t addClientWindow(HWND window) = 0;
  // vbRemoveClientHWND: no client window afterwards, whatever the argument; -1.
  virtual int32_t removeClientWindow(HWND window) = 0;
  // vbSetMainHWND.
  virtual void setMainWindow(HWND window) = 0;

  // --- kernel state ---
  // vbVarNull: texts, paths, warning count, language, parameters, pin table and message
  // procedures reset; input checks on. Streams stay.
  virtual void resetState() = 0;
  // vbFree: texts, paths and message procedures released.
  virtual void freeState() = 0;
  // vbSafetyOnOff with 1 or 0.
  virtual void setSafety(bool on) = 0;
  // vbSetAppPath, vbSetProjectPath (each appends to what the kernel holds since the last reset).
  virtual void setAppPath(const std::string& path) = 0;
  virtual void setProjectPath(const std::string& path) = 0;
  // vbSetLanguage.
  virtual void setLanguage(int32_t language) = 0;

  // --- libraries ---
  // Whether the kernel library offers stream deletion (vbCheckLibFn on its own
  // "vbDeleteDataStream"); asked once per run.
  virtual bool offersStreamDeletion() = 0;
  // vbGetFnPtr: loads the library (one more load on its use count, kept until freeLibrary) and
  // returns the export's address, null when the export is missing. `module` receives the library
  // handle when the library loaded and is left as it was when it did not.
  virtual void* loadFunction(const std::string& libraryPath, const std::string& exportName,
                             void*& module) = 0;
  // Drops one load of a library loaded by loadFunction.
  virtual void freeLibrary(void* module) = 0;

  // --- a run ---
  // vbDeleteAll.
  virtual void deleteAll() = 0;
  // vbDeleteDataStream: frees stream n; a number outside the stream table is ignored.
  virtual void deleteStream(int32_t n) = 0;
  // vbEmptyDataStream: frees stream n but keeps its matrices' buffers for the stream written next
  // at that number, so that a continuous run writes every pass into the buffers of the pass
  // before. A port without it deletes the stream.
  virtual void emptyStream(int32_t n) { deleteStream(n); }
  // vbResetWarningCount, vbGetWarningCount.
  virtual void resetWarningCount() = 0;
  virtual int32_t warningCount() = 0;
  // vbSetPin(0) and vbSetMatrix(0).
  virtual void selectFirstPin() = 0;
  // vbPutData: the kernel keeps the references (no copy) until the next call of it; the arrays
  // stay the caller's and unchanged until the processor call has returned.
  virtual void putData(const CallParameters& params, SAFEARRAY* pinTable) = 0;
  // vbCallFnPtr: calls the compute function at `function` under the kernel's catch contract.
  // True when it returned non-zero; false when it returned 0 or failed (the reason is then in the
  // error text). A null address fails with the kernel's missing-export text.
  virtual bool callFunction(void* function, const std::string& libraryPath,
                            const std::string& exportName) = 0;
  // vbGetPar: the parameter arrays the kernel holds now (the processor may have replaced text
  // arrays or made new arrays); from then on the caller owns what they point to. False when the
  // kernel refuses.
  virtual bool getParameters(CallParameters& params) = 0;

  // --- texts ---
  // vbGetError, vbGetWarning, vbGetProtocol: true and the text when there was one (the kernel's
  // buffer is emptied), false and `text` untouched otherwise.
  virtual bool takeError(std::string& text) = 0;
  virtual bool takeWarning(std::string& text) = 0;
  virtual bool takeProtocol(std::string& text) = 0;
  // vbSetError: appended to the error text without separator.
  virtual void setError(const std::string& text) = 0;
  // vbSetWarning: one more warning, the text appended after CR LF.
  virtual void addWarning(const std::string& text) = 0;
  // vbSendMessage: passes the three values to the message procedures a running processor
  // registered.
  virtual void sendMessage(int32_t message, int32_t wParam, int32_t lParam) = 0;
};

}  // namespace engine
