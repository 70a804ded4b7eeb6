/*
 * Exercises the widget layer without opening a real window. Painting is checked at two levels:
 * exact pixel values in a plain memory buffer, and the order of drawing calls noted by a canvas
 * that draws nothing. Forms are built on an application with no system behind it, so hit testing,
 * mouse presses and error texts can be driven by direct calls. The timer tests put a fake platform
 * and peer in place of the system's and count how often a timer is really started.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/application.h"
#include "widgets/canvas.h"
#include "widgets/creation_place.h"
#include "widgets/edits.h"
#include "widgets/errors.h"
#include "widgets/graphic_controls.h"
#include "widgets/memo_text.h"
#include "widgets/timer.h"

namespace widgets {
namespace {

// A window without bounds (the tooltip) is created at the system's default
// place and size, whose marker is INT_MIN on Windows: it must reach the
// system as it is, with no arithmetic on it (the sanitizer tree catches an
// overflow here).
TEST(CreationPlace, PassesTheSystemsDefaultAsItIsAndBoundsAsCornerAndSize) {
  const int systemDefault = INT_MIN;
  EXPECT_EQ(creationPlace(std::nullopt, systemDefault),
            (CreationPlace{INT_MIN, INT_MIN, INT_MIN, INT_MIN}));
  // fromBounds stores edges, here 210, 176, 610 and 476, so the size has to be worked back: 610 -
  // 210 = 400 and 476 - 176 = 300.
  EXPECT_EQ(creationPlace(Rect::fromBounds(210, 176, 400, 300), systemDefault),
            (CreationPlace{210, 176, 400, 300}));
}

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersThatSortAfterIt) {
  struct Case {
    const char* message;
    const char* text;
  };
  // The full stop is 46 in ASCII. The slash (47) and the letters and digits sort after it and get
  // one; '-' (45), ')' (41), '!' (33) and the space (32) do not, nor does a final full stop. The
  // last case ends in byte 225, which is negative as a signed char, so the comparison must be made
  // on unsigned values.
  const Case cases[] = {
      {"File not found", "File not found."},
      {"I/O error 32", "I/O error 32."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"(see above)", "(see above)"},
      {"trailing space ", "trailing space "},
      {"dash-", "dash-"},  // '-' sorts before '.'
      {"slash/", "slash/."},
      {"", ""},
      {"\xC0\xE1", "\xC0\xE1."},  // bytes of the code page above ASCII
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorBoxText(c.message), c.text)
        << c.message << ": a \".\" goes only after a last character that sorts after it";
  }
}

TEST(ErrorBox, HeadlessApplicationRecordsTheTextAndOutOfMemoryReadsAsSuch) {
  TApplication application;
  application.handleException(std::runtime_error("Not enough timers available"));
  // The text of bad_alloc's own what() differs between standard libraries, so the expected message
  // has to be a fixed one.
  application.handleException(std::bad_alloc());
  EXPECT_EQ(application.headlessErrors(),
            (std::vector<std::string>{"Not enough timers available.", "Out of memory."}));
}

TEST(LogicalLines, SplitAtEveryKindOfLineEndAndIgnoreAFinalOne) {
  // Empty text has no line at all, whereas a lone line end, in the last check below, closes one
  // empty line.
  EXPECT_EQ(logicalLines(""), std::vector<std::string>{});
  EXPECT_EQ(logicalLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  // CR LF must count as one line end: taken as two, this text would give three empty lines between
  // a and b instead of one.
  EXPECT_EQ(logicalLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(logicalLines("a\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(logicalLines("  \r\n"), (std::vector<std::string>{"  "}));
  EXPECT_EQ(logicalLines("\r\n"), (std::vector<std::string>{""}));
}

TEST(MemoLines, AnAddedLineAlwaysStandsOnItsOwnLine) {
  TMemo memo("list");
  memo.addLine("first");
  // The text is now "first\r\ntyped by the user", with its last line still open. addLine has to
  // close that line before it appends, or the two would run together.
  memo.setText(memo.text() + "typed by the user");  // no line end after it
  memo.addLine("second");
  EXPECT_EQ(memo.text(), "first\r\ntyped by the user\r\nsecond\r\n");
  EXPECT_EQ(memo.lines(), (std::vector<std::string>{"first", "typed by the user", "second"}));
}

Bitmap solid(int width, int height, Rgb colour) { return Bitmap(width, height, colour); }

TEST(PixelCanvas, TransparentPicturesLeaveOutExactlyTheBottomLeftColour) {
  // The bottom-left pixel (0, 1) is black, which makes black the colour to leave out wherever it
  // occurs, in the top row as well.
  Bitmap glyph = solid(3, 2, {0, 0, 0});
  glyph.setPixel(1, 0, {200, 10, 10});
  glyph.setPixel(2, 0, {1, 0, 0});  // near-black: drawn
  const Picture picture(glyph, true);

  // The buffer starts in a colour the glyph doesn't contain, so a pixel left out can be told from
  // one drawn black.
  std::vector<std::uint32_t> pixels(4 * 3, 0x123456);
  PixelCanvas canvas(pixels.data(), 4, 3);
  canvas.drawPicture(picture, {1, 1});
  EXPECT_EQ(canvas.pixel(1, 1), 0x123456u);  // left out
  // Glyph pixel (1, 0) lands here, offset by (1, 1). The buffer keeps red in bits 16 to 23, the
  // reverse of TColor: 200, 10, 10 becomes C8 0A 0A.
  EXPECT_EQ(canvas.pixel(2, 1), 0xC80A0Au);
  EXPECT_EQ(canvas.pixel(3, 1), 0x010000u);
  EXPECT_EQ(canvas.pixel(2, 2), 0x123456u);
  EXPECT_EQ(canvas.pixel(0, 0), 0x123456u);
}

TEST(PixelCanvas, OpaquePicturesAndFillsStayInsideTheClip) {
  const Picture picture(solid(4, 4, {9, 9, 9}), false);
  std::vector<std::uint32_t> pixels(6 * 6, 0);
  PixelCanvas canvas(pixels.data(), 6, 6);
  // The right and bottom edges are exclusive, so only the pixels with x and y of 2 or 3 may
  // change.
  canvas.setClip({2, 2, 4, 4});
  canvas.drawPicture(picture, {-1, -1});  // partly outside the buffer too
  canvas.fillRect({0, 0, 6, 6}, rgbColour(1, 2, 3));
  // Both the picture, which spans -1 to 2 on each axis, and the fill cover this pixel; it stays 0
  // only if both respect the clip.
  EXPECT_EQ(canvas.pixel(1, 1), 0u);
  EXPECT_EQ(canvas.pixel(2, 2), 0x010203u);
  EXPECT_EQ(canvas.pixel(3, 3), 0x010203u);
  EXPECT_EQ(canvas.pixel(4, 4), 0u);
}

// A canvas that notes what was drawn, in order.
class RecordingCanvas : public Canvas {
 public:
  // The clip is ignored, so the notes show what the container asked for, not what a clip would let
  // through.
  void setClip(const Rect&) override {}
  void fillRect(const Rect&, TColor) override { drawn.push_back("fill"); }
  // A picture is noted by its width and left edge only, so pictures in one test need different
  // widths to be told apart.
  void drawPicture(const Picture& picture, Point at) override {
    drawn.push_back("picture " + std::to_string(picture.width()) + "@" + std::to_string(at.x));
  }
  void drawText(std::string_view text, const Rect&, const TFont&) override {
    drawn.push_back("text " + std::string(text));
  }
  std::vector<std::string> drawn;
};

TEST(Container, PaintsOnlyTheGraphicChildrenInTheDirtyAreaInCreationOrder) {
  TApplication application;
  TForm form(application, "form");
  // The form takes ownership of the control; the returned reference is good only as long as the
  // form keeps it.
  auto& background = form.insertControl(std::make_unique<TImage>("background"));
  background.setPicture(solid(100, 50, {}), false);
  auto& label = form.insertControl(std::make_unique<TLabel>("label"));
  label.setBounds(Rect::fromBounds(10, 10, 30, 13));
  label.setCaption("hello");
  auto& far = form.insertControl(std::make_unique<TLabel>("far"));
  // This label covers x 80 to 90 and y 40 to 50, wholly outside the dirty area, so its text must
  // not appear.
  far.setBounds(Rect::fromBounds(80, 40, 10, 10));

  RecordingCanvas canvas;
  form.paintGraphics(canvas, {0, 0, 50, 30});
  // No fill is expected: the opaque picture spans 100 by 50 and covers the whole dirty area.
  EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"picture 100@0", "text hello"}));
}

// What an opaque picture hides in the dirty area is not painted: neither
// the container's colour nor the children below it. A transparent picture,
// or one that leaves part of the area open, hides nothing.
TEST(Container, PaintsNothingThatAnOpaquePictureHides) {
  // The lower picture is opaque and 60 wide, the cover 100 wide. In the second case the area
  // reaches x 80, past the lower picture, so the fill is needed; in the third it ends at 40 and
  // the lower picture makes the fill needless. In the last it reaches 120, past the cover, so
  // everything is painted.
  const struct {
    bool transparent;
    Rect dirty;
    std::vector<std::string> drawn;
    const char* what;
  } cases[] = {
      {false, {10, 10, 40, 30}, {"picture 100@0", "text over"}, "hidden"},
      {true,
       {10, 10, 80, 30},
       {"fill", "picture 60@0", "picture 100@0", "text over"},
       "a transparent picture"},
      {true,
       {10, 10, 40, 30},
       {"picture 60@0", "picture 100@0", "text over"},
       "a transparent picture over an opaque one that hides the area"},
      {false,
       {50, 10, 120, 30},
       {"fill", "picture 60@0", "picture 100@0", "text over"},
       "an area partly beyond the picture"},
  };
  for (const auto& [transparent, dirty, drawn, what] : cases) {
    TApplication application;
    TForm form(application, "form");
    form.insertControl(std::make_unique<TImage>("under")).setPicture(solid(60, 50, {}), false);
    auto& cover = form.insertControl(std::make_unique<TImage>("cover"));
    cover.setPicture(solid(100, 50, {}), transparent);
    auto& over = form.insertControl(std::make_unique<TLabel>("over"));
    // At 200 wide the label meets the dirty area in each case, and as text it hides nothing.
    over.setBounds(Rect::fromBounds(0, 0, 200, 50));
    over.setCaption("over");
    RecordingCanvas canvas;
    form.paintGraphics(canvas, dirty);
    EXPECT_EQ(canvas.drawn, drawn) << what;
  }
}

TEST(Container, ThePressGoesToTheTopmostGraphicControlOrTheContainer) {
  TApplication application;
  TForm form(application, "form");
  auto& lower = form.insertControl(std::make_unique<TLabel>("lower"));
  lower.setBounds(Rect::fromBounds(0, 0, 50, 50));
  auto& upper = form.insertControl(std::make_unique<TLabel>("upper"));
  upper.setBounds(Rect::fromBounds(20, 20, 10, 10));
  auto& editor = form.insertControl(std::make_unique<TEdit>("editor"));
  editor.setBounds(Rect::fromBounds(0, 0, 50, 50));  // windowed: takes its own mouse

  // The point lies in all three controls. The editor is passed over although it was created last,
  // and upper wins over lower because it was created later.
  EXPECT_EQ(&form.controlAt({25, 25}), &upper);
  EXPECT_EQ(&form.controlAt({5, 5}), &lower);
  EXPECT_EQ(&form.controlAt({60, 5}), &form);

  Point local;
  upper.OnMouseDown = [&](TObject&, TMouseButton, TShiftState, int x, int y) { local = {x, y}; };
  form.mouseButtonDown(TMouseButton::mbRight, 0, {27, 24});
  // The handler gets coordinates relative to the control's corner: 27 - 20 = 7 and 24 - 20 = 4.
  EXPECT_EQ(local, (Point{7, 4}));
}

class FakeTimerPeer : public TimerPeer {
 public:
  explicit FakeTimerPeer(bool available) : available_(available) {}
  // A refused start isn't counted, because the increment is reached only when timers are
  // available.
  bool start(unsigned) override { return available_ && ++starts > 0; }
  void stop() override {}
  int starts = 0;

 private:
  bool available_;
};

class TimerPlatform : public Platform {
 public:
  explicit TimerPlatform(bool timersAvailable) : timersAvailable_(timersAvailable) {}
  std::unique_ptr<FormPeer> createFormPeer(TForm&) override { return nullptr; }
  std::unique_ptr<ContainerPeer> createPanelPeer(TPanel&) override { return nullptr; }
  std::unique_ptr<EditPeer> createEditPeer(TCustomEdit&) override { return nullptr; }
  std::unique_ptr<TimerPeer> createTimerPeer(TTimer&, TForm&) override {
    auto peer = std::make_unique<FakeTimerPeer>(timersAvailable_);
    // The timer's side owns the peer from here on; this plain pointer lets a test read the count
    // while the peer lives.
    created = peer.get();
    return peer;
  }
  void runMessageLoop() override {}
  void showErrorBox(const std::string&, const std::string&) override {}
  SystemServices& system() override { throw std::logic_error("unused"); }
  PictureSource& pictures() override { throw std::logic_error("unused"); }
  FakeTimerPeer* created = nullptr;

 private:
  bool timersAvailable_;
};

// A timer realized on a platform that has system timers to give, or not.
struct RealizedTimer {
  // The body runs after all members are built, so form and timer are ready although they are
  // declared below platform.
  explicit RealizedTimer(bool timersAvailable) : platform(timersAvailable) {
    timer.realize(platform, form);
  }
  // Members are destroyed in reverse order, so the timer goes first and the platform outlives
  // everything that was realized on it.
  TimerPlatform platform;
  TApplication application;
  TForm form{application, "form"};
  TTimer timer{"tim", 1};
};

TEST(Timer, EnablingARunningTimerLeavesItsRhythmAlone) {
  RealizedTimer realized(true);
  TTimer& timer = realized.timer;
  timer.setEnabled(true);
  timer.setEnabled(true);
  EXPECT_EQ(realized.platform.created->starts, 1);

  int ticks = 0;
  timer.OnTimer = [&](TObject&) { ++ticks; };
  timer.tick();
  EXPECT_EQ(ticks, 1);
}

TEST(Timer, WithoutSystemTimersItFailsYetCountsAsEnabled) {
  RealizedTimer realized(false);
  TTimer& timer = realized.timer;
  try {
    timer.setEnabled(true);
    // FAIL leaves the test at once, so the checks below run only after the expected exception.
    FAIL() << "no failure";
  } catch (const OutOfResourcesError& failure) {
    EXPECT_STREQ(failure.what(), "Not enough timers available");
  }
  EXPECT_TRUE(timer.enabled());
  EXPECT_NO_THROW(timer.setEnabled(true));  // a further Start changes nothing
}

}  // namespace
}  // namespace widgets
