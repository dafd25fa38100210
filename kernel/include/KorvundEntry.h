#pragma once
// Host entry points of the kernel library: plain C functions the programs call by name.
//
// Texts passed in are NUL-terminated UTF-8; BSTRs handed out hold UTF-8 bytes and replace (and
// free) the program's previous string. Results follow each entry's own rule: -1 or 1 for
// success as listed, 0 for failure. An entry that fails for a reason other than its documented
// results leaves the reason in the error text (vbGetError).
#include <cstdint>

#include "Korvund.h"
#include "platform/dynlib.h"
#include "platform/messages.h"
#include "platform/oleauto.h"
#include "zkMInfo.h"
#include "zkNMessages.h"
#include "zkParameter.h"
#include "zkPlugin.h"

// --- Describing a processor library ----------------------------------------------------
// Load the library, call zkGetInfos_Dll / zkGetInfos_Procs, copy the records into the host
// copies and free the library again. -1 when the library loads, has the export and the export
// returns a record; 0 otherwise (no error text for a missing library or export).
//
// Texts are copied only where the library gives one (a null text leaves the host field as it
// was); a null list leaves the host array as it was; a list is written into the host array from
// element 1 on, the array created when null and re-dimensioned to the list's length + 1 (records
// dropped by a shrink are released). Required 1 becomes -1, anything else 0.
KORVUND_C int32_t vbGetInfos_Dll(const char* libraryPath, LibraryRecordHost* host);
KORVUND_C int32_t vbGetInfos_Procs(const char* libraryPath, SAFEARRAY** processors);
// Free the texts and arrays of host copies and reset them (the record to zero, the array to
// null). The program calls them when it no longer needs a description.
KORVUND_C void vbReleaseInfos_Dll(LibraryRecordHost* host);
KORVUND_C void vbReleaseInfos_Procs(SAFEARRAY** processors);

// --- Texts ------------------------------------------------------------------------------
// Take the error or warning text: its length in bytes, the buffer emptied; 0 with *text
// untouched when there is none. The warning count stays.
KORVUND_C int32_t vbGetError(BSTR* text);
KORVUND_C int32_t vbGetWarning(BSTR* text);
KORVUND_C int32_t vbGetWarningCount();
KORVUND_C void vbResetWarningCount();
// Adds the text to the error text without separator; -1.
KORVUND_C int32_t vbSetError(BSTR* text);
// Counts one warning and appends the text after CR LF when there is warning text; 1.
KORVUND_C int32_t vbSetWarning(const char* text);
// Drops the error text; 1 (0 when it cannot be destroyed).
KORVUND_C int32_t vbDeleteErrorTxt();
// Take the protocol text: -1 and the text, the buffer emptied; 0 and an empty *text when there
// is none.
KORVUND_C int32_t vbGetProtocol(BSTR* text);
// The same for the console text, with 1 when text was taken.
KORVUND_C int32_t vbGetPConsole(BSTR* text);
// zkNMessages::zkLoadString as a new BSTR.
KORVUND_C BSTR vbLoadString(UINT id, const char* libraryPath);
// Calls every registered message procedure in registration order with the three values; -1.
KORVUND_C int32_t vbSendMessage(LONG message, LONG wParam, LONG lParam);

// --- Windows, language and protocol timing ---------------------------------------------
// The client window receives the protocol notice (one window; a later call replaces it); -1.
KORVUND_C int32_t vbAddClientHWND(HWND window);
// No client window; the argument is not used; -1.
KORVUND_C int32_t vbRemoveClientHWND(HWND window);
// The main window (zkNMessages::zkSendMainMsgs); -1.
KORVUND_C int32_t vbSetMainHWND(HWND window);
// Milliseconds between unforced protocol notices; -1.
KORVUND_C int32_t vbSetUpdateInterval(UINT milliseconds);
KORVUND_C UINT vbGetUpdateInterval();
// The language zkNMessages::zkGetLanguage reports; 1.
KORVUND_C int32_t vbSetLanguage(const zkLanguage* language);

// --- Kernel state and running processors ------------------------------------------------
// Resets the kernel state: texts, paths, warning count, language, parameter arrays, pin table and
// message procedures cleared, the input checks switched on. Streams, the current pin and matrix,
// windows and protocol timing stay. 1.
KORVUND_C int32_t vbVarNull();
// Destroys the texts and paths and drops the message procedures; -1. Harmless when repeated.
KORVUND_C int32_t vbFree();
// Loads and frees the library: 1, or 0 with the error text
// "Fehler: Die Prozessorbibliothek ist nicht vorhanden.".
KORVUND_C int32_t vbCheckLib(const char* libraryPath);
// Also looks up the export: 0 with "Fehler: Der Prozessor ist nicht in der Prozessorbibliothek
// vorhanden." when it is missing. The library is freed in every case.
KORVUND_C int32_t vbCheckLibFn(const char* libraryPath, const char* exportName);
// Loads the library, keeps it loaded and stores its handle in *module; returns the export's
// address. 0 without error text when the library does not load (*module untouched) or lacks the
// export (the library stays loaded and *module is written).
KORVUND_C zkProcFn vbGetFnPtr(const char* libraryPath, const char* exportName, plat::HMODULE* module);
// Frees a library loaded by vbGetFnPtr: -1, or 0 when the platform refuses (also for null).
KORVUND_C int32_t vbFreeLib(plat::HMODULE* module);
// Calls the export *fn with no arguments. 1 when it returned non-zero; 0 when it returned 0 (the
// processor wrote its own error text) or failed: a zkEx* thrown adds its text to the error text,
// a CException* its message, anything else "Unerwarteter Prozessorfehler!" (allocation failure:
// "Prozessor-Fehler: Allokation fehlgeschlagen!"); texts join with CR LF and are taken
// literally. The message procedures registered during the call are dropped afterwards, and the
// protocol notice is held back for one update interval from the start of the call. A null
// address gives 0 and the missing-export text. The two texts are not used.
KORVUND_C int32_t vbCallFnPtr(const zkProcFn* fn, const char* libraryPath, const char* exportName);
// Loads the library, calls the export as vbCallFnPtr does and frees the library again; the two
// texts of vbCheckLibFn for a missing library or export.
KORVUND_C int32_t vbCallFn(const char* libraryPath, const char* exportName);
// Takes the references of the parameter arrays and of the pin table for the next call; null
// arguments leave none. 1.
KORVUND_C int32_t vbPutData(void* unused, const ParameterArrays* params, SAFEARRAY* const* pinTable);
// Input checks on (non-zero) or off; 1.
KORVUND_C int32_t vbSafetyOnOff(int32_t on);
// Appends the text to the application or project path (no separator); -1, 0 on failure.
KORVUND_C int32_t vbSetAppPath(BSTR* path);
KORVUND_C int32_t vbSetProjectPath(BSTR* path);
// Deletes stream *n; its position stays, empty. Nothing for a number outside the table. -1.
KORVUND_C int32_t vbDeleteDataStream(const LONG* n);
// Deletes stream *n as vbDeleteDataStream does, but keeps its matrices' element buffers for the
// stream written next at that position: a matrix written there of the same byte size as the one
// that stood at its index takes its buffer instead of allocating. The run engine empties its
// streams so in continuous mode, where every pass writes the same sizes again. vbDeleteDataStream
// and vbDeleteAll free the kept buffers. Nothing for a number outside the table. -1.
KORVUND_C int32_t vbEmptyDataStream(const LONG* n);
// Deletes every stream and empties the table; -1.
KORVUND_C int32_t vbDeleteAll();
// Kept for old callers: 1, 1 and 0.
KORVUND_C int32_t vbTest();
KORVUND_C int32_t vbTest2();
KORVUND_C int32_t vbGetMemUsage();

// --- Parameters ---------------------------------------------------------------------------
// Takes / hands back the three references (vbGetPar may hand back arrays the processor made);
// 1, 0 for a null argument.
KORVUND_C int32_t vbPutPar(const ParameterArrays* params);
KORVUND_C int32_t vbGetPar(ParameterArrays* params);
// *last := number of parameters - 1 (the upper bound of the Values array; -1 without one); 1.
KORVUND_C int32_t vbGetPCount(LONG* last);
// *value := parameter *index (a deep copy; the old content is freed); 1. A VARIANT with the array
// or reference flag is refused with "Fehler bei der Paramterabfrage: Die Verwendung von Arrays ist
// nicht zulässig.". Failures: the text in the error text, 0.
KORVUND_C int32_t vbGetParameter(VARIANT* value, const LONG* index);
// The text of parameter index as a new BSTR; for an index outside the parameters the text
// "Prozessor-Fehler: Der <index + 1>. Parameter konnte nicht gelesen werden.", for a parameter of
// another type "Prozessor-Fehler: Der <index + 1>. Parameter ist kein String." instead; the error
// text is not touched.
KORVUND_C BSTR vbGetParString(LONG index);
// Parameter::zkSetParameter(*index, *value); 1, or 0 with the error text.
KORVUND_C int32_t vbSetParameter(const VARIANT* value, const LONG* index);

// --- Reading results ------------------------------------------------------------------------
// These work on the input side of the pin table handed over last, as a processor would. Failures
// leave their reason in the error text ("Unbekannter Kernel- oder Prozessorfehler" when it is not
// a kernel error) and give the result named.
KORVUND_C int32_t vbSetPin(LONG pin);     // 1
KORVUND_C int32_t vbSetMatrix(LONG matrix);  // 1
KORVUND_C int32_t vbGetIPinCount();
KORVUND_C int32_t vbGetPinInCount();  // the same as vbGetIPinCount
KORVUND_C int32_t vbGetOPinCount();
// 1 when the current input / output pin is connected; 0 otherwise and on failure.
KORVUND_C int32_t vbGetIPinOccupied();
KORVUND_C int32_t vbGetOPinOccupied();
// Number of positions in the stream table.
KORVUND_C int32_t vbGetDSUBound();
// Matrices on the current input pin / elements of the current input matrix; -1 on failure.
KORVUND_C int32_t vbGetMCount();
KORVUND_C int32_t vbGetVecLength();
// *name := the name of the current input matrix: -1 when it is not empty; 0 with the empty text
// when it is empty or on failure.
KORVUND_C int32_t vbGetMName(BSTR* name);
// Bytes in the name of the current input matrix; 0 on failure.
KORVUND_C int32_t vbMNameCount();
// Size, planes, y, x and name of the current input matrix, and its path when item 0 of
// user-data group 0 is named "Path" (else the path field stays). The old name and path are
// freed when replaced. 1, 0 on failure.
KORVUND_C int32_t vbGetMInfo(zkMInfoVB* info);
// The elements of the current input matrix as VARIANTs of their own type; *array is created or
// re-dimensioned to the element count (an existing array must be a one-dimensional VARIANT
// array). 1; 0 for a pin type outside 0 to 4 (no error text) and on failure.
KORVUND_C int32_t vbGetIVector_v(SAFEARRAY** array);
// The same as doubles; an existing array must be a one-dimensional double array.
KORVUND_C int32_t vbGetIVector_d(SAFEARRAY** array);
// Element n of the current input matrix as VT_UI1, VT_I2, VT_I4, VT_R4 or VT_R8; VT_I4 -1 on
// failure (also for n outside the matrix: "Das Element \"<n>\" existiert nicht!").
KORVUND_C VARIANT vbGetElement(LONG n);
// zkInterface::zkGetMinMax / zkGetMinMaxAbs: -1 when values were delivered, else 0 (outputs
// untouched).
KORVUND_C int32_t vbGetMinMax(double* min, double* max);
KORVUND_C int32_t vbGetMinMaxAbs(double* min, double* max);
// Kept for old callers: nothing; 1 and 0.
KORVUND_C int32_t vbGetMetaInfo(void* unused);
KORVUND_C int32_t vbGetIMatrix(void* unused);
