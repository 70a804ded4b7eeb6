#include "app/Unit1.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Unit1_layout.h"
#include "arithmetic/evaluator.h"
#include "results/in_out_error.h"
#include "results/tests/recording_text_file.h"

namespace {

using widgets::Point;
using widgets::TMouseButton;

// Thrown in place of ending the process, so that a test gets control back and can check the code.
// It does not derive from std::exception, so a handler for that type lets it through.
struct ExitRequested {
  int exitCode;
};

// Time stands still at now unless a test sets it, and the counter runs 1, 2, 3, so the form sees
// the same values on every run.
class FakeSystem : public widgets::SystemServices {
 public:
  std::string timeOfDayText() override { return now; }
  std::optional<char> decimalSeparator() override { return separator; }
  std::uint32_t fastCounter() override { return ++counter; }
  std::wstring programPath() override { return L"C:\\Games\\Ninefold\\Ninefold.exe"; }
  [[noreturn]] void exitProcess(int exitCode) override { throw ExitRequested{exitCode}; }
  void settingsChanged() override { ++settingsReads; }

  std::string now = "10:00:00";
  // Empty stands for a system that names no separator.
  std::optional<char> separator = '.';
  std::uint32_t counter = 0;
  int settingsReads = 0;
};

// Places from the stored layout, in window coordinates: where a control
// rests, and a point inside it.
const widgets::ControlRecord& recordOf(std::string_view name) {
  for (const widgets::ControlRecord& record : form1Layout) {
    if (record.name == name) return record;
  }
  // A misspelt name must not pass unnoticed. The constants below look names up before main, where
  // this throw ends the whole test program.
  throw std::logic_error("no control " + std::string(name) + " in the layout");
}
Point restOf(std::string_view name) { return {recordOf(name).left, recordOf(name).top}; }
Point inside(std::string_view name) {
  const widgets::ControlRecord& record = recordOf(name);
  // The middle of the control, halves rounded down: left 10 and width 25 give x = 22.
  return {record.left + record.width / 2, record.top + record.height / 2};
}
// Moves both axes by the same amount; a negative one goes left and up.
Point shifted(Point point, int by) { return {point.x + by, point.y + by}; }

const Point onStart = inside("kn");
const Point onExit = inside("kn2");
const Point onAuthor = inside("auth");
const Point onClear = inside("killbmp");
const Point onTarget = inside("numb");
constexpr Point onBackground{100, 250};
constexpr Point outsideWindow{-40, 500};

class Form1Test : public ::testing::Test {
 protected:
  // Activation is called by hand, as no window is shown here. The form gets no pictures.
  Form1Test() : form(application.createForm<TForm1>(system, nullptr, file)) { form.activated(); }

  void press(TMouseButton button, Point at) { form.mouseButtonDown(button, 0, at); }
  void release(TMouseButton button, Point at) { form.mouseButtonUp(button, 0, at); }
  void click(TMouseButton button, Point at) {
    press(button, at);
    release(button, at);
  }
  // One tick is one attempt of the search, so a test decides exactly how many are made.
  void tick() { form.tim->tick(); }
  Point at(const widgets::TControl& control) const { return {control.left(), control.top()}; }

  // The order of these members matters: form is created from the three above it, and application
  // is destroyed before the system and file that its form was given.
  FakeSystem system;
  ninefold::RecordingTextFile file;
  widgets::TApplication application;
  TForm1& form;
};

// Constants of one file are initialised from top to bottom, so this one must stay above
// startPressed, which reads it.
const Point startAtRest = restOf("kn");
const Point startPressed = shifted(startAtRest, pressOffset);

TEST_F(Form1Test, ActivationShowsFourHundredPixelsAndFocusesTheHiddenEditor) {
  EXPECT_EQ(form.width(), visibleWidth);
  EXPECT_EQ(form.height(), 300);
  EXPECT_EQ(form.activeControl(), form.xxx);
  EXPECT_EQ(form.st1->caption(), "_");
  EXPECT_FALSE(form.tim->enabled());
}

// A press moves Start 2 pixels right and down, a release 2 back and starts
// the search. The left button's press holds the mouse for Start until its
// release; a press of another button holds nothing, so its release goes to
// whatever is under the pointer.
TEST_F(Form1Test, WhereStartEndsAndWhetherTheSearchRunsAfterAPressAndARelease) {
  // The moves are relative and do not look at where Start is. A release without a press therefore
  // takes it from rest to 2 pixels left and up of rest, as the fourth case expects.
  const struct {
    const char* name;
    TMouseButton pressed;
    Point pressAt;
    TMouseButton released;
    Point releaseAt;
    Point startEndsAt;
    bool searchRuns;
  } cases[] = {
      {"left click", TMouseButton::mbLeft, onStart, TMouseButton::mbLeft, onStart, startAtRest,
       true},
      {"left press cannot be cancelled by moving away", TMouseButton::mbLeft, onStart,
       TMouseButton::mbLeft, outsideWindow, startAtRest, true},
      {"right release elsewhere leaves Start pressed in", TMouseButton::mbRight, onStart,
       TMouseButton::mbRight, onBackground, startPressed, false},
      {"right release over Start starts without a press", TMouseButton::mbRight, onBackground,
       TMouseButton::mbRight, onStart, shifted(startAtRest, -pressOffset), true},
      {"while the left button holds Start, a right release goes to it", TMouseButton::mbLeft,
       onStart, TMouseButton::mbRight, onBackground, startAtRest, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own form: an unmatched press or release leaves Start shifted, and the
    // next case would begin from there.
    widgets::TApplication freshApplication;
    TForm1& fresh = freshApplication.createForm<TForm1>(system, nullptr, file);
    fresh.activated();
    fresh.mouseButtonDown(c.pressed, 0, c.pressAt);
    fresh.mouseButtonUp(c.released, 0, c.releaseAt);
    EXPECT_EQ((Point{fresh.kn->left(), fresh.kn->top()}), c.startEndsAt);
    EXPECT_EQ(fresh.tim->enabled(), c.searchRuns);
  }
}

TEST_F(Form1Test, StartShiftsWhileHeldAndTheSearchMakesOneAttemptPerTick) {
  press(TMouseButton::mbLeft, onStart);
  EXPECT_EQ(at(*form.kn), startPressed);
  EXPECT_FALSE(form.tim->enabled());
  release(TMouseButton::mbLeft, onStart);
  ASSERT_TRUE(form.tim->enabled());

  tick();
  // The figure grows by 9 with an attempt, so the 18 below also shows that the second click
  // neither reset it nor doubled the pace.
  EXPECT_EQ(form.varr->caption(), "9");
  EXPECT_EQ(form.tictac->caption(), "00:00:01");
  // Nine digits and the eight signs between them.
  EXPECT_EQ(form.st1->caption().size(), 17u);

  click(TMouseButton::mbLeft, onStart);  // a second Start changes nothing
  tick();
  EXPECT_EQ(form.varr->caption(), "18");
}

// Start pressed in by a right release elsewhere takes the next press from
// there.
TEST_F(Form1Test, StartLeftPressedInTakesTheNextPressFromThere) {
  press(TMouseButton::mbRight, onStart);
  release(TMouseButton::mbRight, onBackground);
  press(TMouseButton::mbLeft, at(*form.kn));
  // Start has gone from 2 to 4 pixels off its rest. The release below takes back only one step, so
  // it stays 2 off.
  EXPECT_EQ(at(*form.kn), shifted(startPressed, pressOffset));
  release(TMouseButton::mbLeft, at(*form.kn));
  EXPECT_EQ(at(*form.kn), startPressed);
  EXPECT_TRUE(form.tim->enabled());
}

TEST_F(Form1Test, WhileTheLeftButtonHoldsStartOtherButtonsGoToItToo) {
  press(TMouseButton::mbLeft, onStart);
  // Start's offset runs 2 for the left press, 4 for the right press and 2 again for the right
  // release, which already starts the search. The left release then brings it to 0.
  click(TMouseButton::mbRight, onBackground);
  EXPECT_EQ(at(*form.kn), startPressed);
  EXPECT_TRUE(form.tim->enabled());
  release(TMouseButton::mbLeft, onBackground);
  EXPECT_EQ(at(*form.kn), startAtRest);
}

// An error box taking the mouse away while the left button is down gives
// the held picture its release at once.
TEST_F(Form1Test, LosingTheMouseHoldReleasesTheHeldButton) {
  press(TMouseButton::mbLeft, onStart);
  form.mouseCaptureLost();
  EXPECT_EQ(at(*form.kn), startAtRest);
  EXPECT_TRUE(form.tim->enabled());
  release(TMouseButton::mbLeft, onStart);  // the late release finds no holder
  // The release goes to what is under the pointer, which is Start again. It steps back a second
  // time and ends 2 pixels beyond its rest.
  EXPECT_EQ(at(*form.kn), shifted(startAtRest, -pressOffset));
}

TEST_F(Form1Test, AuthorTogglesThePictureAndTheListWhileTheSearchGoesOn) {
  form.numb->setCaption("10");  // about one attempt in 800 gives 10
  click(TMouseButton::mbLeft, onStart);
  click(TMouseButton::mbLeft, onAuthor);
  EXPECT_TRUE(form.authShown);
  EXPECT_EQ(form.authback->left(), authbackShownLeft);
  // The list is moved out of sight rather than emptied or removed, so it can go on taking lines.
  EXPECT_EQ(form.st2->left(), parkedLeft);

  // The bound keeps a broken search from looping for ever. At one hit in 800, 50000 ticks would
  // give about 62, so a miss by chance is practically ruled out.
  for (int i = 0; i < 50000 && form.naideno->caption() == "0"; ++i) tick();
  EXPECT_NE(form.naideno->caption(), "0");  // a parked list still gets its hits

  click(TMouseButton::mbLeft, onAuthor);
  EXPECT_FALSE(form.authShown);
  EXPECT_EQ(form.authback->left(), parkedLeft);
  EXPECT_EQ(form.st2->left(), st2ShownLeft);
  EXPECT_EQ(std::to_string(form.st2->lines().size()), form.naideno->caption());
}

TEST_F(Form1Test, DoubleClickOnAuthorShowsAndHidesThePicture) {
  click(TMouseButton::mbLeft, onAuthor);
  click(TMouseButton::mbLeft, onAuthor);
  EXPECT_FALSE(form.authShown);
  EXPECT_EQ(form.st2->left(), st2ShownLeft);
  EXPECT_EQ(at(*form.auth), restOf("auth"));
}

TEST_F(Form1Test, TheEditorOpensOverTheTargetAndEnterCommitsIt) {
  click(TMouseButton::mbLeft, onTarget);
  EXPECT_EQ(form.numbT->left(), numbTOpenLeft);
  EXPECT_EQ(form.numbT->text(), "100");
  EXPECT_EQ(form.activeControl(), form.numbT);

  form.numbT->setText("50");
  form.numbT->keyDown(widgets::vkReturn, 0);
  EXPECT_EQ(form.numb->caption(), "50");
  EXPECT_EQ(form.numbT->left(), parkedLeft);

  // The parked editor kept the focus and its text: typing goes on there.
  EXPECT_EQ(form.activeControl(), form.numbT);
  form.numbT->setText(form.numbT->text() + "0");
  // Enter commits with Shift held too, and from the parked editor: "50" and the added "0" give
  // 500.
  form.numbT->keyDown(widgets::vkReturn, widgets::ssShift);
  EXPECT_EQ(form.numb->caption(), "500");
}

TEST_F(Form1Test, EscapeClosesTheEditorWithoutTouchingTheTarget) {
  // This test opens the editor with the right and middle buttons, as the one above did with the
  // left.
  click(TMouseButton::mbRight, onTarget);
  form.numbT->setText("77");
  form.numbT->keyDown(widgets::vkEscape, 0);
  EXPECT_EQ(form.numb->caption(), "100");
  EXPECT_EQ(form.numbT->left(), parkedLeft);

  click(TMouseButton::mbMiddle, onTarget);  // reopens with the label's text
  // The abandoned 77 is gone, because opening copies the label's text over the editor's.
  EXPECT_EQ(form.numbT->text(), "100");
  EXPECT_EQ(form.numbT->left(), numbTOpenLeft);
}

TEST_F(Form1Test, TheEditorDoesNotOpenOnceTheSearchRuns) {
  click(TMouseButton::mbLeft, onStart);
  click(TMouseButton::mbLeft, onTarget);
  EXPECT_EQ(form.numbT->left(), parkedLeft);
  EXPECT_EQ(form.activeControl(), form.xxx);
}

TEST_F(Form1Test, TabWalksTheEditorsInTabOrderBothWays) {
  // The ring is xxx, numbT, st2 and back to xxx. The parked numbT takes its turn although it is
  // out of sight.
  form.xxx->keyDown(widgets::vkTab, 0);
  EXPECT_EQ(form.activeControl(), form.numbT);
  form.numbT->keyDown(widgets::vkTab, 0);
  EXPECT_EQ(form.activeControl(), form.st2);
  form.st2->keyDown(widgets::vkTab, 0);
  EXPECT_EQ(form.activeControl(), form.xxx);
  form.xxx->keyDown(widgets::vkTab, widgets::ssShift);
  EXPECT_EQ(form.activeControl(), form.st2);
}

TEST_F(Form1Test, EnterInTheParkedEmptyEditorMakesTheTargetEmpty) {
  // Tab reaches the editor without opening it, so the target was never copied in and Enter commits
  // an empty text over the 100.
  form.xxx->keyDown(widgets::vkTab, 0);
  form.numbT->keyDown(widgets::vkReturn, 0);
  EXPECT_EQ(form.numb->caption(), "");
  EXPECT_EQ(form.numbT->left(), parkedLeft);
  // The empty label still takes presses, far right of where its text was.
  click(TMouseButton::mbLeft, {recordOf("numb").left + recordOf("numb").width - 9, onTarget.y});
  EXPECT_EQ(form.numbT->left(), numbTOpenLeft);
}

TEST_F(Form1Test, ExitWritesTheReportOfTheWindowAndEndsTheProcess) {
  form.st2->addLine("9-8-7-6-5-4-3-2-1 __ 00:00:01");
  // An empty line gets no line in the report: the expected bytes go from the one result straight
  // to the closing stars.
  form.st2->addLine("");
  press(TMouseButton::mbLeft, onExit);
  try {
    // The exit happens on the release, and ExitRequested travels out through the form's mouse
    // handling.
    release(TMouseButton::mbLeft, onExit);
    FAIL() << "Exit returned";
  } catch (const ExitRequested& exit) {
    EXPECT_EQ(exit.exitCode, 0);
  }
  // The report goes beside the program: the folder of programPath() with another file name.
  EXPECT_EQ(file.boundPath, L"C:\\Games\\Ninefold\\combinations.txt");
  const std::string stars(58, '*');
  EXPECT_EQ(file.bytes, stars +
                            "\r\n100\r\n00:00:00\r\n0\r\n0\r\n9-8-7-6-5-4-3-2-1 __ 00:00:01\r\n" +
                            stars + "\r\n");
  EXPECT_EQ(at(*form.kn2), restOf("kn2"));
}

TEST_F(Form1Test, AFailedExitLeavesTheButtonAtRestAndTheProgramRunning) {
  click(TMouseButton::mbLeft, onStart);
  tick();
  file.failingStep = 0;  // the open: "File not found"
  file.failCode = 2;
  press(TMouseButton::mbRight, onExit);
  // The error leaves through mouseButtonUp, yet the button must be back at rest by then.
  EXPECT_THROW(release(TMouseButton::mbRight, onExit), ninefold::InOutError);
  EXPECT_EQ(at(*form.kn2), restOf("kn2"));
  EXPECT_EQ(file.bytes, "");

  tick();  // the search goes on
  EXPECT_EQ(form.varr->caption(), "18");

  press(TMouseButton::mbLeft, onExit);  // and a second Exit works
  try {
    release(TMouseButton::mbLeft, onExit);
    FAIL() << "Exit returned";
  } catch (const ExitRequested& exit) {
    EXPECT_EQ(exit.exitCode, 0);
  }
  const std::string stars(58, '*');
  // Two ticks give 18 but still 00:00:01, because the fake time of day never moved: the clock does
  // not count ticks.
  EXPECT_EQ(file.bytes, stars + "\r\n100\r\n00:00:01\r\n18\r\n0\r\n" + stars + "\r\n");
}

TEST_F(Form1Test, ClearEmptiesTheResultsFileAndChangesNothingOnScreen) {
  click(TMouseButton::mbMiddle, onClear);
  // Opening for rewriting and closing with no write between leaves the file empty.
  EXPECT_EQ(file.steps, (std::vector<std::string>{"bind", "openRewrite", "close"}));
  EXPECT_EQ(at(*form.killbmp), restOf("killbmp"));
  EXPECT_EQ(form.varr->caption(), "0");
}

// The separator is read again when the user's settings change: a target
// written with a comma is then found. About one attempt in 1800 gives 7,5.
TEST_F(Form1Test, TheSearchFollowsTheUsersDecimalSeparator) {
  system.separator = ',';
  // Changing the fake alone is not enough; this call makes the form read the separator again.
  application.settingsChanged();
  EXPECT_EQ(system.settingsReads, 1) << "the system's own settings were not read again";
  form.numb->setCaption("7,5");
  click(TMouseButton::mbLeft, onStart);
  // About 55 hits would be expected in 100000 ticks. The loop stops at the first, hence exactly
  // one line below.
  for (int i = 0; i < 100000 && form.naideno->caption() == "0"; ++i) tick();
  ASSERT_EQ(form.naideno->caption(), "1") << "no hit for a target with the user's separator";
  ASSERT_EQ(form.st2->lines().size(), 1u);
  // The expression fills the first 17 characters; the time follows it. Evaluating it afresh checks
  // the hit independently of the search.
  const std::string expression = form.st2->lines()[0].substr(0, 17);
  EXPECT_EQ(ninefold::evaluateExpression(expression, ','), "7,5") << expression;
}

// A separator that the number texts use otherwise would make them
// unreadable or read back wrong: the full stop stands in for it.
TEST_F(Form1Test, ASeparatorThatCannotWorkGivesTheFullStop) {
  for (const std::optional<char> separator :
       {std::optional<char>(), std::optional('0'), std::optional('9'), std::optional('+'),
        std::optional('-'), std::optional('E'), std::optional('e'), std::optional(' '),
        std::optional('\t'), std::optional('\0'), std::optional('\x7f')}) {
    // Shown as a number because a tab or a null character would be unreadable in the trace; -1
    // stands for no separator.
    SCOPED_TRACE(separator ? static_cast<int>(*separator) : -1);
    system.separator = separator;
    application.settingsChanged();
    EXPECT_EQ(form.search().evaluator.decimalSeparator(), '.');
    // The comma in between makes the next bad separator bring the full stop back itself. Otherwise
    // the one left from the round before would satisfy the check.
    system.separator = ',';
    application.settingsChanged();
    EXPECT_EQ(form.search().evaluator.decimalSeparator(), ',');
  }
  // A new form reads the separator while it is created, without a settings change, so that path is
  // checked as well.
  system.separator = 'E';
  TForm1& another = application.createForm<TForm1>(system, nullptr, file);
  EXPECT_EQ(another.search().evaluator.decimalSeparator(), '.') << "at start";
}

}  // namespace
