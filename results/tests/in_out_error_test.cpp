/*
 * Runs one table of codes through both the message function and the exception, so the two must
 * agree on each text.
 */
#include "results/in_out_error.h"

#include <gtest/gtest.h>

namespace ninefold {
namespace {

TEST(InOutError, MessageComesFromTheCode) {
  // 0, 1, 32, 112 and -5 have no text of their own and expect the number itself.
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {0, "I/O error 0"},
      {1, "I/O error 1"},
      {32, "I/O error 32"},
      {112, "I/O error 112"},
      {-5, "I/O error -5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(inOutErrorMessage(c.code), c.message);
    const InOutError error(c.code);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_STREQ(error.what(), c.message);
  }
}

}  // namespace
}  // namespace ninefold
