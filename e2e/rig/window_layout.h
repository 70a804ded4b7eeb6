#pragma once
// Where things are in Ninefold's window, in window coordinates, and the
// colours the program draws them in. Screen = window + windowOrigin.
//
// A copy of the window's layout (app/Unit1_layout.cpp) on purpose: the
// end-to-end tests and the measurements drive the program from outside,
// as a user sees it, so a layout that moved a control would be caught here
// rather than followed.

#include "e2e/rig/geometry.h"
#include "e2e/rig/image.h"

namespace ninefold::e2e::layout {

inline constexpr Point windowOrigin{210, 176};
inline constexpr Rect window{0, 0, 400, 300};
// Where the window stands on the screen, and how large it is.
inline constexpr Rect screenArea = window + windowOrigin;

// The five label rows, from the top down.
inline constexpr Rect expressionRow{32, 16, 217, 13};  // st1
inline constexpr Rect attemptsRow{32, 32, 217, 13};    // varr
inline constexpr Rect hitsRow{32, 48, 217, 13};        // naideno
inline constexpr Rect elapsedRow{32, 64, 217, 13};     // tictac
inline constexpr Rect targetRow{32, 80, 217, 13};      // numb, and the editor over it

// The image buttons at rest; a press moves them by pressOffset.
inline constexpr Rect startButton{288, 92, 40, 29};
inline constexpr Rect exitButton{352, 8, 40, 29};
inline constexpr Rect authorButton{321, 52, 40, 29};
inline constexpr Rect clearButton{376, 139, 14, 14};
inline constexpr Point pressOffset{2, 2};

// The list of hits, inside a black rectangle of the background with a
// margin of 4 pixels; the author picture takes the list's place there.
inline constexpr Rect list{173, 160, 218, 132};
inline constexpr Rect listFrame = inclusiveRect(169, 156, 394, 295);
inline constexpr Rect authorPicture{174, 192, 215, 65};

// Where the pointer rests between actions: on the screen, outside the window.
inline constexpr Point pointerParking{5, 5};

// A spot of plain background: no control, no hint.
inline constexpr Point background{100, 250};

inline constexpr Rgb lightSteelBlue{132, 174, 202};  // label text, list background
inline constexpr Rgb salmon{248, 164, 146};          // list background for one tick after a hit
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb authorText{127, 168, 192};  // the author picture's second colour

}  // namespace ninefold::e2e::layout
