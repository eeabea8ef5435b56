#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orv {

// Finds the game's files. A relative name is looked up in each search path in
// order (then as given); an absolute name is used as it stands. The writable
// path is where the settings store, downloads and unpacked resources go: an
// explicit setWritablePath() wins, then the ORV_WRITABLE_PATH environment
// variable (tests point it at a fresh temporary folder), otherwise the folder
// "orvane/" under $XDG_DATA_HOME or ~/.local/share.
// Invariant: getWritablePath() ends with '/' and exists once asked for.
// Search paths belong to the main thread; getWritablePath() and the file
// operations may be called from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops search paths and the writable path.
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
    // Writes through a temporary file in the same folder (the name followed
    // by ".tmp"), fsync, a rename and an fsync of the folder, so a reader
    // sees the old contents or the new, never half. The folder must exist.
    bool writeStringToFile(const std::string& contents, const std::string& fullPath) const;

    bool createDirectories(const std::string& path) const;
    // False when there was no such file.
    bool removeFile(const std::string& fullPath) const;

    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Test seam: called after the temporary file is written and synced and
    // before the rename. Returning false abandons the write there, leaving
    // the temporary file behind as a crash at that moment would; the write
    // then reports failure. An empty function removes the hook.
    using WriteInterruptHook = std::function<bool(const std::string& temporaryPath)>;
    static void setWriteInterruptHook(WriteInterruptHook hook);

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    mutable std::mutex writablePathMutex_;
    std::string explicitWritablePath_;
    mutable std::string writablePath_;
};

}  // namespace orv
