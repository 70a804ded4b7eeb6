#pragma once
// Splits a byte stream, fed in chunks of any size, into lines at LF, with a
// CR before the LF dropped. Only the start of a line is kept: a line longer
// than `keep` bytes is counted, not held, so memory stays bounded and every
// byte is looked at once however long the lines are.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ninefold {

class LineReader {
 public:
  // Receives each line without its line end: its bytes in `text`, or when
  // `length` (all of its bytes) is more than text.size(), only its start.
  using LineHandler = std::function<void(std::string_view text, std::uint64_t length)>;

  LineReader(std::size_t keep, LineHandler handler);

  void feed(std::string_view chunk);
  // Hands over the last line when the stream does not end with a line end.
  void finish();

 private:
  void take(std::string_view piece);
  void endLine();

  std::size_t keep_;
  LineHandler handler_;
  std::string kept_;  // the first keep_ + 1 bytes of the line under way (room for its CR)
  std::uint64_t length_ = 0;
  bool endsWithCr_ = false;
};

}  // namespace ninefold
