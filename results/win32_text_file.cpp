#include "results/win32_text_file.h"

namespace ninefold {
namespace {

int lastError() { return static_cast<int>(GetLastError()); }

}  // namespace

Win32TextFile::~Win32TextFile() { release(); }

void Win32TextFile::bind(std::wstring path) {
  release();
  buffer_.clear();
  path_ = std::move(path);
}

int Win32TextFile::openAppend() {
  if (int code = open(GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING)) return code;
  if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, nullptr, FILE_END)) {
    const int code = lastError();
    release();
    return code;
  }
  return 0;
}

// Reads the last two bytes; the file is open for reading too, and the read
// leaves the file pointer at the end, where the writes go.
int Win32TextFile::atLineStart(bool& atStart) {
  if (handle_ == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle_, &size)) return lastError();
  atStart = size.QuadPart == 0;
  if (size.QuadPart < 2) return 0;
  LARGE_INTEGER lastTwo;
  lastTwo.QuadPart = -2;
  char last[2];
  DWORD got = 0;
  if (!SetFilePointerEx(handle_, lastTwo, nullptr, FILE_END) ||
      !ReadFile(handle_, last, sizeof last, &got, nullptr))
    return lastError();
  atStart = got == 2 && last[0] == '\r' && last[1] == '\n';
  return 0;
}

int Win32TextFile::openRewrite() { return open(GENERIC_WRITE, CREATE_ALWAYS); }

int Win32TextFile::writeLine(std::string_view text) {
  if (handle_ == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  buffer_.append(text);
  buffer_.append("\r\n");
  return buffer_.size() >= kBufferSize ? flush() : 0;
}

int Win32TextFile::close() {
  if (handle_ == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  const int flushCode = flush();
  const int closeCode = calls_.closeHandle(handle_) ? 0 : lastError();
  handle_ = INVALID_HANDLE_VALUE;
  return flushCode ? flushCode : closeCode;
}

// Whatever was buffered before the failure still goes to the file, so a
// broken-off report shows how far it got.
void Win32TextFile::abandon() {
  if (handle_ != INVALID_HANDLE_VALUE) flush();
  release();
}

int Win32TextFile::open(DWORD access, DWORD disposition) {
  release();
  buffer_.clear();
  handle_ = CreateFileW(path_.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle_ == INVALID_HANDLE_VALUE ? lastError() : 0;
}

// The buffer is emptied even when the write fails: the bytes are either in
// the file or lost with the error, and never written twice. A short write to
// a disk file means the disk is full, which the system reports as such
// everywhere else.
int Win32TextFile::flush() {
  if (buffer_.empty()) return 0;
  DWORD written = 0;
  const BOOL ok = calls_.writeFile(handle_, buffer_.data(), static_cast<DWORD>(buffer_.size()),
                                   &written, nullptr);
  const int code = !ok ? lastError() : written != buffer_.size() ? ERROR_DISK_FULL : 0;
  buffer_.clear();
  return code;
}

void Win32TextFile::release() {
  if (handle_ != INVALID_HANDLE_VALUE) calls_.closeHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

}  // namespace ninefold
