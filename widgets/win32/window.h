#pragma once
// One system window owned by a C++ object. The object's address travels in
// the creation parameters and is kept in GWLP_USERDATA from WM_NCCREATE on;
// every message then goes to handleMessage. A failure thrown by a handler is
// caught here, at the edge, and shown in the application's error box.

#include <windows.h>

#include <optional>

#include "widgets/control.h"

namespace widgets::win32 {

// What a system window is made with. Every field but the class has a
// default; a window without bounds gets the system's default place and size.
struct WindowSpec {
  const wchar_t* className = nullptr;
  DWORD exStyle = 0;
  DWORD style = 0;
  std::optional<Rect> bounds;
  HWND parent = nullptr;
  const wchar_t* text = L"";
};

// Makes a window of a system class that no object of ours takes over (the
// tooltip, say). Every window is made here, so every failed creation raises
// the same failure.
HWND createSystemWindow(const WindowSpec& spec, void* creationParameter = nullptr);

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
  // A window of our class (registerClass): its messages reach the object
  // from WM_NCCREATE on.
  void create(const WindowSpec& spec);
  // A window of a system class (an edit control, say), taken over: messages
  // the object does not handle go on to the class's own procedure.
  void createSubclassed(const WindowSpec& spec);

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
