#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The game's wire format written out again for the tests, without the game's
// code: RC4 as published with uppercase hexadecimal, and the styled JSON text
// of the objects the requests send (members in ascending byte order of their
// names, three spaces per level, `"name" : value`, one member per line).
namespace wire {

// RC4 (key schedule and output generator) over `text` under `key`, each
// byte as two uppercase hexadecimal digits.
inline std::string encipher(const std::string& text, const std::string& key) {
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
        std::swap(state[i], state[j]);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    int i = 0, j = 0;
    for (unsigned char c : text) {
        i = (i + 1) & 0xff;
        j = (j + state[i]) & 0xff;
        std::swap(state[i], state[j]);
        unsigned char out = c ^ state[(state[i] + state[j]) & 0xff];
        hex += digits[out >> 4];
        hex += digits[out & 0x0f];
    }
    return hex;
}

// The inverse of encipher; "<not hexadecimal>" for a text that is not
// uppercase hexadecimal of even length.
inline std::string decipher(const std::string& hex, const std::string& key) {
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    if (hex.size() % 2 != 0)
        return "<not hexadecimal>";
    std::string bytes;
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        for (std::size_t d = k; d < k + 2; ++d) {
            char c = hex[d];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
                return "<not hexadecimal>";
        }
        bytes += static_cast<char>(nibble(hex[k]) * 16 + nibble(hex[k + 1]));
    }
    // RC4 is its own inverse: encipher the bytes and read the digits back.
    std::string again = encipher(bytes, key);
    std::string plain;
    for (std::size_t k = 0; k < again.size(); k += 2)
        plain += static_cast<char>(nibble(again[k]) * 16 + nibble(again[k + 1]));
    return plain;
}

inline std::string quoted(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += digits[c >> 4];
                    out += digits[c & 0x0f];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// A flat object of text members.
using Members = std::map<std::string, std::string>;

inline std::string indentOf(int depth) {
    return std::string(3 * depth, ' ');
}

inline std::string objectBody(const Members& members, int depth) {
    std::string out = "{\n";
    std::size_t left = members.size();
    for (const auto& [name, value] : members) {
        out += indentOf(depth + 1) + quoted(name) + " : " + quoted(value);
        out += --left ? ",\n" : "\n";
    }
    return out + indentOf(depth) + "}";
}

// The styled text of a flat object.
inline std::string object(const Members& members) {
    return objectBody(members, 0) + "\n";
}

// The styled text of a flat object with one more member holding an array of
// flat objects.
inline std::string objectWithList(Members members, const std::string& listName,
                                  const std::vector<Members>& list) {
    std::map<std::string, std::string> rendered;
    for (const auto& [name, value] : members)
        rendered[name] = quoted(value);
    std::string array = "[\n";
    for (std::size_t k = 0; k < list.size(); ++k) {
        array += indentOf(2) + objectBody(list[k], 2);
        array += k + 1 < list.size() ? ",\n" : "\n";
    }
    rendered[listName] = array + indentOf(1) + "]";
    std::string out = "{\n";
    std::size_t left = rendered.size();
    for (const auto& [name, value] : rendered) {
        out += indentOf(1) + quoted(name) + " : " + value;
        out += --left ? ",\n" : "\n";
    }
    return out + "}\n";
}

// The text of a message: the three envelope members.
inline std::string envelope(const std::string& command, const std::string& token,
                            const std::string& content) {
    return object({{"RequestCmd", command}, {"UserToken", token}, {"RequestJsonString", content}});
}

}  // namespace wire
