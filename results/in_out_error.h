#pragma once
// The program's input/output error: the code of the step that failed and
// the message the error box shows for it.

#include <stdexcept>
#include <string>

namespace ninefold {

// The message for an input/output error code; unknown codes read
// "I/O error <code>".
std::string inOutErrorMessage(int code);

class InOutError : public std::runtime_error {
 public:
  explicit InOutError(int code);
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace ninefold
