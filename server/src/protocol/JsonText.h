#pragma once

// JsonText: parsing and writing JSON texts and number texts as the protocol needs.

#include <json/json.h>

#include <cstdint>
#include <string>

namespace gameserver {

// Reading and writing JSON texts the way the protocol needs them.
class JsonText {
public:
    // Parses a whole text; false on any syntax error, trailing garbage or
    // nesting deeper than 64.
    static bool parse(const std::string& text, Json::Value& value);
    // Compact text of a value.
    static std::string write(const Json::Value& value);
    // A decimal integer text (optional sign, digits only) within int range.
    static bool parseInt(const std::string& text, int& value);
    static bool parseInt64(const std::string& text, std::int64_t& value);
    // A decimal number text such as "2.500000".
    static bool parseDouble(const std::string& text, double& value);
};

}  // namespace gameserver
