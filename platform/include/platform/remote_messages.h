#pragma once
// Messages between running programs. A program publishes a message window to make it reachable
// from the other processes of its user; a sender reaches every window of a caption, in its own
// process and in the others, and waits for each one's answer.
//
// Each published window listens on a local (Unix-domain) socket in the user's message folder:
// "norvalis-messages" in $XDG_RUNTIME_DIR when that is an absolute path, else
// /tmp/norvalis-messages-<uid>. The folder must belong to the user, be a real folder and be
// closed to everybody else; a folder that is not is never used. A socket's name holds a hash of
// the caption the window had when it was published, the process id and the handle, so a sender
// only tries windows whose caption may match. The receiver compares the caption exactly and
// answers only processes of its own user; the sender, too, talks only to its own user's
// processes.
//
// Delivery runs on the receiving program's own thread: the program watches the descriptor that
// PublishMessageWindow returns (the Qt program through a socket notifier) and calls
// DispatchRemoteMessages when it becomes readable. The message reaches the window's procedure
// through SendMessage, and its result goes back to the sender.
#include <string>

#include "platform/api.h"
#include "platform/messages.h"

namespace plat {

// Makes the window reachable from other processes under its current caption. Returns the
// listening socket's descriptor, which becomes readable when a message waits, or -1 when the
// window is unknown or the socket cannot be made (no safe message folder, a path too long for a
// socket). Publishing a window twice gives the same descriptor.
PLATFORM_API int PublishMessageWindow(HWND hwnd);
// Closes the window's socket and removes its name. Unpublished windows are ignored.
PLATFORM_API void UnpublishMessageWindow(HWND hwnd);
// Handles every message waiting at the window's socket on the calling thread and answers each
// with the procedure's result. A sender that sends nothing is given up after one second. Returns
// the number of messages delivered (0 when the window is not published).
PLATFORM_API int DispatchRemoteMessages(HWND hwnd);
// Asked by a window procedure as it starts on a message: true when that message came from another
// process through DispatchRemoteMessages. The mark belongs to the delivered message alone: the
// first ask clears it, so messages the procedure sends on within its own process read false. A
// procedure asks before it trusts parameters that only make sense inside its own process
// (addresses, window handles).
PLATFORM_API bool TakeRemoteMessageMark();

// Sends the message to every window whose caption is exactly `caption`: to those of this process
// directly (SendMessage), then, one after the other, to those that other processes published,
// waiting at most timeoutMs milliseconds for each answer. The socket of a process that has ended
// is removed on the way. Returns the number of windows that took the message.
PLATFORM_API int SendMessageToWindows(const std::string& caption, UINT msg, WPARAM wParam,
                                      LPARAM lParam, unsigned timeoutMs);

}  // namespace plat
