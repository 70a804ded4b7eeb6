/*
 * Creates the window-backed peers of forms, panels, edits and timers, runs the message loop and
 * shows error boxes. The constructor registers the panel and cover classes, so it must run before
 * such windows are made. Creation goes from the outside in: a panel or edit needs its container's
 * window, a timer its form's.
 */
#include "widgets/win32/win32_platform.h"

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include "widgets/application.h"
#include "widgets/win32/edit_window.h"
#include "widgets/win32/form_timer.h"
#include "widgets/win32/form_window.h"
#include "widgets/win32/outside_cover.h"
#include "widgets/win32/panel_window.h"
#include "widgets/win32/text_codec.h"

namespace widgets::win32 {
namespace {

// A child window needs its parent's handle at creation, so a missing container and one that has no
// window yet both end in the same exception.
HWND containerHandle(const TWinControl* container) {
  HWND window = container ? windowOf(*container) : nullptr;
  if (!window) throw std::logic_error("a control was realized before its container");
  return window;
}

}  // namespace

Win32Platform::Win32Platform() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  Window::registerClass(PanelWindow::className, nullptr);
  Window::registerClass(OutsideCover::className, nullptr);
}

std::unique_ptr<FormPeer> Win32Platform::createFormPeer(TForm& form) {
  return std::make_unique<FormWindow>(form, fonts_);
}

std::unique_ptr<ContainerPeer> Win32Platform::createPanelPeer(TPanel& panel) {
  return std::make_unique<PanelWindow>(panel, containerHandle(panel.parent()), fonts_);
}

std::unique_ptr<EditPeer> Win32Platform::createEditPeer(TCustomEdit& edit) {
  return std::make_unique<EditWindow>(edit, containerHandle(edit.parent()), fonts_);
}

std::unique_ptr<TimerPeer> Win32Platform::createTimerPeer(TTimer& timer, TForm& owner) {
  return std::make_unique<FormTimer>(timer, FormWindow::of(owner));
}

void Win32Platform::runMessageLoop() {
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with 0 ends the loop in both
  // cases.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Produces the WM_CHAR messages from key presses, without which edit controls would receive no
    // typed text.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The box belongs to the main window, which it disables while it is open.
void Win32Platform::showErrorBox(const std::string& caption, const std::string& text) {
  const TForm* mainForm = Application ? Application->mainForm() : nullptr;
  HWND owner = mainForm ? windowOf(*mainForm) : nullptr;
  // The text holds ANSI code page bytes but the caption is UTF-8, so each has its own conversion.
  MessageBoxW(owner, widenAnsi(text).c_str(), widenUtf8(caption).c_str(), MB_OK | MB_ICONSTOP);
}

void showStartupErrorBox(const std::string& caption, const std::string& text) {
  // Without an owner to disable, MB_TASKMODAL blocks the calling thread's other top-level windows
  // instead.
  MessageBoxW(nullptr, widenAnsi(text).c_str(), widenUtf8(caption).c_str(),
              MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

}  // namespace widgets::win32
