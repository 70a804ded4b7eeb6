// What the window shows is what the results file gets: text pasted into
// the list and into the target editor holds only characters of the ANSI
// code page, each one what the file gets for it. Run under code page 1252
// (no "Ж") and 1251 (no "ñ").

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/rig/e2e_config.h"
#include "e2e/tests/ninefold_test.h"

namespace ninefold::e2e {
namespace {

// A letter that one code page lacks, one that the other lacks, one that
// both hold at different bytes, and an ASCII letter.
constexpr std::string_view pasted = "\u00f1\u0416\u20acx";

struct CodePage {
  const char* name;
  const char* locale;
  std::string shown;  // what the control shows after the paste, as UTF-8
  std::string bytes;  // what the results file gets for it
};

const CodePage codePages[] = {
    {"cp1252", "en_US.UTF-8", "\u00f1?\u20acx", "\xf1?\x80x"},
    {"cp1251", "ru_RU.UTF-8", "n\u0416\u20acx", "n\xc6\x88x"},  // best fit for the ñ
};

class CodePageTest : public NinefoldTest, public ::testing::WithParamInterface<CodePage> {
 protected:
  Environment runSettings() const override {
    return {{"LOCPATH", config::locales().string()},
            {"LANG", GetParam().locale},
            {"LC_ALL", GetParam().locale}};
  }
};

TEST_P(CodePageTest, PastedTextIsShownAndSavedAsTheCodePageHoldsIt) {
  ASSERT_NO_FATAL_FAILURE(clearResultsFile());
  focusForKeys();

  clickOn(layout::list);
  pasteIntoFocusedEditor(pasted);
  EXPECT_EQ(copyOfFocusedEditor(), GetParam().shown) << "what the list shows";

  clickOn(layout::targetRow);
  ASSERT_TRUE(waitUntil([&] { return targetEditorShown(); }, reaction));
  pasteIntoFocusedEditor(pasted);  // over the selected "100"
  EXPECT_EQ(copyOfFocusedEditor(), GetParam().shown) << "what the target editor shows";
  tapKey(XK_Return);
  ASSERT_TRUE(waitUntil([&] { return !targetEditorShown(); }, reaction));

  EXPECT_EQ(exitByButton(), 0);
  const ResultsText text = resultsWrittenByExit();
  const std::optional<Report> report = parseOnlyReport(text.lines);
  ASSERT_TRUE(report) << describe(text);
  EXPECT_EQ(report->target, GetParam().bytes);
  EXPECT_EQ(report->hitLines, std::vector<std::string>{GetParam().bytes});
}

void PrintTo(const CodePage& codePage, std::ostream* out) { *out << codePage.name; }

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageTest, ::testing::ValuesIn(codePages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ninefold::e2e
