/*
 * Checks the derived path against a table of program paths, from drive-relative names to an empty
 * string.
 */
#include "results/results_path.h"

#include <gtest/gtest.h>

namespace ninefold {
namespace {

TEST(ResultsPath, ReplacesTheFileNameAfterTheLastSeparator) {
  // A forward slash is no separator here: C:/Games/ninefold.exe is cut after the colon, at length
  // 2, which leaves C: before the file name.
  const struct {
    const wchar_t* program;
    const wchar_t* results;
  } cases[] = {
      {L"C:\\Games\\Ninefold\\ninefold.exe", L"C:\\Games\\Ninefold\\combinations.txt"},
      {L"\\\\server\\share\\n.exe", L"\\\\server\\share\\combinations.txt"},
      {L"C:ninefold.exe", L"C:combinations.txt"},
      {L"C:\\dir\\sub:x.exe", L"C:\\dir\\sub:combinations.txt"},
      {L"ninefold.exe", L"combinations.txt"},
      {L"", L"combinations.txt"},
      {L"C:\\Games\\", L"C:\\Games\\combinations.txt"},
      {L"C:/Games/ninefold.exe", L"C:combinations.txt"},
      {L"C:\\\u0420\u0435\u0437\u0443\u043b\u044c\u0442\u0430\u0442\u044b\\\u6570.exe",
       L"C:\\\u0420\u0435\u0437\u0443\u043b\u044c\u0442\u0430\u0442\u044b\\combinations.txt"},
  };
  for (const auto& c : cases) {
    // PrintToString makes narrow text of the wide path for the trace.
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.program)));
    EXPECT_EQ(resultsPath(c.program), c.results);
  }
}

}  // namespace
}  // namespace ninefold
