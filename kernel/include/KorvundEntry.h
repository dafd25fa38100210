#pragma once
// Host entry points of the kernel library: plain C functions the programs call by name.
//
// Texts passed in are NUL-terminated UTF-8; BSTRs handed out hold UTF-8 bytes and replace (and
// free) the program's previous string. Results follow each entry's own rule: -1 or 1 for
// success as listed, 0 for failure. An entry that fails for a reason other than its documented
// results leaves the reason in the error text (vbGetError).
#include <cstdint>

#include "Korvund.h"
#include "platform/messages.h"
#include "platform/oleauto.h"
#include "zkNMessages.h"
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
