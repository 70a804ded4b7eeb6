#pragma once
// The system windows of a form and of a panel, and the timers of a form.

#include <windows.h>

#include <map>
#include <memory>

#include "widgets/form.h"
#include "widgets/panel.h"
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

class PanelWindow : public ContainerWindow, public ContainerPeer {
 public:
  static constexpr wchar_t className[] = L"NinefoldPanel";

  PanelWindow(TPanel& panel, HWND parent, FontCache& fonts);

  void boundsChanged() override { moveToBounds(panel_.boundsRect()); }
  void invalidate(const Rect& area) override { invalidateArea(area); }
  void setFocus() override { SetFocus(handle()); }
  // A panel's own children have no hints of their own.
  void updateHint(TControl&) override {}
  void captureMouse() override { holdMouse(); }
  void releaseMouse() override { letMouseGo(); }

 private:
  TPanel& panel_;
};

class FormTimer : public TimerPeer {
 public:
  FormTimer(TTimer& timer, FormWindow& owner) : timer_(timer), owner_(owner) {}
  ~FormTimer() override { stop(); }

  bool start(unsigned intervalMs) override;
  void stop() override;

 private:
  TTimer& timer_;
  FormWindow& owner_;
  UINT_PTR id_ = 0;
};

}  // namespace widgets::win32
