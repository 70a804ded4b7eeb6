// Pasting as a user does, whenever it comes: the text that the X clipboard
// offers is what Ctrl+V puts into the program, right after its window
// shows too. Wine's own clipboard follows X from a thread of its desktop
// process, some time after X changes; the rig waits for that fact, never
// for a time, and these tests hold it to that on any machine: a slow one
// (where Wine always wins the race) as much as a fast one (where a paste
// right after a start met a clipboard that had not followed X yet).

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>  // std::jthread

#include "e2e/rig/wine_desktop.h"
#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

// The window as soon as it shows, before its picture has settled.
class PasteAtOnceTest : public NinefoldTest {
 protected:
  bool settlesBeforeTheTest() const override { return false; }
};

TEST_F(PasteAtOnceTest, APasteAsTheWindowShowsGetsTheText) {
  focusForKeys();
  clickOn(layout::list);
  pasteIntoFocusedEditor("pasted as the window shows");
  EXPECT_EQ(copyOfFocusedEditor(), "pasted as the window shows");
}

using PasteTest = NinefoldTest;

// Wine's desktop process held still while X takes a new text: Wine's
// clipboard still offers the old one, as it does on a fast machine for a
// moment after a start. The paste must wait until the desktop process has
// caught up, and then get the new text.
TEST_F(PasteTest, APasteWaitsUntilWinesClipboardHasFollowedX) {
  constexpr milliseconds heldFor{2000};
  focusForKeys();
  clickOn(layout::list);
  ASSERT_NO_THROW(clipboard().putForWine("the old text"));

  std::atomic<Clock::time_point> releasedAt{Clock::time_point::max()};
  HeldWineDesktop held(rig().winePrefix());
  std::jthread releaser([&] {
    pause(heldFor);
    releasedAt = Clock::now();
    held.release();
  });
  pasteIntoFocusedEditor("the new text");
  const Clock::time_point pastedAt = Clock::now();
  releaser.join();

  EXPECT_GE(pastedAt, releasedAt.load()) << "Ctrl+V came while Wine's clipboard lagged behind X";
  EXPECT_EQ(copyOfFocusedEditor(), "the new text");
}

}  // namespace
}  // namespace ninefold::e2e
