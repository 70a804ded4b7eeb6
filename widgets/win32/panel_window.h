#pragma once
// The system window of a panel: a child window that paints its own
// graphic children.

#include <windows.h>

#include "widgets/panel.h"
#include "widgets/win32/container_window.h"

namespace widgets::win32 {

class PanelWindow : public ContainerWindow<ContainerPeer> {
 public:
  static constexpr wchar_t className[] = L"NinefoldPanel";

  PanelWindow(TPanel& panel, HWND parent, FontCache& fonts);

  // A panel's own children have no hints of their own.
  void updateHint(TControl&) override {}
};

}  // namespace widgets::win32
