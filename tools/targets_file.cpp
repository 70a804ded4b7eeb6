/*
 * Turns input read in chunks into a queue of numbered lines, each with its text or the reason it
 * can be no target. next() reads chunks until the queue holds a line or the input ends; the
 * reader's callback judges the lines and queues them. The first bytes wait in `start_` until a
 * byte-order mark is found or ruled out.
 */
#include "tools/targets_file.h"

#include <cstdio>
#include <cstring>

namespace ninefold {

std::optional<std::string> targetLineFault(std::string_view text, std::uint64_t length) {
  if (length == 0) return "an empty line is no target";
  if (length > longestTargetLine) {
    return "a line of " + std::to_string(length) + " bytes is too long to be a target";
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast keeps bytes from 0x80 up from comparing as negative, so UTF-8 text passes; a tab
    // (0x09) does not.
    if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return std::string("the control byte ") + code + " is in no target";
    }
  }
  return std::nullopt;
}

TargetsFile::TargetsFile(const std::string& path, const std::atomic<bool>* stop)
    : chunks_(path, stop),
      reader_(longestTargetLine, [this](std::string_view text, std::uint64_t length) {
        TargetLine line;
        line.number = ++lineCount_;
        line.fault = targetLineFault(text, length);
        if (!line.fault) line.text = std::string(text);
        lines_.push_back(std::move(line));
      }) {}

void TargetsFile::readChunk() {
  char chunk[1 << 16];
  const std::size_t read = chunks_.read(chunk, sizeof chunk);
  if (read == 0) {
    // An input that ended inside a possible mark still has its bytes in `start_`; they have to be
    // fed before finish().
    if (atStart_) reader_.feed(start_);
    reader_.finish();
    ended_ = true;
    return;
  }
  std::string_view bytes(chunk, read);
  if (atStart_) {
    // Until three bytes have come, a mark may still be under way.
    start_.append(bytes);
    constexpr std::size_t markLength = sizeof byteOrderMark - 1;
    if (start_.size() < markLength && std::string_view(byteOrderMark).starts_with(start_)) return;
    atStart_ = false;
    bytes = start_;
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(markLength);
  }
  reader_.feed(bytes);
}

std::optional<TargetLine> TargetsFile::next() {
  while (lines_.empty() && !ended_) readChunk();
  if (lines_.empty()) return std::nullopt;
  TargetLine line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace ninefold
