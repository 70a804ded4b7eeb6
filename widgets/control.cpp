#include "widgets/control.h"

#include "widgets/form.h"

namespace widgets {

void TControl::setBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  const Rect old = bounds_;
  bounds_ = bounds;
  boundsChanged(old);
}

TForm* TControl::form() {
  TControl* control = this;
  while (control->parent_) control = control->parent_;
  return dynamic_cast<TForm*>(control);
}

void TControl::mouseDown(TMouseButton button, TShiftState shift, Point local) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, local.x, local.y);
}

void TControl::mouseUp(TMouseButton button, TShiftState shift, Point local) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, local.x, local.y);
}

void TControl::boundsChanged(const Rect&) {
  if (parent_ && !hint_.empty()) parent_->childHintMoved(*this);
}

void TGraphicControl::invalidate() const {
  if (parent()) parent()->invalidateRect(boundsRect());
}

void TGraphicControl::boundsChanged(const Rect& oldBounds) {
  TControl::boundsChanged(oldBounds);
  if (!parent()) return;
  parent()->invalidateRect(oldBounds);
  parent()->invalidateRect(boundsRect());
}

void TWinControl::adopt(std::unique_ptr<TControl> control) {
  control->parent_ = this;
  controls_.push_back(std::move(control));
}

void TWinControl::boundsChanged(const Rect& oldBounds) {
  TControl::boundsChanged(oldBounds);
  if (peer_) peer_->boundsChanged();
}

void TWinControl::realizeChildren(Platform& platform) {
  for (auto& child : controls_) {
    child->realize(platform);
    if (!child->hint().empty() && containerPeer()) containerPeer()->updateHint(*child);
  }
}

void TWinControl::setFocus() {
  if (peer_) {
    peer_->setFocus();  // the system reports the change back through focusChanged
  } else if (TForm* owner = form()) {
    owner->focusChanged(this);
  }
}

bool TWinControl::keyDown(unsigned short key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
  if (key != vkTab || (shift & (ssCtrl | ssAlt))) return false;
  if (TForm* owner = form()) owner->selectNext(this, (shift & ssShift) == 0);
  return true;
}

// Painted from the bottom up, beginning at the topmost child that hides all
// below it in the dirty area (the form's background picture, under the
// search's labels 25 times a second): what it hides is not painted at all.
void TWinControl::paintGraphics(Canvas& canvas, const Rect& dirty) const {
  canvas.setClip(dirty);
  const std::optional<std::size_t> hiding = childHidingBelow(dirty);
  if (!hiding) canvas.fillRect(dirty, colour_);
  for (std::size_t k = hiding.value_or(0); k < controls_.size(); ++k) {
    const auto* graphic = dynamic_cast<const TGraphicControl*>(controls_[k].get());
    if (graphic && !graphic->boundsRect().intersect(dirty).empty()) graphic->paint(canvas);
  }
}

std::optional<std::size_t> TWinControl::childHidingBelow(const Rect& area) const {
  for (std::size_t k = controls_.size(); k-- > 0;) {
    const auto* graphic = dynamic_cast<const TGraphicControl*>(controls_[k].get());
    if (graphic && graphic->hidesBelow(area)) return k;
  }
  return std::nullopt;
}

void TWinControl::invalidateRect(const Rect& area) {
  if (containerPeer()) containerPeer()->invalidate(area);
}

// The topmost graphic child under the point, or this control itself.
// Windowed children receive the mouse through their own windows.
TControl& TWinControl::controlAt(Point client) {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl& child = **it;
    if (!child.isWindowed() && child.boundsRect().contains(client)) return child;
  }
  return *this;
}

// A left press makes the control under the pointer hold the mouse until the
// left release: every press and release meanwhile goes to it, wherever the
// pointer is. Other buttons take no hold.
void TWinControl::mouseButtonDown(TMouseButton button, TShiftState shift, Point client) {
  TControl* target = mouseHolder_;
  if (!target) {
    target = &controlAt(client);
    if (button == TMouseButton::mbLeft) {
      mouseHolder_ = target;
      if (containerPeer()) containerPeer()->captureMouse();
    }
  }
  deliver(*target, true, button, shift, client);
}

void TWinControl::mouseButtonUp(TMouseButton button, TShiftState shift, Point client) {
  TControl* target = mouseHolder_ ? mouseHolder_ : &controlAt(client);
  if (button == TMouseButton::mbLeft && mouseHolder_) {
    // Let go before the handler runs: it may open a box that takes the mouse.
    mouseHolder_ = nullptr;
    if (containerPeer()) containerPeer()->releaseMouse();
  }
  deliver(*target, false, button, shift, client);
}

// The system took the mouse away while the left button was held (an error
// box opened, say): the holder gets its release now, and acts on it.
void TWinControl::mouseCaptureLost() {
  TControl* holder = mouseHolder_;
  if (!holder) return;
  mouseHolder_ = nullptr;
  holder->mouseUp(TMouseButton::mbLeft, 0, {-1, -1});
}

void TWinControl::deliver(TControl& target, bool down, TMouseButton button, TShiftState shift,
                          Point client) {
  Point local = client;
  if (&target != this) local = {client.x - target.left(), client.y - target.top()};
  if (down) {
    target.mouseDown(button, shift, local);
  } else {
    target.mouseUp(button, shift, local);
  }
}

void TWinControl::childHintMoved(TControl& child) {
  if (containerPeer()) containerPeer()->updateHint(child);
}

}  // namespace widgets
