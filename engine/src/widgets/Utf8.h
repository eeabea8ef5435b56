#pragma once

#include <cstddef>
#include <string>

namespace orv {
namespace utf8 {

// Text lengths for typed input, in code points. A byte that does not start a
// well-formed sequence counts as one code point of its own, so malformed text
// is never cut inside a character and never read past its end.

std::size_t codePointCount(const std::string& text);
// The first `count` code points of the text.
std::string truncate(const std::string& text, std::size_t count);
// Removes the last code point and returns it; empty text gives "".
std::string popBack(std::string& text);

}  // namespace utf8
}  // namespace orv
