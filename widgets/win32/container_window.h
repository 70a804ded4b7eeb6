#pragma once
// The window of a form or panel: it paints the graphic children through a
// back buffer, only over the part that needs it, and hands mouse presses
// and releases to them.

#include <windows.h>

#include <memory>

#include "widgets/control.h"
#include "widgets/win32/dib_canvas.h"
#include "widgets/win32/gdi_resources.h"
#include "widgets/win32/window.h"

namespace widgets::win32 {

class ContainerWindow : public Window {
 public:
  ContainerWindow(TWinControl& control, FontCache& fonts) : control_(control), fonts_(fonts) {}

  void moveToBounds(const Rect& bounds);
  void invalidateArea(const Rect& area);
  void holdMouse() { SetCapture(handle()); }
  void letMouseGo() {
    if (GetCapture() == handle()) ReleaseCapture();
  }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paint();
  void mouseButton(UINT message, WPARAM wParam, LPARAM lParam);

  TWinControl& control_;
  FontCache& fonts_;
  std::unique_ptr<DibCanvas> backBuffer_;
};

}  // namespace widgets::win32
