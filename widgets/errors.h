#pragma once
// Failures the widget layer raises itself.

#include <stdexcept>

namespace widgets {

// The system could not give a resource, such as a timer.
class OutOfResourcesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace widgets
