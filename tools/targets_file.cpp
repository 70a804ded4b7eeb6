#include "tools/targets_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/line_reader.h"

namespace ninefold {

std::optional<std::string> targetLineFault(std::string_view text, std::uint64_t length) {
  if (length == 0) return "an empty line is no target";
  if (length > longestTargetLine) {
    return "a line of " + std::to_string(length) + " bytes is too long to be a target";
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return std::string("the control byte ") + code + " is in no target";
    }
  }
  return std::nullopt;
}

TargetsFile readTargetsFile(const std::string& path) {
  TargetsFile file;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
  if (!stream) {
    file.failure = std::strerror(errno);
    return file;
  }
  std::uint64_t lineNumber = 0;
  LineReader reader(longestTargetLine, [&](std::string_view text, std::uint64_t length) {
    ++lineNumber;
    if (const std::optional<std::string> fault = targetLineFault(text, length)) {
      std::fprintf(stderr, "%s, line %llu: %s\n", path.c_str(),
                   static_cast<unsigned long long>(lineNumber), fault->c_str());
      ++file.badLines;
      return;
    }
    file.targets.emplace_back(text);
  });
  char chunk[1 << 16];
  for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, stream.get())) > 0;) {
    reader.feed(std::string_view(chunk, read));
  }
  if (std::ferror(stream.get())) {
    file.failure = std::strerror(errno);
    return file;
  }
  reader.finish();
  return file;
}

}  // namespace ninefold
