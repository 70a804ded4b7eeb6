/*
 * Maps an error code to its message text and builds the exception that carries both.
 */
#include "results/in_out_error.h"

namespace ninefold {

std::string inOutErrorMessage(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

// The base class keeps its own copy of the message, so what() outlives the temporary string.
InOutError::InOutError(int code) : std::runtime_error(inOutErrorMessage(code)), code_(code) {}

}  // namespace ninefold
