#include "search/number_text.h"
namespace ninefold { std::size_t formatNumber(long double, char, char*) { return 0; } std::string formatNumber(long double, char) { return {}; } long double parseNumber(std::string_view, char) { return 0; } }
