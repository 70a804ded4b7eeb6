/*
 * Owns a tooltip window, registers a tool in it for each control passed to update, and drives it
 * by forwarding mouse messages through relay. The first update of a control stores its tool id and
 * text under the control's address; later updates use the stored id to move the rectangle.
 */
#include "widgets/win32/hint_window.h"

#include <commctrl.h>

#include "widgets/win32/text_codec.h"
#include "widgets/win32/window.h"

namespace widgets::win32 {
namespace {

// Hints show after the pointer rests half a second and go after two and a half.
constexpr int showDelayMs = 500;
constexpr int hideDelayMs = 2500;

}  // namespace

HintWindow::HintWindow(HWND owner) : owner_(owner) {
  // TTS_ALWAYSTIP: hints show even while the window is not the active one.
  tooltip_ = createSystemWindow({.className = TOOLTIPS_CLASSW,
                                 .exStyle = WS_EX_TOPMOST,
                                 .style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 .bounds = std::nullopt,  // it places itself
                                 .parent = owner,
                                 .text = nullptr});
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, showDelayMs);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, hideDelayMs);
  // Once a hint has shown, moving to the next tool waits only 500 / 5 = 100 ms.
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, showDelayMs / 5);
}

HintWindow::~HintWindow() {
  if (tooltip_) DestroyWindow(tooltip_);
}

void HintWindow::update(TControl& control, HWND controlWindow) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every comctl32 version
  tool.hwnd = owner_;
  if (controlWindow) {
    // With TTF_IDISHWND the id is itself a window handle and the whole window is the tool, so no
    // rectangle is needed.
    tool.uFlags = TTF_IDISHWND;
    tool.uId = reinterpret_cast<UINT_PTR>(controlWindow);
  } else {
    tool.uFlags = 0;
    const Rect& bounds = control.boundsRect();
    tool.rect = {bounds.left, bounds.top, bounds.right, bounds.bottom};
  }

  const auto known = toolIds_.find(&control);
  if (known != toolIds_.end()) {
    // The tool of a windowed control follows its window, so only a rectangle inside the form has
    // to be sent again.
    if (!controlWindow) {
      tool.uId = known->second;
      SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return;
  }
  // Rectangle tools are numbered from 1 by the controls known so far, windowed ones included:
  // after two controls the next gets 3. Entries are never removed, so a number does not come up
  // twice.
  if (!controlWindow) tool.uId = toolIds_.size() + 1;
  std::wstring& text = texts_[&control] = widenUtf8(control.hint());
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  toolIds_.emplace(&control, tool.uId);
}

bool HintWindow::isRelayed(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return true;
    default: return false;
  }
}

void HintWindow::relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG relayed{};
  relayed.hwnd = window;
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  relayed.time = static_cast<DWORD>(GetMessageTime());
  const DWORD position = GetMessagePos();
  // The coordinates are signed: on a monitor left of the primary one, 0xFFF6 must become -10 and
  // not 65526.
  relayed.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace widgets::win32
