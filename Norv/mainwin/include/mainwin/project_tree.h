#pragma once
// The program's notices between running workbenches, which the project tree sends after it
// deleted a sample set and takes when a set was saved or deleted elsewhere.
//
// The notices travel to the hidden message window "Norvalis Messages
// F77BD810-5557-11d3-9B5B-16E619000000" of every running workbench (this one's included);
// 1086 (WM_TESTSETSCHANGED) and 1087 (WM_TESTSETSAVED) make the receiver's tree read its test
// sets again (MainWindow::OnTestSetNotice). wParam and lParam are not read by any receiver.
#include <string>

#include "platform/messages.h"

class QObject;

namespace mainwin {

// Name of the shared-memory string that SendMessageString fills.
inline constexpr const char* kMessageStringName = "Norvalis Message String F77BD810-5557-11d3-9B5B-16E619000000";

// Sends the message to every running workbench's message window and waits for each in turn.
// Errors of one receiver do not stop the others; nothing is raised.
void BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam);
// Stores `text` in the shared-memory string, broadcasts the message with wParam = the string
// block's size in bytes and lParam 0, and releases the string when every receiver has answered.
void SendMessageString(UINT msg, const std::string& text);

// Makes the message window reachable from the other running workbenches and the sample-set
// editor, and delivers what they send on the program's thread while `owner` lives; the caller
// ends this with EndRemoteMessages before destroying the window. Returns false when the window
// cannot be published (no safe message folder); the window then only takes what this process
// sends.
bool ListenForRemoteMessages(HWND messageWindow, QObject* owner);
// Stops watching the window's socket, then unpublishes the window (closes its socket and removes
// its name). A window that was never published is passed over.
void EndRemoteMessages(HWND messageWindow);

}  // namespace mainwin
