#pragma once
// The targets of ninefold-solve --targets FILE ("-": standard input): one
// a line (LF or CR LF, a byte-order mark at the start dropped), each a
// target as on the command line, read as they come. Lines that can be no
// target (empty ones, ones with control bytes, ones too long to hold) are
// handed on too, with why, so that each line of the file gets its answer.

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "tools/input_chunks.h"
#include "tools/line_reader.h"

namespace ninefold {

// Longer lines are named, not held: no result text comes near it.
inline constexpr std::size_t longestTargetLine = 1024;

// Why a line (`length` bytes, of which `text` holds up to
// longestTargetLine) can be no target, or nothing when it can.
std::optional<std::string> targetLineFault(std::string_view text, std::uint64_t length);

struct TargetLine {
  std::string text;                  // the target, where there is no fault
  std::optional<std::string> fault;  // why the line can be no target
  std::uint64_t number = 0;          // its line number in the file
};

class TargetsFile {
 public:
  TargetsFile(const std::string& path, const std::atomic<bool>* stop);

  // The next line: at once where a line is at hand, otherwise once more
  // of the input has come; nothing at the end of the file.
  std::optional<TargetLine> next();
  // Whether next() would answer without waiting for input.
  bool hasLineAtHand() const { return !lines_.empty(); }
  const std::optional<std::string>& failure() const { return chunks_.failure(); }
  std::uint64_t lineCount() const { return lineCount_; }

 private:
  void readChunk();

  InputChunks chunks_;
  LineReader reader_;
  std::deque<TargetLine> lines_;
  std::uint64_t lineCount_ = 0;
  bool atStart_ = true, ended_ = false;
  std::string start_;  // the first bytes, until a byte-order mark is told apart
};

}  // namespace ninefold
