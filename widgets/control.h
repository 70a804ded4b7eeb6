#pragma once
// The controls' common base. A control has a name, bounds in its parent's
// client area, a hint and mouse events. Graphic controls have no window of
// their own and are painted by their parent; windowed controls (TWinControl)
// have one and may hold other controls.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/canvas.h"
#include "widgets/platform.h"
#include "widgets/types.h"

namespace widgets {

class TForm;
class TWinControl;

class TControl : public TObject {
 public:
  explicit TControl(std::string name) : name_(std::move(name)) {}
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& name() const { return name_; }

  const Rect& boundsRect() const { return bounds_; }
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width(); }
  int height() const { return bounds_.height(); }
  void setLeft(int left) { setBounds(bounds_.offset(left - bounds_.left, 0)); }
  void setTop(int top) { setBounds(bounds_.offset(0, top - bounds_.top)); }
  void setWidth(int width) {
    setBounds({bounds_.left, bounds_.top, bounds_.left + width, bounds_.bottom});
  }
  void setBounds(const Rect& bounds);

  // Hints are UTF-8 and shown through the system's wide-character calls, so
  // they read right whatever the system's code page.
  const std::string& hint() const { return hint_; }
  void setHint(std::string hint) { hint_ = std::move(hint); }

  TWinControl* parent() const { return parent_; }
  TForm* form();

  virtual bool isWindowed() const { return false; }

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  void mouseDown(TMouseButton button, TShiftState shift, Point local);
  void mouseUp(TMouseButton button, TShiftState shift, Point local);

  // Creates the system side of the control (nothing for graphic controls).
  virtual void realize(Platform&) {}

 protected:
  virtual void boundsChanged(const Rect& oldBounds);

 private:
  friend class TWinControl;
  std::string name_;
  Rect bounds_;
  std::string hint_;
  TWinControl* parent_ = nullptr;
};

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  // Paints in the parent's client coordinates.
  virtual void paint(Canvas& canvas) const = 0;
  // Whether painting leaves nothing of what lies below seen in the area.
  virtual bool hidesBelow(const Rect&) const { return false; }

 protected:
  void invalidate() const;
  void boundsChanged(const Rect& oldBounds) override;
};

class TWinControl : public TControl {
 public:
  using TControl::TControl;

  bool isWindowed() const override { return true; }

  // Takes ownership of a child; children are kept in creation order, which
  // is also their stacking order (later ones above earlier ones).
  template <class Control>
  Control& insertControl(std::unique_ptr<Control> control) {
    Control& added = *control;
    adopt(std::move(control));
    return added;
  }
  const std::vector<std::unique_ptr<TControl>>& controls() const { return controls_; }

  TColor colour() const { return colour_; }
  virtual void setColour(TColor colour) { colour_ = colour; }

  // Keyboard focus and order. Controls with a tab stop take part in Tab.
  int tabOrder = -1;
  bool tabStop = false;
  void setFocus();

  TKeyEvent OnKeyDown;
  // A key pressed while this control has the focus. Returns true when the
  // layer itself used the key (Tab), so the system must not see it.
  bool keyDown(unsigned short key, TShiftState shift);

  // For containers: painting and mouse delivery of the graphic children.
  void paintGraphics(Canvas& canvas, const Rect& dirty) const;
  void invalidateRect(const Rect& area);
  TControl& controlAt(Point client);
  void mouseButtonDown(TMouseButton button, TShiftState shift, Point client);
  void mouseButtonUp(TMouseButton button, TShiftState shift, Point client);
  void mouseCaptureLost();
  void childHintMoved(TControl& child);

  WindowPeer* peer() const { return peer_.get(); }

 protected:
  void boundsChanged(const Rect& oldBounds) override;
  void realizeChildren(Platform& platform);
  virtual ContainerPeer* containerPeer() const { return nullptr; }

  std::unique_ptr<WindowPeer> peer_;

 private:
  void adopt(std::unique_ptr<TControl> control);
  std::optional<std::size_t> childHidingBelow(const Rect& area) const;
  void deliver(TControl& target, bool down, TMouseButton button, TShiftState shift, Point client);

  std::vector<std::unique_ptr<TControl>> controls_;
  TColor colour_ = clBtnFace;
  // The control holding the mouse from a left press until its release.
  TControl* mouseHolder_ = nullptr;
};

}  // namespace widgets
