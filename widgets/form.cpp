/*
 * Ties a form's controls and timers together: it finds them by name, moves the keyboard focus
 * between them and gives them their system side in realize. Lookup and tab order both walk the
 * tree of controls afresh on each call, so controls added later are seen without any list to
 * update.
 */
#include "widgets/form.h"

#include <algorithm>
#include <functional>

namespace widgets {

TForm::TForm(TApplication& application, std::string name, std::string className)
    : TWinControl(std::move(name)), application_(application), className_(std::move(className)) {}

TTimer& TForm::insertTimer(std::unique_ptr<TTimer> timer) {
  timers_.push_back(std::move(timer));
  // The reference outlives later insertions: the vector may move its pointers, but the timers
  // themselves stay where they are.
  return *timers_.back();
}

TObject* TForm::findObject(std::string_view name) {
  for (auto& timer : timers_) {
    if (timer->name() == name) return timer.get();
  }
  // Searches depth first, in creation order, and the first match wins. Timers were tried before,
  // so a timer hides a control of the same name.
  std::function<TControl*(TWinControl&)> search = [&](TWinControl& container) -> TControl* {
    for (auto& child : container.controls()) {
      if (child->name() == name) return child.get();
      if (auto* inner = dynamic_cast<TWinControl*>(child.get())) {
        if (TControl* found = search(*inner)) return found;
      }
    }
    return nullptr;
  };
  return search(*this);
}

// Coming back to the window later brings the focus back through the
// window's own focus, which passes it on to the active control.
void TForm::activated() {
  if (everActivated_) return;
  everActivated_ = true;
  if (OnActivate) OnActivate(*this);
}

void TForm::focusChanged(TWinControl* control) { activeControl_ = control; }

void TForm::collectTabStops(const TWinControl& container, std::vector<TWinControl*>& stops) const {
  std::vector<TWinControl*> children;
  for (auto& child : container.controls()) {
    if (auto* windowed = dynamic_cast<TWinControl*>(child.get())) children.push_back(windowed);
  }
  // Stable, so that children with equal tabOrder keep their creation order. Each container sorts
  // only its own children; a nested container's stops follow directly after it.
  std::stable_sort(children.begin(), children.end(),
                   [](TWinControl* a, TWinControl* b) { return a->tabOrder < b->tabOrder; });
  for (TWinControl* child : children) {
    if (child->tabStop) stops.push_back(child);
    collectTabStops(*child, stops);
  }
}

void TForm::selectNext(TWinControl* current, bool forward) {
  std::vector<TWinControl*> stops;
  collectTabStops(*this, stops);
  if (stops.empty()) return;
  const auto found = std::find(stops.begin(), stops.end(), current);
  const int count = static_cast<int>(stops.size());
  // A control that is not among the stops, or null, starts just outside the list: forward gives -1
  // + 1 = 0, the first stop; backward with 3 stops gives (0 + 2) % 3 = 2, the last.
  int index = found == stops.end() ? (forward ? -1 : 0) : static_cast<int>(found - stops.begin());
  index = (index + (forward ? 1 : count - 1)) % count;
  stops[index]->setFocus();
}

void TForm::realize(Platform& platform) {
  peer_ = platform.createFormPeer(*this);
  realizeChildren(platform);
  for (auto& timer : timers_) timer->realize(platform, *this);
}

void TForm::show() {
  if (peer_) static_cast<FormPeer*>(peer_.get())->show();
}

}  // namespace widgets
