/*
 * Reads one descriptor, standard input or a file opened here, by direct system calls; the first
 * failure, at opening or later, is kept and makes each later read return 0.
 */
#include "tools/input_chunks.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ninefold {
namespace {

#ifdef _WIN32
int openForReading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY); }
int readSome(int descriptor, char* buffer, std::size_t size) {
  return _read(descriptor, buffer, static_cast<unsigned>(size));
}
void closeDescriptor(int descriptor) { _close(descriptor); }
#else
int openForReading(const char* path) { return open(path, O_RDONLY); }
long readSome(int descriptor, char* buffer, std::size_t size) {
  return read(descriptor, buffer, size);
}
void closeDescriptor(int descriptor) { close(descriptor); }
#endif

}  // namespace

InputChunks::InputChunks(const std::string& path, const std::atomic<bool>* stop) : stop_(stop) {
  if (path == "-") {
#ifdef _WIN32
    // Bytes as they are: a text-mode stream would end at the first Ctrl+Z.
    _setmode(0, _O_BINARY);
#endif
    // Borrowed: ownsDescriptor_ stays false, so the destructor leaves standard input open.
    descriptor_ = 0;
    return;
  }
  descriptor_ = openForReading(path.c_str());
  if (descriptor_ < 0) {
    // Taken at once, before another call can change errno.
    failure_ = std::strerror(errno);
    return;
  }
  ownsDescriptor_ = true;
}

InputChunks::~InputChunks() {
  if (ownsDescriptor_) closeDescriptor(descriptor_);
}

std::size_t InputChunks::read(char* buffer, std::size_t size) {
  if (failure_ || descriptor_ < 0) return 0;
  for (;;) {
    const auto got = readSome(descriptor_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) {  // Ctrl+C, or another signal
      // This 0 leaves failure_ empty, so to the caller an interrupted input looks like its end;
      // the flag tells them apart. Without a set flag the read is tried again.
      if (stop_ && stop_->load()) return 0;
      continue;
    }
    failure_ = std::strerror(errno);
    return 0;
  }
}

}  // namespace ninefold
