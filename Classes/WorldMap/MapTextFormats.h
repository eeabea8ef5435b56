#pragma once

#include <string>
#include <vector>

#include "orv/base/Geometry.h"

// The two small text forms of the map data.
namespace map_text {

// A point text "{x,y}": what lies between the first "{" and the first "}",
// split at the first ",", both halves read as decimal integers (spaces
// around them allowed). A text without both braces gives (0, 0).
orv::Point pointFromText(const std::string& text);

// A triple text "a-b-c" split at every "-"; empty pieces are kept, so the
// entries keep their places.
std::vector<std::string> splitTriple(const std::string& text);

// The entries joined with "-".
std::string joinTriple(const std::vector<std::string>& entries);

}  // namespace map_text
