#pragma once

#include <string>

namespace orv {

class Array;
class Dictionary;
class Ref;

// Reads and writes property-list files (XML or binary) as containers.
// Reading turns every scalar into a String object, as the game expects of
// every value it reads: integers and reals as their decimal text, true and
// false as "1" and "0", dates and data as text. Dictionaries and arrays nest.
// Writing stores String objects as strings and nested containers as such.
class PropertyList {
public:
    // Returns an autoreleased dictionary; empty when the file is missing, not
    // a property list or not a dictionary.
    static Dictionary* dictionaryWithContentsOfFile(const std::string& filename);
    // Returns an autoreleased array; empty in the same cases.
    static Array* arrayWithContentsOfFile(const std::string& filename);
    // Parses property-list text or bytes; null when they are not one.
    static Ref* parse(const std::string& bytes);

    // XML property list, written atomically; false on failure.
    static bool writeToFile(const Dictionary* dictionary, const std::string& fullPath);
    static bool writeToFile(const Array* array, const std::string& fullPath);
};

}  // namespace orv
