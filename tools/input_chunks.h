#pragma once
// Reading a file or standard input in chunks as they come: a read returns
// what is there, up to a chunk, without waiting for the chunk to fill, so
// a tool that answers each chunk's lines answers a terminal or a pipe
// that pauses at once, and a file in chunks as large as fread's.

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace ninefold {

class InputChunks {
 public:
  // "-" is standard input. failure() says why a file could not be opened.
  // A read that a signal breaks off ends the input when `stop` is set.
  explicit InputChunks(const std::string& path, const std::atomic<bool>* stop = nullptr);
  InputChunks(const InputChunks&) = delete;
  InputChunks& operator=(const InputChunks&) = delete;
  ~InputChunks();

  // The next bytes into buffer (at most `size`): how many, 0 at the end or
  // on a failure.
  std::size_t read(char* buffer, std::size_t size);
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  int descriptor_ = -1;
  bool ownsDescriptor_ = false;
  const std::atomic<bool>* stop_;
  std::optional<std::string> failure_;
};

// A UTF-8 byte-order mark, which some editors put at the start of a text.
inline constexpr char byteOrderMark[] = "\xef\xbb\xbf";

}  // namespace ninefold
