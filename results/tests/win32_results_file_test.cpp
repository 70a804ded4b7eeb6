// The actions on the real file layer, in a fresh folder per test whose name
// is not ASCII.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "results/in_out_error.h"
#include "results/results_file.h"
#include "results/tests/report_cases.h"
#include "results/win32_text_file.h"

namespace ninefold {
namespace {

using sample_reports::ReportCase;
using sample_reports::reportCases;

// Closes a handle that a test holds on the file.
struct HeldFile {
  // Takes over the handle; the default means that nothing is held yet.
  explicit HeldFile(HANDLE held = INVALID_HANDLE_VALUE) : handle(held) {}
  // A copy would close the same handle a second time.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() { release(); }
  // May be called before the destructor; resetting the handle makes the second call do nothing.
  void release() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
  HANDLE handle;
};

// Never creates the file. With a share of 0 the open succeeds only while nobody else has the file
// open, which makes it a probe for a leftover lock. The caller must close the handle.
HANDLE openForWriting(const std::wstring& path, DWORD share) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Replaces the whole content. The ASSERT macros need a void function and leave only this helper
// when they fail; the calling test goes on.
void writeFile(const std::wstring& path, const std::string& bytes) {
  HeldFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_NE(file.handle, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(
      WriteFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ASSERT_EQ(written, bytes.size());
}

// The file's bytes, or "<missing>" or "<folder>".
std::string describe(const std::wstring& path) {
  // Attributes come first because a plain CreateFileW cannot open a folder.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "<missing>";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "<folder>";
  // Sharing both ways lets this read succeed while a test still holds its own read handle on the
  // file.
  HeldFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr));
  if (file.handle == INVALID_HANDLE_VALUE) return "<unreadable>";
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  // At the end of the file ReadFile succeeds with 0 bytes, which ends the loop.
  while (ReadFile(file.handle, chunk, sizeof chunk, &got, nullptr) && got > 0)
    bytes.append(chunk, got);
  return bytes;
}

// The first `count` lines of a report's bytes.
std::string firstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  // Each round moves end just past the next CR LF: for "ab\r\ncd\r\n" and a count of 1 it stops at
  // 4. The bytes must hold at least count line ends, since the result of find is used unchecked.
  for (int i = 0; i < count; ++i) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}

// The list is built once and lives until the program ends, so the returned reference stays valid
// across tests.
const ReportCase& reportCase(std::string_view name) {
  static const std::vector<ReportCase> cases = reportCases();
  for (const ReportCase& c : cases)
    if (name == c.name) return c;
  throw std::logic_error("no such report case");
}

// Gives each test its own folder, the results file's path in it and a layer on the real system
// calls. The file itself is not created: a test that appends must first write it or clear it.
class ResultsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The serial separates the tests of one process, the process id those of processes running
    // side by side.
    static int serial = 0;
    wchar_t temp[MAX_PATH + 1];
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
    folder_ = std::wstring(temp) + L"ninefold-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(++serial) +
              L"-\u0420\u0435\u0437\u0443\u043b\u044c\u0442\u0430\u0442\u044b\\";
    // Fails if the folder already exists, so no test starts on old content. folder_ ends with a
    // backslash, so names are appended to it directly.
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    path_ = folder_ + L"combinations.txt";
  }

  void TearDown() override {
    // A read-only file could not be deleted, so the attribute goes first. Where the file is
    // missing this call fails without effect.
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    // With an error code remove_all reports instead of throwing, and a folder that cannot be
    // removed does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::wstring folder_;
  std::wstring path_;
  Win32TextFile resultsFile_;
};

TEST_F(ResultsFolder, AppendsEachReportExactlyAfterForeignContent) {
  const std::string foreign = "kept by hand\r\n";
  for (const ReportCase& c : reportCases()) {
    SCOPED_TRACE(c.name);
    writeFile(path_, foreign);
    appendReport(resultsFile_, path_, c.report);
    EXPECT_EQ(describe(path_), foreign + c.bytes);
  }
}

// What the file held stays exactly as it was; a report that would start in
// the middle of a line gets a line end before it.
TEST_F(ResultsFolder, AReportStartsOnALineOfItsOwn) {
  const ReportCase& report = reportCase("two hits");
  // Five lines are the rule and the four captions, so the cut falls inside the first list line, as
  // in a report broken off there.
  const std::string cutOff = firstLines(report.bytes, 5) + "9*4*2+5-1+7";
  const struct {
    std::string before;
    std::string between;
  } cases[] = {
      {"", ""},           {"\r\n", ""},        {report.bytes, ""},
      {cutOff, "\r\n"},   {"x", "\r\n"},       {"no line end\x1A", "\r\n"},
      {"a CR\r", "\r\n"}, {"an LF\n", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    writeFile(path_, c.before);
    appendReport(resultsFile_, path_, report.report);
    EXPECT_EQ(describe(path_), c.before + c.between + report.bytes);
  }
}

TEST_F(ResultsFolder, TwoExitsGiveTwoReportsInOrder) {
  const ReportCase& first = reportCase("before any search");
  const ReportCase& second = reportCase("two hits");
  // Append opens only an existing file, so an empty one has to be there first.
  writeFile(path_, "");
  appendReport(resultsFile_, path_, first.report);
  appendReport(resultsFile_, path_, second.report);
  EXPECT_EQ(describe(path_), first.bytes + second.bytes);
}

TEST_F(ResultsFolder, ClearLeavesAnEmptyFile) {
  const struct {
    const char* name;
    bool exists;
    std::string content;
  } cases[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"full", true, reportCase("many hits").bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the row before; otherwise the "missing" row would depend on its place in
    // the table.
    DeleteFileW(path_.c_str());
    if (c.exists) writeFile(path_, c.content);
    clearResultsFile(resultsFile_, path_);
    EXPECT_EQ(describe(path_), "");
  }
}

// The first append fails because the file does not exist; Clear then creates it. The same layer
// object serves all three actions, so a failed one must leave it usable.
TEST_F(ResultsFolder, ExitAfterAFailedExitWorks) {
  const ReportCase& report = reportCase("two hits");
  EXPECT_THROW(appendReport(resultsFile_, path_, report.report), InOutError);
  clearResultsFile(resultsFile_, path_);
  appendReport(resultsFile_, path_, report.report);
  EXPECT_EQ(describe(path_), report.bytes);
}

enum class Obstacle { kNoFile, kNoFolder, kReadOnly, kFolderInPlace, kHeldByAnother };
enum class Action { kExit, kClear };

// The name becomes the last part of the test's name, so it must be unique and made of letters and
// digits.
struct OpenFailure {
  const char* name;
  Obstacle obstacle;
  Action action;
  int code;
  const char* message;
};

class FailedOpen : public ResultsFolder, public ::testing::WithParamInterface<OpenFailure> {
 protected:
  // Puts the obstacle in place and returns the path the action is given.
  std::wstring prepare(Obstacle obstacle, HeldFile& holder) {
    switch (obstacle) {
      case Obstacle::kNoFile: return path_;
      // Here the folder is missing and not just the file, which the system reports as 3 instead of
      // 2.
      case Obstacle::kNoFolder: return folder_ + L"absent\\combinations.txt";
      case Obstacle::kReadOnly:
        writeFile(path_, kBefore);
        SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
        return path_;
      case Obstacle::kFolderInPlace: CreateDirectoryW(path_.c_str(), nullptr); return path_;
      case Obstacle::kHeldByAnother:
        writeFile(path_, kBefore);
        // The holder shares reading only, so the layer's request for write access is refused with
        // 32, a sharing violation.
        holder.handle = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        return path_;
    }
    return path_;
  }

  static inline const std::string kBefore = "an earlier report\r\n";
};

TEST_P(FailedOpen, ReportsTheSystemsCodeAndLeavesTheFileAsItWas) {
  const OpenFailure& c = GetParam();
  // Declared here so that the handle stays open throughout the action.
  HeldFile holder;
  const std::wstring path = prepare(c.obstacle, holder);
  // Wine keeps the read-only attribute in the Unix permissions, which do not
  // stop root.
  if (c.obstacle == Obstacle::kReadOnly &&
      HeldFile(openForWriting(path, 0)).handle != INVALID_HANDLE_VALUE)
    GTEST_SKIP() << "the read-only attribute is not enforced for this user";
  // Taken with the obstacle in place. "<missing>" and "<folder>" are compared like content, so a
  // failed action must not create anything either.
  const std::string before = describe(path);
  try {
    if (c.action == Action::kExit) {
      appendReport(resultsFile_, path, reportCase("two hits").report);
    } else {
      clearResultsFile(resultsFile_, path);
    }
    ADD_FAILURE() << "no error: the action must fail at the open and change nothing";
  } catch (const InOutError& e) {
    EXPECT_EQ(e.code(), c.code);
    EXPECT_STREQ(e.what(), c.message);
  }
  holder.release();
  EXPECT_EQ(describe(path), before);
}

// Nine of the ten pairs of obstacle and action are listed. Clear without a file is not among them
// because it creates the file and succeeds.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, FailedOpen,
    ::testing::Values(
        OpenFailure{"ExitNoFile", Obstacle::kNoFile, Action::kExit, 2, "File not found"},
        OpenFailure{"ExitNoFolder", Obstacle::kNoFolder, Action::kExit, 3, "Invalid filename"},
        OpenFailure{"ClearNoFolder", Obstacle::kNoFolder, Action::kClear, 3, "Invalid filename"},
        OpenFailure{"ExitReadOnly", Obstacle::kReadOnly, Action::kExit, 5, "File access denied"},
        OpenFailure{"ClearReadOnly", Obstacle::kReadOnly, Action::kClear, 5, "File access denied"},
        OpenFailure{"ExitFolderInPlace", Obstacle::kFolderInPlace, Action::kExit, 5,
                    "File access denied"},
        OpenFailure{"ClearFolderInPlace", Obstacle::kFolderInPlace, Action::kClear, 5,
                    "File access denied"},
        OpenFailure{"ExitHeldByAnother", Obstacle::kHeldByAnother, Action::kExit, 32,
                    "I/O error 32"},
        OpenFailure{"ClearHeldByAnother", Obstacle::kHeldByAnother, Action::kClear, 32,
                    "I/O error 32"}),
    [](const ::testing::TestParamInfo<OpenFailure>& test) { return std::string(test.param.name); });

// Stand-ins for the system calls under the real file layer: a disk that
// takes only so many more bytes (WriteFile then writes fewer than it was
// given, and says so), and a CloseHandle that releases the handle but
// reports an error, as when the last bytes go out at the close.
struct Disk {
  DWORD room = MAXDWORD;
  DWORD closeError = 0;
};
// The layer takes plain function pointers, which carry no state, so the two functions below share
// this global. Each row sets it anew before its action runs.
Disk disk;

// With room for 1000 bytes and 4112 offered, 1000 are written, room drops to 0 and the call still
// returns success; the layer has to notice the short count itself.
BOOL WINAPI writeWithinRoom(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                            LPOVERLAPPED overlapped) {
  const DWORD taken = size < disk.room ? size : disk.room;
  disk.room -= taken;
  return WriteFile(file, bytes, taken, written, overlapped);
}

// The real close comes first, so the file is free even when FALSE is returned. The error is set
// last because the layer reads it right after the call.
BOOL WINAPI closeReportingError(HANDLE handle) {
  if (!CloseHandle(handle) || disk.closeError == 0) return disk.closeError == 0;
  SetLastError(disk.closeError);
  return FALSE;
}

TEST_F(ResultsFolder, AFullDiskBreaksTheReportOffAndTheFileIsFreeAgain) {
  // "two hits" has 208 bytes, below the 4096 that trigger a write, so all of it goes out at the
  // close. "many hits" has 10949: the layer writes 4112, then 4104, and the last 2733 at the
  // close, where 10 bytes too little room cuts only that final write.
  const struct {
    const char* name;
    const char* report;
    DWORD room;  // bytes the disk takes; MAXDWORD for all
    DWORD closeError;
  } cases[] = {
      {"short write at the close", "two hits", 40, 0},
      {"short write while the report is written", "many hits", 1000, 0},
      {"short write of the rest at the close", "many hits",
       static_cast<DWORD>(reportCase("many hits").bytes.size() - 10), 0},
      {"nothing more fits", "two hits", 0, 0},
      {"the close fails", "two hits", MAXDWORD, ERROR_DISK_FULL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportCase& report = reportCase(c.report);
    writeFile(path_, "");
    disk = {c.room, c.closeError};
    // Only this layer gets the limited calls; the fixture's own layer keeps the real ones for the
    // next report.
    Win32TextFile layer({&writeWithinRoom, &closeReportingError});
    try {
      appendReport(layer, path_, report.report);
      ADD_FAILURE() << "no error";
    } catch (const InOutError& e) {
      EXPECT_STREQ(e.what(), "I/O error 112");
    }
    // substr stops at the end of the text, so MAXDWORD gives the whole report: when only the close
    // fails, all bytes have arrived.
    const std::string reached = report.bytes.substr(0, c.room);
    EXPECT_EQ(describe(path_), reached);
    // layer is still alive here, so the lock must have been released by the failed action and not
    // by the destructor. The probe's handle closes at the end of this statement, before the next
    // append.
    EXPECT_NE(HeldFile(openForWriting(path_, 0)).handle, INVALID_HANDLE_VALUE)
        << "the failed action must release the file";

    // The next report starts on a line of its own.
    const bool atLineStart = reached.empty() || reached.ends_with("\r\n");
    appendReport(resultsFile_, path_, report.report);
    EXPECT_EQ(describe(path_), reached + (atLineStart ? "" : "\r\n") + report.bytes);
  }
}

}  // namespace
}  // namespace ninefold
