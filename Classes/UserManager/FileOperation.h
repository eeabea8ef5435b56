#pragma once

#include <string>

namespace orv {
class Dictionary;
}

// Keeps dictionaries on the device as property-list files under
// resource-style names ("GameData_Config/GameData.plist"). A saved copy lives
// in the writable folder, under the name's text after its first "/"; reading
// prefers that copy over the one shipped among the app's resources.
class FileOperation {
public:
    // The saved copy's path when one can be opened for reading, otherwise
    // the resource path of the unchanged name.
    static std::string getReadableFilePath(const std::string& name);
    // The writable path followed by the name's text after its first "/" (the
    // whole name when it has none).
    static std::string getWritableFilePath(const std::string& name);

    // The dictionary in the file getReadableFilePath(name) names; nothing when
    // the file cannot be read or holds no dictionary. Returns an autoreleased
    // object.
    static orv::Dictionary* getDictionary(const std::string& name);
    // Writes `dict` to getWritableFilePath(name), making missing folders on
    // the way; whether the write succeeded. A missing dictionary, or a name
    // that leaves no file name, is refused.
    static bool saveDictionary(const orv::Dictionary* dict, const std::string& name);
    // Deletes the saved copy; false when there was none to delete.
    static bool removeFile(const std::string& name);

    // True when the file can be opened for reading.
    static bool isFileExist(const std::string& path);
};
