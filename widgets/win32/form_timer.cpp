#include "widgets/win32/form_timer.h"

namespace widgets::win32 {

bool FormTimer::start(unsigned intervalMs) {
  stop();
  const UINT_PTR id = owner_.addTimer(timer_, intervalMs);
  if (!SetTimer(owner_.handle(), id, intervalMs, nullptr)) {
    owner_.removeTimer(id);
    return false;
  }
  id_ = id;
  return true;
}

void FormTimer::stop() {
  if (!id_) return;
  KillTimer(owner_.handle(), id_);
  owner_.removeTimer(id_);
  id_ = 0;
}

}  // namespace widgets::win32
