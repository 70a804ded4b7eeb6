#pragma once
// One system window owned by a C++ object. The object's address travels in
// the creation parameters and is kept in GWLP_USERDATA from WM_NCCREATE on;
// every message then goes to handleMessage. A failure thrown by a handler is
// caught here, at the edge, and shown in the application's error box.

#include <windows.h>

#include "widgets/control.h"

namespace widgets::win32 {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND handle() const { return hwnd_; }

  // Registers a window class whose messages reach Window objects.
  static void registerClass(const wchar_t* className, HICON icon);

 protected:
  void create(const wchar_t* className, DWORD exStyle, DWORD style, const Rect& bounds, HWND parent,
              const wchar_t* text);
  // Takes over a window of a system class (an edit control, say); messages
  // the object does not handle go on to the class's own procedure.
  void subclass(HWND hwnd);

  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

  static Window* fromHandle(HWND hwnd);

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT dispatch(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  WNDPROC classProc_ = nullptr;  // set for subclassed system controls
};

// The system window of a realized windowed control; null before the
// control is realized.
inline HWND windowOf(const TWinControl& control) {
  return control.peer() ? static_cast<HWND>(control.peer()->systemHandle()) : nullptr;
}

}  // namespace widgets::win32
