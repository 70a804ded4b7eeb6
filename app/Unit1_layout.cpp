/*
 * Holds the main window's stored layout as constant data: one record for the window and a list
 * with one record per control. The constructor of TForm1 hands both to widgets::loadLayout and
 * then looks the controls up by name and type, so a name or kind changed here must change in
 * findControls too. Positions are plain numbers that must agree with the header's constants: 10000
 * is parkedLeft, 173 is st2ShownLeft and 32 is labelsLeft. The search timer starts disabled;
 * releasing kn enables it.
 */
#include "app/Unit1_layout.h"

#include <array>

using widgets::clBlack;
using widgets::clBtnFace;
using widgets::clWindow;
using widgets::clWindowText;
using widgets::ControlKind;
using widgets::ControlRecord;

// The header's extern declaration gives this const external linkage; without it the name would
// stay local to this file. The client area of 471 takes in xxx, which spans 416 to 465, past the
// visible 400.
const widgets::FormRecord form1Record{
    .caption = "Form1",
    .left = 210,
    .top = 176,
    .clientWidth = 471,
    .clientHeight = 300,
    .colour = clBtnFace,
    .font = {.name = "MS Sans Serif", .size = 8, .colour = clWindowText},
};

namespace {

constexpr ControlKind image = ControlKind::image;
// Five records use this kind, all at left 32 and 217 by 13 in size. numbT repeats that size and
// numb's top of 80, so moving its left edge alone lays it exactly over the label.
constexpr ControlKind label = ControlKind::label;

// In creation order, which is also the stacking order: among pictures and
// labels a later one lies above an earlier one, and the memo, editors and
// panel lie above all of them. Pictures take the size of their picture.
const std::array layout{
    ControlRecord{.name = "backbmp1", .kind = image, .left = 0, .top = 0, .width = 400, .height = 300},
    ControlRecord{.name = "st1", .kind = label, .left = 32, .top = 16, .width = 217, .height = 13,
                  .text = "_", .hint = "Проверка текущего варианта.", .fontColour = clLightSteelBlue},
    ControlRecord{.name = "varr", .kind = label, .left = 32, .top = 32, .width = 217, .height = 13,
                  .text = "0", .hint = "Количество перебраных вариантов.", .fontColour = clLightSteelBlue},
    ControlRecord{.name = "tictac", .kind = label, .left = 32, .top = 64, .width = 217, .height = 13,
                  .text = "00:00:00", .hint = "Строка времени.", .fontColour = clLightSteelBlue},
    ControlRecord{.name = "kn", .kind = image, .left = 288, .top = 92, .width = 40, .height = 29,
                  .hint = "Старт!", .transparent = true},
    ControlRecord{.name = "kn2", .kind = image, .left = 352, .top = 8, .width = 40, .height = 29,
                  .hint = "Выход из программы.", .transparent = true},
    ControlRecord{.name = "numb", .kind = label, .left = 32, .top = 80, .width = 217, .height = 13,
                  .text = "100", .hint = "Число которое нужно получить.", .fontColour = clLightSteelBlue},
    ControlRecord{.name = "naideno", .kind = label, .left = 32, .top = 48, .width = 217, .height = 13,
                  .text = "0", .hint = "Количество найденых вариантов.", .fontColour = clLightSteelBlue},
    ControlRecord{.name = "auth", .kind = image, .left = 321, .top = 52, .width = 40, .height = 29,
                  .hint = "Информация об авторе программы.", .transparent = true},
    ControlRecord{.name = "killbmp", .kind = image, .left = 376, .top = 139, .width = 14, .height = 14,
                  .hint = "Очищение файла.", .transparent = true},
    ControlRecord{.name = "authback", .kind = image, .left = 416, .top = 192, .width = 215, .height = 65},
    ControlRecord{.name = "st2", .kind = ControlKind::memo, .left = 173, .top = 160, .width = 218,
                  .height = 132, .hint = "Полученные варианты.", .colour = clLightSteelBlue,
                  .tabOrder = 0, .tabStop = true},
    ControlRecord{.name = "xxx", .kind = ControlKind::edit, .left = 416, .top = 24, .width = 49,
                  .height = 21, .text = "xxx", .colour = clWindow, .sunkenFrame = true, .tabOrder = 1,
                  .tabStop = true},
    ControlRecord{.name = "back", .kind = ControlKind::panel, .left = 10000, .top = 0, .width = 400,
                  .height = 300, .colour = clBtnFace, .tabOrder = 2},
    ControlRecord{.name = "backbmp2", .kind = image, .left = 0, .top = 0, .width = 400, .height = 300,
                  .parent = "back"},
    ControlRecord{.name = "numbT", .kind = ControlKind::edit, .left = 10000, .top = 80, .width = 217,
                  .height = 13, .fontColour = clLightSteelBlue, .colour = clBlack, .tabOrder = 3,
                  .tabStop = true},
    ControlRecord{.name = "tim", .kind = ControlKind::timer, .interval = 1, .enabled = false},
};

}  // namespace

// A view of the array above, not a copy; the array has static storage, so the span stays valid
// while the program runs. The length is deduced, so an added record needs no count changed.
const std::span<const ControlRecord> form1Layout = layout;
