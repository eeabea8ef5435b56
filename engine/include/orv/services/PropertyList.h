#pragma once

#include <string>

namespace orv {

class Array;
class Dictionary;
class Ref;

// Reads and writes property-list files (XML or binary) as containers.
// Reading turns every scalar into a String object, as the game expects of
// every value it reads: integers in decimal ("12", "-3"), reals in the
// shortest text that reads back the same ("0.5", "12"), true and false as
// "1" and "0", dates as UTC text "2013-05-01T08:00:00Z", data as its bytes.
// Dictionaries and arrays nest; dictionary keys keep the file's order.
// Writing stores String objects as strings, the boxed numbers of Number.h as
// integers, reals and booleans, and nested containers as such.
class PropertyList {
public:
    // Returns an autoreleased dictionary; empty when the file is missing, not
    // a property list or not a dictionary.
    static Dictionary* dictionaryWithContentsOfFile(const std::string& filename);
    // Returns an autoreleased array; empty in the same cases.
    static Array* arrayWithContentsOfFile(const std::string& filename);
    // Parses property-list text or bytes. Returns an autoreleased object (a
    // Dictionary, an Array, or a String for a lone scalar); null when the
    // bytes are not a property list.
    static Ref* parse(const std::string& bytes);

    // XML property list, written atomically (FileUtils::writeStringToFile);
    // false on failure, and when a value has no property-list form (nothing
    // is written then).
    static bool writeToFile(const Dictionary* dictionary, const std::string& fullPath);
    static bool writeToFile(const Array* array, const std::string& fullPath);
};

}  // namespace orv
