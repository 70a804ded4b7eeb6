#pragma once
// Points and rectangles in pixels, on the screen or in Ninefold's window.
// The rig's rectangle is an X one (XGetWindowAttributes, XGetImage): a
// corner, a width and a height. The program's own (widgets/types.h) holds
// its edges, left, top, right and bottom, as Windows does; the rig never
// sees that one, and each keeps the form of the system it talks to.

#include <ostream>

namespace ninefold::e2e {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return x + width; }    // one past the last column
  constexpr int bottom() const { return y + height; }  // one past the last row
  constexpr bool contains(Point p) const {
    return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// How a test's messages show them (GoogleTest finds these by name).
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Rect operator+(Rect r, Point offset) {
  return {r.x + offset.x, r.y + offset.y, r.width, r.height};
}
constexpr Point centreOf(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The rectangle with the corners (left, top) and (right, bottom), both inclusive.
constexpr Rect inclusiveRect(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}

// `r` grown by `margin` pixels on every side.
constexpr Rect around(Rect r, int margin) {
  return {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

constexpr bool overlap(Rect a, Rect b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace ninefold::e2e
