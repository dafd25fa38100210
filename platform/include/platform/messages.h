#pragma once
// Window messages inside the process, the pump hook and the millisecond clock.
//
// A message window is a handle with a caption and a procedure. SendMessage calls the procedure
// at once; PostMessage queues the message for pumpOneMessage. Library code that wants the program
// to handle one pending message calls pumpOneMessage: the Qt program installs a hook that
// processes its events there, tests install a counting hook; without a hook one posted message is
// delivered.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"

struct HWND__;
using HWND = HWND__*;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

namespace plat {

constexpr UINT WM_USER = 0x0400;
constexpr unsigned PM_NOREMOVE = 0;
constexpr unsigned PM_REMOVE = 1;

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Creates a hidden message window. The handle stays valid until DestroyMessageWindow; handles
// are never reused. A procedure may send, post, create windows or destroy its own window while
// it runs. Meant for the program's main thread; the bookkeeping itself is locked.
PLATFORM_API HWND CreateMessageWindow(const std::string& caption, WindowProc proc);
// Destroys the window and drops its queued messages. Unknown handles are ignored.
PLATFORM_API void DestroyMessageWindow(HWND hwnd);
PLATFORM_API bool IsWindow(HWND hwnd);
PLATFORM_API bool SetWindowText(HWND hwnd, const std::string& caption);
PLATFORM_API std::string GetWindowText(HWND hwnd);
// The first window of this process with exactly this caption, or null.
PLATFORM_API HWND FindWindow(const std::string& caption);
// Every window of this process, in the order they were made.
PLATFORM_API std::vector<HWND> EnumWindows();
// Every window of this process with exactly this caption, oldest first.
PLATFORM_API std::vector<HWND> FindWindows(const std::string& caption);
// Replaces the window's procedure (subclassing) and returns the one it had; an unknown handle
// changes nothing and gives an empty procedure. A message being delivered finishes with the
// procedure it started with.
PLATFORM_API WindowProc SetWindowProc(HWND hwnd, WindowProc proc);

// Calls the window's procedure and returns its result; 0 for an unknown handle.
PLATFORM_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message; false for an unknown handle.
PLATFORM_API bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The hook returns true when it handled a message. option is PM_REMOVE or PM_NOREMOVE.
// A hook that wants the posted messages of this layer handled too calls deliverPostedMessage
// (never pumpOneMessage, which would call the hook again).
using PumpHook = std::function<bool(unsigned option)>;
// Installs a hook (an empty one restores the default) and returns the previous one.
PLATFORM_API PumpHook setPumpHook(PumpHook hook);
// Lets one pending message be handled; true when there was one. With a hook installed the hook
// decides; otherwise deliverPostedMessage(option).
PLATFORM_API bool pumpOneMessage(unsigned option = PM_REMOVE);
// The default pump: with PM_REMOVE takes the oldest posted message off the queue and calls its
// window's procedure; with PM_NOREMOVE only tells whether one waits. True when one was there.
PLATFORM_API bool deliverPostedMessage(unsigned option = PM_REMOVE);
// True when posted messages wait in the queue.
PLATFORM_API bool hasPendingMessages();

// Milliseconds of a monotonic clock since an arbitrary start (the system's start), wrapping
// around at 2^32: measure intervals as unsigned differences, (later - earlier).
PLATFORM_API uint32_t timeGetTime();
using ClockSource = std::function<uint32_t()>;
// Replaces the clock (tests use a fake one); an empty source restores the real clock.
PLATFORM_API ClockSource setClockSource(ClockSource source);

}  // namespace plat
