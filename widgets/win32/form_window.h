#pragma once
// The system window of a form: frameless, with the taskbar entry, the
// hints of its controls and the ticks of its timers.

#include <windows.h>

#include <map>
#include <memory>

#include "widgets/form.h"
#include "widgets/win32/container_window.h"
#include "widgets/win32/hint_window.h"

namespace widgets::win32 {

class FormWindow : public ContainerWindow, public FormPeer {
 public:
  static constexpr wchar_t className[] = L"NinefoldForm";

  FormWindow(TForm& form, FontCache& fonts);

  void show() override;
  void boundsChanged() override { moveToBounds(form_.boundsRect()); }
  void invalidate(const Rect& area) override { invalidateArea(area); }
  void setFocus() override { SetFocus(handle()); }
  void updateHint(TControl& control) override;
  void captureMouse() override { holdMouse(); }
  void releaseMouse() override { letMouseGo(); }

  // Mouse messages of the form and of its windowed controls go to the hints.
  void relayToHints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    hints_->relay(window, message, wParam, lParam);
  }

  // Timers tick through this window's WM_TIMER.
  UINT_PTR addTimer(TTimer& timer);
  void removeTimer(UINT_PTR id);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void setIcons();

  TForm& form_;
  std::unique_ptr<HintWindow> hints_;
  std::map<UINT_PTR, TTimer*> timers_;
  UINT_PTR nextTimerId_ = 1;
};

}  // namespace widgets::win32
