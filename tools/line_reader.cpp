/*
 * Hands a line that lies within one chunk straight to the handler; one that spans chunks gathers
 * in kept_, with length_ above 0 meaning that it is under way.
 */
#include "tools/line_reader.h"

#include <cstring>
#include <utility>

namespace ninefold {
namespace {

std::string_view withoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

LineReader::LineReader(std::size_t keep, LineHandler handler)
    : keep_(keep), handler_(std::move(handler)) {
  kept_.reserve(keep_ + 1);
}

void LineReader::feed(std::string_view chunk) {
  while (!chunk.empty()) {
    const void* found = std::memchr(chunk.data(), '\n', chunk.size());
    if (!found) {
      take(chunk);
      return;
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - chunk.data());
    if (length_ == 0) {
      // The whole line lies in this chunk: no copy.
      const std::string_view line = withoutCr(chunk.substr(0, end));
      handler_(line, line.size());
    } else {
      take(chunk.substr(0, end));
      endLine();
    }
    chunk.remove_prefix(end + 1);
  }
}

void LineReader::finish() {
  if (length_ > 0) endLine();
}

void LineReader::take(std::string_view piece) {
  if (piece.empty()) return;
  const std::size_t room = keep_ + 1 - kept_.size();
  kept_.append(piece.substr(0, room));
  length_ += piece.size();
  // An LF that opens a chunk gives an empty piece, which never gets here, so a CR that ended the
  // chunk before still counts.
  endsWithCr_ = piece.back() == '\r';
}

void LineReader::endLine() {
  const std::uint64_t length = length_ - (endsWithCr_ ? 1 : 0);
  std::string_view text(kept_);
  // With keep_ 17, a line of 17 bytes and a CR is kept as 18 bytes with length 17: this cuts the
  // CR.
  if (text.size() > length) text = text.substr(0, static_cast<std::size_t>(length));
  handler_(text, length);
  kept_.clear();
  length_ = 0;
  endsWithCr_ = false;
}

}  // namespace ninefold
