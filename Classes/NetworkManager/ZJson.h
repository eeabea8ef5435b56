#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace Json {
class Value;
}

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// What a parsed JSON text turned out to be at its top level.
enum JsonObject_Type {
    JsonObject_None = 0,        // a parse failure or a top-level scalar
    JsonObject_Dictionary = 1,  // a top-level object
    JsonObject_Array = 2,       // a top-level array
};

// Converts between JSON texts and the engine's containers.
//
// The two directions are not symmetric, on purpose: everything read becomes a
// string object, an array or a dictionary (numbers and booleans turn into
// their text, null members and elements are left out), and everything written
// is built from string objects, arrays and dictionaries only, so the game never
// sends a JSON number, boolean or null.
// Parsing never throws: any error inside the JSON library (malformed text,
// nesting too deep to read) answers as a parse failure.
class ZJson {
public:
    // Parses `text` (comments allowed). A top-level object gives a dictionary
    // and kind 1, a top-level array an array and kind 2, any other value
    // nothing and kind 0; a parse error gives nothing and leaves `kind` as it
    // was. Returns an autoreleased object.
    static orv::Ref* getObjectFromJsonStr(const std::string& text, JsonObject_Type& kind);
    // Reads the whole file at `path` and parses it as getObjectFromJsonStr
    // does; a file that cannot be read parses as an empty text (a failure).
    // Returns an autoreleased object.
    static orv::Ref* getObjectFromJsonFile(const std::string& path, JsonObject_Type& kind);

    // The styled JSON text of `dict`: members in ascending order of their
    // names, one per line, indented, ending in a line break. Entries that are
    // not string objects, arrays or dictionaries are left out. An empty or
    // missing dictionary gives the text of null.
    static std::string dictionaryConvertToJsonStr(const orv::Dictionary* dict);

    // Fills `container` (the dictionary or array made for `value`) with the
    // engine form of each member or element of `value`.
    static void parseJson(const Json::Value& value, orv::Ref* container);
    // Stores the JSON form of `object` in `value`: under `key` when `value`
    // is an object being built, appended when it is an array being built.
    // Objects of any other kind are left out.
    static void parseObjectToJson(Json::Value& value, const orv::Ref* object,
                                  const std::string& key);
};
