#pragma once
// The system window of a form: frameless, at the form's bounds wherever the
// window manager lets it and following it where it insists
// (widgets/fixed_place.h), with the taskbar entry, the hints of its
// controls and the ticks of its timers.

#include <windows.h>

#include <map>
#include <memory>

#include "widgets/fixed_place.h"
#include "widgets/form.h"
#include "widgets/win32/container_window.h"
#include "widgets/win32/hint_window.h"
#include "widgets/win32/outside_cover.h"
#include "widgets/win32/timer_ids.h"

namespace widgets::win32 {

class FormWindow : public ContainerWindow<FormPeer> {
 public:
  FormWindow(TForm& form, FontCache& fonts);

  // The window of a realized form.
  static FormWindow& of(const TForm& form);

  void show() override;
  void updateHint(TControl& control) override;

  // Mouse messages of the form and of its windowed controls go to the hints.
  void relayToHints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    hints_->relay(window, message, wParam, lParam);
  }

  // Timers tick through this window's WM_TIMER; those that tick at least
  // as often as the window paints carry its paints.
  UINT_PTR addTimer(TTimer& timer, unsigned intervalMs);
  void removeTimer(UINT_PTR id);

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void setIcons();
  void keepToBounds(WINDOWPOS& change);
  void restatePlace();
  void scheduleQuietRestatement();
  void quietRestatementDue();
  static bool dragKeysHeld();
  void coverOutside();

  TForm& form_;
  FixedPlace place_;
  std::unique_ptr<HintWindow> hints_;
  std::unique_ptr<OutsideCover> outside_;
  struct FormTimerEntry {
    TTimer* timer;
    bool carriesPaints;
  };
  std::map<UINT_PTR, FormTimerEntry> timers_;
  UINT_PTR nextTimerId_ = formTimersFrom;
  bool restatementPosted_ = false;  // a restatement due at once waits in the queue
};

}  // namespace widgets::win32
