#pragma once
// A plain container window without bevel, painting its graphic children.

#include "widgets/control.h"

namespace widgets {

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;

  void realize(Platform& platform) override {
    peer_ = platform.createPanelPeer(*this);
    realizeChildren(platform);
  }

 protected:
  ContainerPeer* containerPeer() const override { return static_cast<ContainerPeer*>(peer_.get()); }
};

}  // namespace widgets
