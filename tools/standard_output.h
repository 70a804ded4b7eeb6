#pragma once
// Standard output for the command-line tools, with its first failure
// remembered, so that a failed write is never reported as success.

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace ninefold {

class StandardOutput {
 public:
  bool write(std::string_view text) {
    if (!failed_ && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) fail();
    return !failed_;
  }
  bool flush() {
    if (!failed_ && std::fflush(stdout) != 0) fail();
    return !failed_;
  }
  // Flushes and closes; false when anything could not be written. The
  // error flag counts too: a stream that the runtime does not buffer (a
  // device, on Windows) can fail inside fwrite without fwrite saying so.
  bool close() {
    if (!failed_ && (std::fflush(stdout) != 0 || std::ferror(stdout))) fail();
    if (std::fclose(stdout) != 0 && !failed_) fail();
    return !failed_;
  }
  bool failed() const { return failed_; }
  int errorNumber() const { return errorNumber_; }

 private:
  void fail() {
    failed_ = true;
    errorNumber_ = errno;
  }
  bool failed_ = false;
  int errorNumber_ = 0;
};

}  // namespace ninefold
