#pragma once
// The window of a form or panel: it paints the graphic children through a
// back buffer, only over the part that needs it, and hands mouse presses
// and releases to them. `Peer` is the interface the window serves the
// control through (FormPeer or ContainerPeer).

#include <windows.h>

#include <memory>

#include "widgets/control.h"
#include "widgets/damage_pacing.h"
#include "widgets/win32/dib_canvas.h"
#include "widgets/win32/gdi_resources.h"
#include "widgets/win32/window.h"

namespace widgets::win32 {

template <class Peer>
class ContainerWindow : public Window, public Peer {
 public:
  ContainerWindow(TWinControl& control, FontCache& fonts) : control_(control), fonts_(fonts) {}

  void boundsChanged() override;
  void setFocus() override { SetFocus(handle()); }
  void* systemHandle() const override { return handle(); }
  // Marks part of the window for repainting (widgets/damage_pacing.h).
  void invalidate(const Rect& area) override;
  void captureMouse() override { SetCapture(handle()); }
  void releaseMouse() override {
    if (GetCapture() == handle()) ReleaseCapture();
  }

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // A timer of the window's control that may carry the paints
  // (widgets/damage_pacing.h) started, stopped or ticked.
  void carrierStarted() { pacing_.carrierStarted(); }
  void carrierStopped();
  void carrierTicked();

 private:
  void paint();
  void paintArea(HDC dc, const Rect& area);
  void mouseButton(UINT message, WPARAM wParam, LPARAM lParam);
  void startDamageTimer();
  void damageTimerFired();
  void releaseDamage();

  TWinControl& control_;
  FontCache& fonts_;
  std::unique_ptr<DibCanvas> backBuffer_;
  HDC ownDc_ = nullptr;

  Rect damage_;  // gathered since the last paint
  DamagePacing pacing_;
};

extern template class ContainerWindow<FormPeer>;
extern template class ContainerWindow<ContainerPeer>;

}  // namespace widgets::win32
