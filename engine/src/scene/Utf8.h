#pragma once

#include <string>
#include <vector>

namespace orv {
namespace utf8 {

// The code points of a UTF-8 text. A byte that does not start a well-formed
// sequence (a stray continuation byte, a lead byte whose sequence is cut
// short, an overlong or out-of-range form) stands for itself as one code
// point, so a damaged text still measures one character per damaged byte
// instead of running into its neighbours.
std::vector<char32_t> decode(const std::string& text);

// Splits at '\n'; "a\n" is two lines, "" none.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace utf8
}  // namespace orv
