#pragma once
// A timer of a form: a system timer of the form's window, whose ticks the
// window hands to the timer.

#include <windows.h>

#include "widgets/platform.h"
#include "widgets/timer.h"
#include "widgets/win32/form_window.h"

namespace widgets::win32 {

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
