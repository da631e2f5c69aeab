/*
 * Runs Win32 message loops in which Window::preTranslate sees each message before translation and
 * dispatch. One loop runs the whole program until WM_QUIT, and another runs only while a given
 * window is open. The pump and delay helpers dispatch what is waiting without taking WM_QUIT off
 * the queue, so the outer loop still ends.
 */
#include "shared/ui/window.h"

namespace melvisk::ui {
namespace {

// Dispatches until the queue is empty or the next message is WM_QUIT, which stays queued.
void dispatchWaiting() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (Window::preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

int runMessageLoop() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return -1;
    if (Window::preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void runMessageLoop(const Window& window) {
  MSG msg;
  while (window.isOpen()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // GetMessageW has already removed WM_QUIT, so it is posted again with the same exit code for
      // any enclosing loop to end on.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (got == -1) return;
    if (Window::preTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int runProgramWindow(Window& window) {
  if (!window.create()) {
    showMessage(window.lastError(), "信息：", MessageIcon::Error);
    return 0;
  }
  window.show();
  runMessageLoop(window);
  return 0;
}

void pumpPendingMessages() { dispatchWaiting(); }

void delayWithMessages(int ms) {
  dispatchWaiting();
  HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  LARGE_INTEGER due;
  // For example, 250 ms gives -2,500,000.
  due.QuadPart = static_cast<LONGLONG>(ms) * -10000;  // negative: relative, in 100 ns units
  if (!timer || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    // No timer: still keep the promise of returning after the delay, dispatching meanwhile.
    if (timer) CloseHandle(timer);
    // A negative delay clamps to zero, so the loop is skipped.
    ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms < 0 ? 0 : ms);
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
      dispatchWaiting();
    }
    return;
  }
  for (;;) {
    DWORD woke = MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, 0xFF);
    // Only the timer's signal or a failed wait ends the delay; any other wake means input, which
    // is dispatched before waiting again.
    if (woke == WAIT_OBJECT_0) break;
    if (woke == WAIT_FAILED) break;
    dispatchWaiting();
  }
  CancelWaitableTimer(timer);
  dispatchWaiting();
  CloseHandle(timer);
}

}  // namespace melvisk::ui
