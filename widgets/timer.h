#pragma once
// A timer whose ticks arrive through the message loop, at most one pending
// at a time, as the system's timer delivers them.

#include <memory>
#include <string>

#include "widgets/platform.h"
#include "widgets/types.h"

namespace widgets {

class TForm;

class TTimer : public TObject {
 public:
  TTimer(std::string name, unsigned intervalMs) : name_(std::move(name)), interval_(intervalMs) {}

  const std::string& name() const { return name_; }
  unsigned interval() const { return interval_; }

  bool enabled() const { return enabled_; }
  // Enabling a running timer changes nothing: its rhythm goes on. When the
  // system has no timer to give, the timer still counts as enabled and
  // OutOfResourcesError("Not enough timers available") is thrown.
  void setEnabled(bool enabled);

  TNotifyEvent OnTimer;
  // One tick, as the system delivers it (tests call it directly).
  void tick();

  void realize(Platform& platform, TForm& owner);

 private:
  void startPeer();

  std::string name_;
  unsigned interval_;
  bool enabled_ = false;
  std::unique_ptr<TimerPeer> peer_;
};

}  // namespace widgets
