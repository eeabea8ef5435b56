/*
 * Text wrapped as a reference-counted object, with conversions to numbers and bool. Numbers follow
 * the C library: a leading number is read and the rest ignored, so "12abc" gives 12 and "abc"
 * gives 0.
 */
#include "orv/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

String* String::create(const std::string& text) {
    return createAutoreleased(new (std::nothrow) String(text));
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It works on a copy because vsnprintf uses up the argument list, and
    // the second pass needs args intact.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        // One extra byte for the terminator: "abc" needs 3 and gets 4. A failed format returns a
        // negative length and leaves the text empty.
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return create(text);
}

int textToInt(const std::string& text) {
    return std::atoi(text.c_str());
}

float textToFloat(const std::string& text) {
    return text.empty() ? 0.0f : std::strtof(text.c_str(), nullptr);
}

double textToDouble(const std::string& text) {
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

bool textToBool(const std::string& text) {
    // The match is exact, so "False", "no" and "0.0" all count as true.
    return !(text.empty() || text == "0" || text == "false");
}

int String::intValue() const {
    return textToInt(text_);
}

unsigned int String::uintValue() const {
    return static_cast<unsigned int>(std::strtoul(text_.c_str(), nullptr, 10));
}

long long String::longValue() const {
    return std::atoll(text_.c_str());
}

float String::floatValue() const {
    return textToFloat(text_);
}

double String::doubleValue() const {
    return textToDouble(text_);
}

bool String::boolValue() const {
    return textToBool(text_);
}

}  // namespace orv
