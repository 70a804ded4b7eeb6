#pragma once
// The results file's layer on the Win32 file API, with a small write buffer
// so that a report costs one or two WriteFile calls.

#include <windows.h>

#include <string>
#include <string_view>

#include "results/text_file.h"

namespace ninefold {

// The system calls through which the layer hands its bytes to the file and
// releases it: the real ones, unless a test puts failing ones in their place.
struct FileCalls {
  decltype(&::WriteFile) writeFile = &::WriteFile;
  decltype(&::CloseHandle) closeHandle = &::CloseHandle;
};

class Win32TextFile : public TextFile {
 public:
  explicit Win32TextFile(FileCalls calls = {}) : calls_(calls) {}
  Win32TextFile(const Win32TextFile&) = delete;
  Win32TextFile& operator=(const Win32TextFile&) = delete;
  ~Win32TextFile() override;

  void bind(std::wstring path) override;
  int openAppend() override;
  int atLineStart(bool& atStart) override;
  int openRewrite() override;
  int writeLine(std::string_view text) override;
  int close() override;
  void abandon() override;

 private:
  static constexpr std::size_t kBufferSize = 4096;

  int open(DWORD access, DWORD disposition);
  int flush();
  void release();

  FileCalls calls_;
  std::wstring path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string buffer_;
};

}  // namespace ninefold
