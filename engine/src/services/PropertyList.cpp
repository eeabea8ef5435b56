/*
 * Converts between property-list files and the engine's Dictionary, Array and String objects.
 * Reading goes from readTree to a parsed tree, which toObject turns recursively into objects
 * before TreeOwner frees it. Writing runs the other way: toNode builds a tree and writeRoot turns
 * it into XML and hands it to FileUtils. Scalars are read as text, so a number written as Integer
 * comes back as a String. Both directions stop below kMaxDepth, but reading leaves out what is too
 * deep while writing gives up the whole file.
 */
#include "orv/services/PropertyList.h"

#include <cstdint>
#include <cstdlib>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/Number.h"
#include "orv/base/String.h"
#include "orv/services/FileUtils.h"
#include "services/PlistText.h"

namespace orv {

namespace {

// Deeper trees are not game data; cutting them keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 128;

Ref* toObject(plist_t node, int depth);

// The caller has checked that the node is a dictionary. A value nested too deeply is left out
// together with its key, and the rest is still read.
Dictionary* toDictionary(plist_t node, int depth) {
    Dictionary* dictionary = Dictionary::create();
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    if (!iterator)
        return dictionary;
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        // The iteration ends when no value comes back. The key is a copy that belongs to this
        // loop, so it is freed on both ways out.
        plist_dict_next_item(node, iterator, &key, &value);
        if (!value) {
            std::free(key);
            break;
        }
        if (Ref* object = toObject(value, depth + 1))
            dictionary->setObject(object, key ? key : "");
        std::free(key);
    }
    std::free(iterator);
    return dictionary;
}

Array* toArray(plist_t node, int depth) {
    const uint32_t count = plist_array_get_size(node);
    Array* array = Array::createWithCapacity(count);
    for (uint32_t i = 0; i < count; ++i) {
        // An element that is too deep is skipped without a gap, so the ones after it move down one
        // index.
        if (Ref* object = toObject(plist_array_get_item(node, i), depth + 1)) {
            array->addObject(object);
        }
    }
    return array;
}

// Returns an autoreleased object, or null for a node too deep to read.
Ref* toObject(plist_t node, int depth) {
    // The root has depth 0, so a node at depth 128 is still read and its children at 129 are not.
    if (depth > kMaxDepth)
        return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return toDictionary(node, depth);
        case PLIST_ARRAY:
            return toArray(node, depth);
        default:
            return String::create(plisttext::scalarText(node));
    }
}

plist_t toNode(const Ref* object, int depth);

// Builds the node from the children up and gives up at the first value that has no form. The new
// node owns the values already set in it, so the single plist_free releases the partial tree.
plist_t dictionaryNode(const Dictionary* dictionary, int depth) {
    plist_t node = plist_new_dict();
    for (const std::string& key : dictionary->allKeys()) {
        plist_t value = toNode(dictionary->objectForKey(key), depth + 1);
        if (!value) {
            plist_free(node);
            return nullptr;
        }
        plist_dict_set_item(node, key.c_str(), value);
    }
    return node;
}

// Follows the same ownership rule as dictionaryNode: an appended value belongs to the array node,
// and one bad element discards the whole array.
plist_t arrayNode(const Array* array, int depth) {
    plist_t node = plist_new_array();
    for (const Ref* element : *array) {
        plist_t value = toNode(element, depth + 1);
        if (!value) {
            plist_free(node);
            return nullptr;
        }
        plist_array_append_item(node, value);
    }
    return node;
}

// Null when the object (or one inside it) has no property-list form.
plist_t toNode(const Ref* object, int depth) {
    // Also ends the recursion for a container that holds itself, which would otherwise never stop.
    if (!ORV_CHECK(depth <= kMaxDepth, "property list nested too deeply to write"))
        return nullptr;
    if (auto* text = dynamic_cast<const String*>(object)) {
        return plist_new_string(text->getCString());
    }
    if (auto* dictionary = dynamic_cast<const Dictionary*>(object)) {
        return dictionaryNode(dictionary, depth);
    }
    if (auto* array = dynamic_cast<const Array*>(object))
        return arrayNode(array, depth);
    if (auto* integer = dynamic_cast<const Integer*>(object)) {
        // Stored in two's complement, as the format keeps negative integers.
        return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(integer->getValue())));
    }
    if (auto* real = dynamic_cast<const Double*>(object))
        return plist_new_real(real->getValue());
    if (auto* real = dynamic_cast<const Float*>(object))
        return plist_new_real(real->getValue());
    if (auto* flag = dynamic_cast<const Bool*>(object))
        return plist_new_bool(flag->getValue());
    // A null object arrives here too, since each cast of null gives null.
    ORV_LOG_ERROR("a property list holds only strings, numbers, dictionaries and arrays");
    return nullptr;
}

// Takes ownership of the tree, whatever the outcome. A null root or empty XML returns before the
// write, so a file already at the path stays untouched.
bool writeRoot(plist_t root, const std::string& fullPath) {
    if (!root)
        return false;
    plisttext::TreeOwner owner(root);
    const std::string xml = plisttext::toXml(root);
    if (xml.empty())
        return false;
    return FileUtils::getInstance()->writeStringToFile(xml, fullPath);
}

// Reads the file's tree; null (with a note in the log) when there is none.
plist_t readTree(const std::string& filename) {
    std::string bytes;
    if (!FileUtils::getInstance()->getContents(filename, &bytes)) {
        ORV_LOG_DEBUG("no property list at %s", filename.c_str());
        return nullptr;
    }
    plist_t root = plisttext::parseBytes(bytes);
    if (!root)
        ORV_LOG_WARNING("%s is not a property list; read as empty", filename.c_str());
    return root;
}

}  // namespace

// A missing file, unreadable bytes and a root of another type all give an empty dictionary, so the
// caller cannot tell them from an empty list. The objects hold their own text and outlive the
// tree, which is freed on return.
Dictionary* PropertyList::dictionaryWithContentsOfFile(const std::string& filename) {
    plisttext::TreeOwner root(readTree(filename));
    if (root.get() && plist_get_node_type(root.get()) == PLIST_DICT) {
        return toDictionary(root.get(), 0);
    }
    if (root.get())
        ORV_LOG_WARNING("%s holds no dictionary; read as empty", filename.c_str());
    return Dictionary::create();
}

// Treats failures as dictionaryWithContentsOfFile does, with an empty array in place of the
// dictionary.
Array* PropertyList::arrayWithContentsOfFile(const std::string& filename) {
    plisttext::TreeOwner root(readTree(filename));
    if (root.get() && plist_get_node_type(root.get()) == PLIST_ARRAY)
        return toArray(root.get(), 0);
    if (root.get())
        ORV_LOG_WARNING("%s holds no array; read as empty", filename.c_str());
    return Array::create();
}

// Unlike the file readers, this accepts any kind of root, a single scalar included, and returns
// null when the bytes do not parse. Callers have to check the type they get.
Ref* PropertyList::parse(const std::string& bytes) {
    plisttext::TreeOwner root(plisttext::parseBytes(bytes));
    return root.get() ? toObject(root.get(), 0) : nullptr;
}

// The path is used as it stands, without the search folders that reading goes through.
bool PropertyList::writeToFile(const Dictionary* dictionary, const std::string& fullPath) {
    if (!ORV_CHECK(dictionary != nullptr, "writing a null dictionary"))
        return false;
    return writeRoot(toNode(dictionary, 0), fullPath);
}

bool PropertyList::writeToFile(const Array* array, const std::string& fullPath) {
    if (!ORV_CHECK(array != nullptr, "writing a null array"))
        return false;
    return writeRoot(toNode(array, 0), fullPath);
}

}  // namespace orv
