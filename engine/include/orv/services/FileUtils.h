#pragma once

#include <string>
#include <vector>

namespace orv {

// Finds the game's files. A relative name is looked up in each search path in
// order (then as given); an absolute name is used as it stands. The writable
// path is where the settings store, downloads and unpacked resources go: the
// ORV_WRITABLE_PATH environment variable moves it (tests point it at a fresh
// temporary folder); otherwise it is a folder under the user's data home.
// Invariant: getWritablePath() ends with '/' and exists once asked for.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops search paths, the resolution cache and the writable path.
    static void destroyInstance();

    // Paths are kept as given, with a trailing '/' added when missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addSearchPath(const std::string& path, bool front = false);

    // The first existing match through the search paths, or the name itself
    // when nothing matches (as the game expects of a missing file).
    std::string fullPathForFilename(const std::string& filename) const;
    // A name next to another file's folder ("Atlas.plist" beside its page).
    std::string fullPathFromRelativeFile(const std::string& filename,
                                         const std::string& relativeFile) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;

    // Whole contents, or false when the file cannot be read.
    bool getContents(const std::string& filename, std::string* contents) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Writes through a temporary file in the same folder and a rename, so a
    // reader sees the old contents or the new, never half.
    bool writeStringToFile(const std::string& contents, const std::string& fullPath) const;

    bool createDirectories(const std::string& path) const;
    bool removeFile(const std::string& fullPath) const;

    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace orv
