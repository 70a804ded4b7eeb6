#pragma once
// The results file's layer on the Win32 file API, with a small write buffer
// so that a report costs one or two WriteFile calls.

#include <windows.h>

#include <string>
#include <string_view>

#include "results/text_file.h"

namespace ninefold {

class Win32TextFile : public TextFile {
 public:
  Win32TextFile() = default;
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

  std::wstring path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string buffer_;
};

}  // namespace ninefold
