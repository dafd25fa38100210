#pragma once
// Reports from processors and the kernel to the program: the error, warning, protocol and
// console texts, the protocol notice to the client window, message boxes, a library's numbered
// texts, and the message procedures that receive the program's stop requests.
//
// The texts are kept as text arrays (byte SAFEARRAYs holding UTF-8 text with its NUL last) and
// taken out by the program through vbGetError, vbGetWarning, vbGetProtocol and vbGetPConsole,
// which empty them. Error and warning texts are joined by CR LF; protocol text is appended as it
// comes, so processors end their protocol lines themselves.
//
// Protocol notice: a protocol push sends WM_UPDATEPROTOCOL (0, 0) to the client window at most
// once per update interval (500 ms unless set with vbSetUpdateInterval; forced pushes always),
// then lets the program handle one pending window message. The program answers the notice by
// taking the text, and may handle a stop command in that message: it then calls vbSendMessage,
// which runs the registered message procedures nested inside the processor call. A processor
// must therefore expect its procedure to run inside any zkWriteProtocol or zkUpdateProtocol.
#include <cstdarg>

#include "Korvund.h"
#include "platform/messages.h"

using zkLanguage = int32_t;

// A procedure a processor registers for the program's messages: the message number and the two
// values vbSendMessage was given. The kernel drops every registration after each processor call.
using zkNMessageProc = int (*)(LONG message, void* wParam, void* lParam);

// New protocol text is waiting: sent to the client window.
constexpr UINT WM_UPDATEPROTOCOL = plat::WM_USER + 21;
// Stop request passed to the message procedures (the current processor: 1035).
constexpr LONG MSG_STOPKERNEL = 1026;

// How a text joins an existing text array: directly, or after CR LF. With CrLf a new array
// starts with CR LF.
enum class zkJoin : int { Direct = 0, CrLf = 1 };
// Whether zkSetError keeps an error text that is already there.
enum class zkKeep : int { Off = 0, Existing = 1 };

class KORVUND_API zkNMessages {
 public:
  // Formats (at most 1023 bytes) and appends to the error text, after CR LF when there is one.
  static void zkSetError(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Adds text as it is with the given join; with keep = Existing an existing error text stays
  // unchanged and text is dropped.
  static void zkSetError(const char* text, zkJoin join, zkKeep keep);
  // Counts one warning; formats and appends to the warning text, after CR LF when there is one.
  static void zkSetWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Counts one warning and adds text as it is with the given join.
  static void zkSetWarning(const char* text, zkJoin join);
  // Formats, appends to the protocol text without separator, then zkUpdateProtocol(0).
  static void zkWriteProtocol(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Protocol push. 0 when there is no client window; otherwise 1, after sending the notice
  // when force is non-zero or the update interval has passed since the last one.
  static int zkUpdateProtocol(LONG force);
  // Sends a message to the client window or to the main window; the window's answer
  // (0 for no window).
  static LRESULT zkSendClientMsgs(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT zkSendMainMsgs(UINT message, WPARAM wParam, LPARAM lParam);
  // A message box without owner window; the button pressed.
  static int MsgBox(const char* text, UINT style, const char* caption);
  // Formats (at most 1023 bytes) and shows the text with the caption "Norvalis - Hinweis" and
  // an OK button.
  static int msgbox(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // Text number id of a processor library, taken from its zkGetString export: the library is
  // loaded, the text copied into a static buffer of 1024 bytes (cut to 1023) and the library
  // freed; returns the buffer. A library that does not load empties the buffer and adds
  // "Fehler: Die Prozessorbibliothek \"<library>\" ist nicht vorhanden." to the error text; an
  // unknown id (or a library without the export) empties the buffer and adds
  // "Es konnte kein korrespondierender String zum StringID \"<id>\" in der Dll \"<library>\"
  // gefunden werden.".
  static char* zkLoadString(UINT id, const char* library);
  // The language set by vbSetLanguage.
  static zkLanguage zkGetLanguage();
};

class KORVUND_API zkNM {
 public:
  zkNM();
  zkNM(const zkNM&);
  zkNM& operator=(const zkNM&);
  virtual ~zkNM();
  // Adds proc behind the procedures registered so far in this processor call.
  static void RegisterNMessageProc(zkNMessageProc proc);
};
