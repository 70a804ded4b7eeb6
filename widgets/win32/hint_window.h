#pragma once
// The one tooltip window of a form: one tool per control with a hint, a
// rectangle of the form for windowless controls, the control's own window
// for windowed ones. The windows hand their mouse messages over themselves
// (relay): letting the tooltip subclass the form would add a property
// lookup, a round trip to the window server under Wine, to every message
// the form gets, timer ticks included.

#include <windows.h>

#include <map>
#include <string>

#include "widgets/control.h"

namespace widgets::win32 {

class HintWindow {
 public:
  explicit HintWindow(HWND owner);
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;
  ~HintWindow();

  // Adds the tool of `control` on its first call, moves it on later ones.
  void update(TControl& control, HWND controlWindow);

  // Shows the tooltip the mouse message of `window` calls for.
  void relay(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static bool isRelayed(UINT message);

 private:
  HWND owner_;
  HWND tooltip_;
  std::map<const TControl*, UINT_PTR> toolIds_;
  std::map<const TControl*, std::wstring> texts_;
};

}  // namespace widgets::win32
