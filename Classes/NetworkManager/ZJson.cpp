/*
 * Turns JSON text into engine containers and back with JsonCpp, by recursion in both directions.
 * Reading goes from getObjectFromJsonStr() to engineObjectFor(), which makes a container and lets
 * parseJson() fill it, calling engineObjectFor() again for each child. Writing mirrors this:
 * parseObjectToJson() asks jsonValueFor() for a value, which calls back for nested entries. No
 * state is kept between calls.
 */
#include "NetworkManager/ZJson.h"

#include <json/json.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <memory>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"

using orv::Array;
using orv::Dictionary;
using orv::Ref;
using orv::String;

namespace {

// The engine form of one JSON value: a string object for every scalar, a new
// container for arrays and objects, nothing for null. Returns an autoreleased
// object.
Ref* engineObjectFor(const Json::Value& value) {
    switch (value.type()) {
        case Json::nullValue:
            return nullptr;
        case Json::intValue:
            // The full value: "%d" of anything past 32 bits would be a
            // different number.
            return String::createWithFormat("%lld", static_cast<long long>(value.asLargestInt()));
        // Values above the signed 64-bit maximum arrive here, such as 18446744073709551615, which
        // the signed case could not hold.
        case Json::uintValue:
            return String::createWithFormat("%llu",
                                            static_cast<unsigned long long>(value.asLargestUInt()));
        case Json::realValue:
            // "%f" keeps six decimals: 1.5 becomes "1.500000", 0.1234567 becomes "0.123457" and
            // 0.0000001 becomes "0.000000".
            return String::createWithFormat("%f", value.asDouble());
        case Json::stringValue:
            return String::create(value.asString());
        case Json::booleanValue:
            // After reading, true, the number 1 and the text "1" can no longer be told apart: all
            // three are the string "1".
            return String::create(value.asBool() ? "1" : "0");
        case Json::arrayValue: {
            Array* array = Array::create();
            ZJson::parseJson(value, array);
            return array;
        }
        case Json::objectValue: {
            Dictionary* dict = Dictionary::create();
            ZJson::parseJson(value, dict);
            return dict;
        }
    }
    return nullptr;
}

// The JSON form of one engine object; false for kinds that are not written.
bool jsonValueFor(const Ref* object, Json::Value& out) {
    if (auto* text = dynamic_cast<const String*>(object)) {
        out = Json::Value(text->getString());
        return true;
    }
    if (auto* array = dynamic_cast<const Array*>(object)) {
        // The type is set before the loop because parseObjectToJson() looks at it to choose
        // between appending and storing by key. It also lets an empty array be written as an array
        // and not as null.
        out = Json::Value(Json::arrayValue);
        for (const Ref* element : *array) {
            ZJson::parseObjectToJson(out, element, std::string());
        }
        return true;
    }
    if (auto* dict = dynamic_cast<const Dictionary*>(object)) {
        out = Json::Value(Json::objectValue);
        for (const std::string& key : dict->allKeys()) {
            ZJson::parseObjectToJson(out, dict->objectForKey(key), key);
        }
        return true;
    }
    return false;
}

}  // namespace

// The container's own type decides which branch runs, and a value of the other shape leaves the
// container untouched.
void ZJson::parseJson(const Json::Value& value, Ref* container) {
    if (auto* dict = dynamic_cast<Dictionary*>(container)) {
        if (!value.isObject())
            return;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (Ref* member = engineObjectFor(*it)) {
                dict->setObject(member, it.name());
            }
        }
    } else if (auto* array = dynamic_cast<Array*>(container)) {
        if (!value.isArray())
            return;
        for (const Json::Value& element : value) {
            // Skipped nulls close the gap, so positions can shift: [1, null, 3] becomes an array
            // of "1" and "3", with "3" at index 1.
            if (Ref* converted = engineObjectFor(element)) {
                array->addObject(converted);
            }
        }
    }
}

void ZJson::parseObjectToJson(Json::Value& value, const Ref* object, const std::string& key) {
    // The value is built completely before it is attached, so an object that cannot be written
    // leaves neither a key nor a null element behind.
    Json::Value converted;
    if (!object || !jsonValueFor(object, converted))
        return;
    if (value.isArray()) {
        value.append(std::move(converted));
    } else {
        // Indexing by key turns a null value into an object, which is how the root in
        // dictionaryConvertToJsonStr() gets its type.
        value[key] = std::move(converted);
    }
}

Ref* ZJson::getObjectFromJsonStr(const std::string& text, JsonObject_Type& kind) {
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            ORV_LOG_WARNING("JSON 解析失败: %s", errors.c_str());
            return nullptr;
        }
        // Only containers are converted. A text such as 42 parses without error but still answers
        // null, with the kind telling it apart from a syntax error.
        if (root.isObject()) {
            kind = JsonObject_Dictionary;
        } else if (root.isArray()) {
            kind = JsonObject_Array;
        } else {
            kind = JsonObject_None;
            return nullptr;
        }
        return engineObjectFor(root);
    } catch (const std::exception& error) {
        // The reader throws on some inputs (nesting past its stack limit
        // among them); to the caller that is a text it cannot read.
        ORV_LOG_WARNING("JSON 解析失败: %s", error.what());
        return nullptr;
    }
}

Ref* ZJson::getObjectFromJsonFile(const std::string& path, JsonObject_Type& kind) {
    std::string text;
    std::ifstream file(path, std::ios::binary);
    if (file) {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad())
            text.clear();
    } else {
        ORV_LOG_WARNING("无法打开 JSON 文件: %s", path.c_str());
    }
    return getObjectFromJsonStr(text, kind);
}

std::string ZJson::dictionaryConvertToJsonStr(const Dictionary* dict) {
    // The root stays null until a member is stored, so a dictionary whose entries are all left out
    // is written as null too, while a nested one in the same state is written as an empty object.
    Json::Value root;
    if (dict) {
        for (const std::string& key : dict->allKeys()) {
            parseObjectToJson(root, dict->objectForKey(key), key);
        }
    }
    Json::StyledWriter writer;
    return writer.write(root);
}
