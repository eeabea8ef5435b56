#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {

// Immutable-by-convention text object. Every scalar the game reads from the
// server or a property list is one of these, read through the conversions
// below: empty text reads 0 or false; "0" and "false" read false.
class String : public Ref {
public:
    // Returns an autoreleased object.
    static String* create(const std::string& text);
    // Returns an autoreleased object holding the printf-formatted text.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }

    // Leading integer of the text, as atoi reads it; 0 when there is none.
    int intValue() const;
    unsigned int uintValue() const;
    long long longValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

    int compare(const char* other) const { return text_.compare(other); }
    bool isEqual(const String* other) const { return other && other->text_ == text_; }

    void setString(const std::string& text) { text_ = text; }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// The same conversions for a plain text.
int textToInt(const std::string& text);
float textToFloat(const std::string& text);
double textToDouble(const std::string& text);
bool textToBool(const std::string& text);

}  // namespace orv
