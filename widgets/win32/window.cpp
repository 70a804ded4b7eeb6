/*
 * Binds a C++ object to a system window and routes the window's messages to its handleMessage.
 * create hands the object over during window creation, while createSubclassed attaches it to a
 * finished window and keeps the previous procedure. Both store the object in GWLP_USERDATA, where
 * windowProc finds it. Messages left to defaultHandling go to the kept procedure, or to
 * DefWindowProcW if there is none.
 */
#include "widgets/win32/window.h"

#include <exception>

#include "widgets/application.h"
#include "widgets/creation_place.h"

namespace widgets::win32 {

Window::~Window() {
  if (!hwnd_) return;
  // DestroyWindow sends messages before it returns, and the derived part of the object is already
  // gone. With the pointer cleared, windowProc no longer calls into it.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  // A system control must get its own procedure back first, so that it sees WM_NCDESTROY and can
  // release its internal state.
  if (classProc_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
  DestroyWindow(hwnd_);
}

void Window::registerClass(const wchar_t* className, HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // No CS_DBLCLKS: a double-click arrives as a second press and release.
  // A DC of its own, made once: the back buffer is shown 25 times a second,
  // and under Wine every common DC handed out is set up anew (its font
  // realised, the X resources read again).
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

HWND createSystemWindow(const WindowSpec& spec, void* creationParameter) {
  const CreationPlace place = creationPlace(spec.bounds, CW_USEDEFAULT);
  HWND created = CreateWindowExW(spec.exStyle, spec.className, spec.text, spec.style, place.x,
                                 place.y, place.width, place.height, spec.parent, nullptr,
                                 GetModuleHandleW(nullptr), creationParameter);
  if (!created) throw std::runtime_error("The system could not create a window");
  return created;
}

// Messages arrive before this returns. When a constructor calls it, the members its handlers use
// must already be initialised.
void Window::create(const WindowSpec& spec) { hwnd_ = createSystemWindow(spec, this); }

void Window::createSubclassed(const WindowSpec& spec) {
  HWND hwnd = createSystemWindow(spec);
  hwnd_ = hwnd;
  // The object is stored before the procedure is swapped, so the first message windowProc receives
  // already finds it. Messages sent during creation went to the class's own procedure.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  classProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc)));
}

Window* Window::fromHandle(HWND hwnd) {
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return defaultHandling(message, wParam, lParam);
}

LRESULT Window::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  // The value saved from SetWindowLongPtrW may be a special handle and not a plain address, so it
  // must go through CallWindowProcW.
  if (classProc_) return CallWindowProcW(classProc_, hwnd_, message, wParam, lParam);
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here because handlers use handle() while CreateWindowExW is still running.
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  Window* window = fromHandle(hwnd);
  // Covers messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and those sent after
  // the destructor cleared the pointer.
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return dispatch(window, message, wParam, lParam);
}

LRESULT Window::dispatch(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return window->handleMessage(message, wParam, lParam);
  } catch (const std::exception& failure) {
    if (Application) Application->handleException(failure);
  } catch (...) {
    if (Application) Application->handleException(std::runtime_error("Unknown failure"));
  }
  // A handler that threw answers 0. For WM_NCCREATE that refuses the window, and
  // createSystemWindow then throws in turn.
  return 0;
}

}  // namespace widgets::win32
