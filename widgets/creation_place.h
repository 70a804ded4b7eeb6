#pragma once
// The place and size a system window is created with: a rectangle's
// corner, width and height, or, for a window without bounds, the system's
// "default" marker in all four (CW_USEDEFAULT on Windows). The marker is
// passed as it is, never put through a rectangle's arithmetic: it is the
// most negative int, and adding two of them overflows.

#include <optional>

#include "widgets/types.h"

namespace widgets {

struct CreationPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const CreationPlace&, const CreationPlace&) = default;
};

constexpr CreationPlace creationPlace(const std::optional<Rect>& bounds, int systemDefault) {
  if (!bounds) return {systemDefault, systemDefault, systemDefault, systemDefault};
  return {bounds->left, bounds->top, bounds->width(), bounds->height()};
}

}  // namespace widgets
