#pragma once
// What the end-to-end tests look for in the window's pictures and in the
// report, shared by the single tests and the runs that check many things in
// one start of the program (tests/product_test.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "arithmetic/evaluator.h"
#include "arithmetic/expression_check.h"
#include "e2e/rig/image.h"
#include "e2e/rig/results_text.h"
#include "e2e/rig/window_layout.h"

namespace ninefold::e2e {

// A patch of the list below where the first hit lines go.
inline constexpr Rect listPatch{180, 262, 120, 20};
// The Start button and the 2 pixels around it into which a press moves it.
inline constexpr Rect startArea = around(layout::startButton, 2);

// Where a label's text is: labels draw only their text, straight over the
// background, in light steel blue.
inline std::vector<bool> textMask(const Image& row) {
  std::vector<bool> mask;
  for (int y = 0; y < row.height(); ++y) {
    for (int x = 0; x < row.width(); ++x) mask.push_back(row.at(x, y) == layout::lightSteelBlue);
  }
  return mask;
}

// Neighbouring pixels far apart in colour: the background's gradient has
// none near the buttons, a picture's outlines many.
inline int sharpEdges(const Image& image) {
  constexpr int sharp = 60;
  int edges = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x + 1 < image.width(); ++x) {
      const Rgb a = image.at(x, y);
      const Rgb b = image.at(x + 1, y);
      if (std::abs(a.red - b.red) > sharp || std::abs(a.green - b.green) > sharp ||
          std::abs(a.blue - b.blue) > sharp) {
        ++edges;
      }
    }
  }
  return edges;
}

// The near-black outlines of a button's picture: the background around the
// buttons is never that dark, so where they are tells where the picture is.
inline std::vector<Point> darkOutline(const Image& image) {
  std::vector<Point> outline;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb pixel = image.at(x, y);
      if (std::max({pixel.red, pixel.green, pixel.blue}) < 30) outline.push_back({x, y});
    }
  }
  return outline;
}

inline std::vector<Point> moved(std::vector<Point> points, Point offset) {
  for (Point& point : points) point = point + offset;
  return points;
}

// A hit line of a run for `target` that lasted `elapsedSeconds`.
inline void expectHitLine(const std::string& line, const std::string& target,
                          long long elapsedSeconds) {
  const std::optional<HitLine> hit = readHitLine(line);
  ASSERT_TRUE(hit) << "not a hit line: " << line;
  EXPECT_EQ(ninefold::evaluateExpression(hit->expression), target) << line;
  EXPECT_LE(secondsOf(hit->elapsed), elapsedSeconds) << "a hit after the end of the run: " << line;
}

// A report's counts and hit lines: whole attempts of nine digits each, as
// many hit lines as hits, each a right hit of the run.
inline void expectCountsAndHitLines(const Report& report, const ResultsText& text) {
  ASSERT_TRUE(std::regex_match(report.attempts, std::regex("[1-9][0-9]*"))) << report.attempts;
  EXPECT_EQ(std::stoll(report.attempts) % 9, 0) << "nine digits are placed per attempt";
  ASSERT_TRUE(std::regex_match(report.hits, std::regex("[1-9][0-9]*"))) << report.hits;
  EXPECT_EQ(std::stoul(report.hits), report.hitLines.size()) << describe(text);
  for (const std::string& line : report.hitLines) {
    expectHitLine(line, report.target, secondsOf(report.elapsed));
  }
}

}  // namespace ninefold::e2e
