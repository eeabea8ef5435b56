/*
 * Keeps the program's settings as a map from key to text and stores that map as a property list in
 * the writable directory. The first getInstance() call creates the object and loads the file; from
 * then on getters and setters work on the map in memory. Setters turn typed values into text and
 * getters parse it back, so a key has no fixed type. Changes reach the disk only through flush(),
 * which rewrites the whole file.
 */
#include "orv/services/UserDefault.h"

#include <cstdlib>

#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/services/FileUtils.h"
#include "services/PlistText.h"

namespace orv {

namespace {
UserDefault* instance = nullptr;
constexpr const char* kFileName = "UserDefault.xml";
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance) {
        instance = new UserDefault();
        instance->load();
    }
    return instance;
}

void UserDefault::destroyInstance() {
    delete instance;
    instance = nullptr;
}

UserDefault::UserDefault() = default;

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

// Starts from an empty map, so a file that can't be read or parsed leaves no settings and getters
// fall back to their defaults. An unreadable file returns without a warning, while a damaged one
// is logged.
void UserDefault::load() {
    values_.clear();
    const std::string path = getFilePath();
    std::string bytes;
    if (!FileUtils::getInstance()->getContents(path, &bytes))
        return;
    plisttext::TreeOwner root(plisttext::parseBytes(bytes));
    if (!root.get() || plist_get_node_type(root.get()) != PLIST_DICT) {
        ORV_LOG_WARNING("settings file %s is damaged; starting with empty settings", path.c_str());
        return;
    }
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root.get(), &iterator);
    if (!iterator)
        return;
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root.get(), iterator, &key, &value);
        // A null value marks the end of the dictionary. The key is a copy the caller owns, so it
        // is freed here as well as after each item.
        if (!value) {
            std::free(key);
            break;
        }
        const plist_type type = plist_get_node_type(value);
        // Only scalars have a text form here. Nested dictionaries and arrays stay out of the map,
        // and so out of the next flush() too.
        if (key && type != PLIST_DICT && type != PLIST_ARRAY) {
            values_[key] = plisttext::scalarText(value);
        }
        std::free(key);
    }
    std::free(iterator);
}

// Writes every entry as a string node, even one that was a number or boolean when loaded.
bool UserDefault::flush() {
    plisttext::TreeOwner root(plist_new_dict());
    for (const auto& entry : values_) {
        // The dictionary takes ownership of the new string node, so it isn't freed separately.
        plist_dict_set_item(root.get(), entry.first.c_str(),
                            plist_new_string(entry.second.c_str()));
    }
    const std::string xml = plisttext::toXml(root.get());
    // Stopping here keeps an empty result from overwriting the existing file.
    if (xml.empty())
        return false;
    const bool written = FileUtils::getInstance()->writeStringToFile(xml, getFilePath());
    if (!written)
        ORV_LOG_ERROR("settings were not saved to %s", getFilePath().c_str());
    return written;
}

// --- reading -----------------------------------------------------------------------

const std::string* UserDefault::find(const std::string& key) const {
    // The pointer leads into the map and holds only until the entry is erased, so callers use it
    // at once.
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool UserDefault::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* text = find(key);
    // The default covers a missing key only; text that is present always goes through the parser.
    return text ? textToBool(*text) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::string* text = find(key);
    return text ? textToInt(*text) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const std::string* text = find(key);
    return text ? textToFloat(*text) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::string* text = find(key);
    return text ? textToDouble(*text) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

// --- writing -----------------------------------------------------------------------

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value ? "true" : "false";
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    values_[key] = std::to_string(value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    values_[key] = plisttext::formatFloat(value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    values_[key] = plisttext::formatReal(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void UserDefault::removeKey(const std::string& key) {
    values_.erase(key);
}

}  // namespace orv
