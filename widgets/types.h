#pragma once
// Small value types shared by the widget layer.

#include <algorithm>
#include <cstdint>
#include <functional>

namespace widgets {

// A colour in the Windows encoding: red in the low byte, then green, blue.
// Values with the top bit set name a system colour (index in the low byte),
// resolved when painting.
using TColor = std::uint32_t;

constexpr TColor rgbColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr std::uint8_t redOf(TColor c) { return c & 0xFF; }
constexpr std::uint8_t greenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t blueOf(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor systemColourFlag = 0x80000000u;
constexpr bool isSystemColour(TColor c) { return (c & systemColourFlag) != 0; }
constexpr int systemColourIndex(TColor c) { return static_cast<int>(c & 0xFF); }

// The system colours the program uses (indices as Windows numbers them).
constexpr TColor clWindow = systemColourFlag | 5;
constexpr TColor clWindowText = systemColourFlag | 8;
constexpr TColor clBtnFace = systemColourFlag | 15;
constexpr TColor clBlack = rgbColour(0, 0, 0);

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point, Point) = default;
};

// Half-open rectangle: contains left <= x < right, top <= y < bottom.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Rect fromBounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect intersect(const Rect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect unite(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and mouse buttons held, as a set of flags.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;

// Virtual key codes the layer and the program act on.
constexpr unsigned short vkTab = 9;
constexpr unsigned short vkReturn = 13;
constexpr unsigned short vkEscape = 27;

class TControl;
class TObject;

using TMouseEvent =
    std::function<void(TObject& sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject& sender, unsigned short& key, TShiftState shift)>;
using TNotifyEvent = std::function<void(TObject& sender)>;

// Everything that can be the sender of an event.
class TObject {
 public:
  virtual ~TObject() = default;
};

}  // namespace widgets
