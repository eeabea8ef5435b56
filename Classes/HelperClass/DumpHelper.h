#pragma once

#include <string>

namespace orv {
class Ref;
}

// The debug dump: a dictionary, array, string or number written out as
// indented text, one entry a line, dictionaries in their key order. Secrets
// are never written: the value of a key that holds a token shows as "***".
class DumpHelper {
public:
    // The text of `object`; "(null)" for none.
    static std::string describe(const orv::Ref* object);
    // Writes describe(object) to the log at debug level under `title`.
    static void dump(const char* title, const orv::Ref* object);
    // True for a key whose value is a secret.
    static bool isSecretKey(const std::string& key);
};
