#pragma once
// The expressions under a prefix, counted and split into tasks for the
// walk (solver/space_walk.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ninefold {

// How many expressions begin with `prefix`, a well-formed beginning.
std::uint64_t expressionsUnder(std::string_view prefix);

// The prefix's extensions by up to three more characters (the whole space
// makes 288 of them), in the walk's order: their walks, one after the
// other, visit the expressions under the prefix in the same order as one
// walk of it.
std::vector<std::string> tasksUnder(std::string_view prefix);

}  // namespace ninefold
