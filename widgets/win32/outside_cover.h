#pragma once
// What a form's window shows beyond the form when a window manager makes
// the window larger than the form (a tiling manager, one that gives every
// window the whole screen): the form's colour, so that neither the controls
// parked beyond the form's edges nor stale screen contents show there. A
// child window above the form's others, shaped to the area outside the form.

#include <windows.h>

#include "widgets/canvas.h"
#include "widgets/types.h"
#include "widgets/win32/gdi_resources.h"
#include "widgets/win32/window.h"

namespace widgets::win32 {

class OutsideCover : public Window {
 public:
  static constexpr wchar_t className[] = L"NinefoldOutside";

  OutsideCover(HWND formWindow, TColor colour);

  // Covers what of the window's client area lies outside the form's
  // `formSize` (from the top-left corner); hidden when nothing does.
  void cover(const Rect& client, Point formSize);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paint();

  TColor colour_;
  Brush brush_;
};

}  // namespace widgets::win32
