/*
 * Turns resource-style names into paths and moves dictionaries between those files and memory.
 * Reading looks for a saved copy first and falls back to the resource lookup, while saving and
 * removing work on the writable path alone. After a removal the next read therefore gets the
 * shipped file again.
 */
#include "UserManager/FileOperation.h"

#include <sys/stat.h>

#include <cstdio>

#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

namespace {

// The part of a resource-style name kept in the writable folder.
std::string writableName(const std::string& name) {
    // Only the first folder is dropped: "a/b/c.plist" becomes "b/c.plist", and "a/" becomes an
    // empty name.
    std::size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

bool FileOperation::isFileExist(const std::string& path) {
    // A folder can be opened as well; only a regular file counts.
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // stat() also succeeds on a file this process may not read, so the open is what proves it
    // readable.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

std::string FileOperation::getWritableFilePath(const std::string& name) {
    return orv::FileUtils::getInstance()->getWritablePath() + writableName(name);
}

std::string FileOperation::getReadableFilePath(const std::string& name) {
    std::string saved = getWritableFilePath(name);
    if (isFileExist(saved))
        return saved;
    return orv::FileUtils::getInstance()->fullPathForFilename(name);
}

orv::Dictionary* FileOperation::getDictionary(const std::string& name) {
    std::string path = getReadableFilePath(name);
    std::string bytes;
    if (!orv::FileUtils::getInstance()->getContents(path, &bytes)) {
        ORV_LOG_WARNING("无法读取文件 %s", path.c_str());
        return nullptr;
    }
    // The cast gives null both when parsing yields nothing and when the root is another type, such
    // as an array.
    auto* dict = dynamic_cast<orv::Dictionary*>(orv::PropertyList::parse(bytes));
    if (!dict)
        ORV_LOG_WARNING("文件 %s 不是字典", path.c_str());
    return dict;
}

bool FileOperation::saveDictionary(const orv::Dictionary* dict, const std::string& name) {
    // An empty remainder would make the path the writable folder itself.
    if (!dict || writableName(name).empty()) {
        ORV_LOG_ERROR("保存文件需要字典和文件名: \"%s\"", name.c_str());
        return false;
    }
    std::string path = getWritableFilePath(name);
    std::size_t lastSlash = path.find_last_of('/');
    orv::FileUtils* files = orv::FileUtils::getInstance();
    // With a writable path of "/w/", the name "a/b/c.plist" needs the folder "/w/b" before the
    // file can be written.
    if (lastSlash != std::string::npos) {
        std::string folder = path.substr(0, lastSlash);
        if (!files->isDirectoryExist(folder) && !files->createDirectories(folder)) {
            ORV_LOG_ERROR("无法创建文件夹 %s", folder.c_str());
            return false;
        }
    }
    return orv::PropertyList::writeToFile(dict, path);
}

bool FileOperation::removeFile(const std::string& name) {
    std::string path = getWritableFilePath(name);
    if (!isFileExist(path))
        return false;
    return orv::FileUtils::getInstance()->removeFile(path);
}
