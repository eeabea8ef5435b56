#pragma once

#include <map>
#include <string>

namespace orv {

// The persistent key-value settings store. Values live in memory and reach
// the file "UserDefault.xml" in the writable path on flush(). The file is an
// XML property list: one dictionary whose values are all strings (booleans
// "true"/"false", numbers in decimal). Reading accepts any scalar there and
// skips nested containers.
// flush() is atomic: a temporary file in the same folder, fsync, rename, then
// fsync of the folder; an interrupted write leaves the previous file. A
// missing or corrupt file reads as empty and never crashes.
// Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the in-memory values without writing them; the next
    // getInstance() reads the file again (what a restart does).
    static void destroyInstance();

    // A missing key reads the default; a present one is converted from its
    // text ("", "0" and "false" read false; numbers as atoi/strtod read).
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    // Stored in the shortest text that reads back as the same value.
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes every value to the file; false when the write failed (the
    // previous file is then still whole).
    bool flush();
    std::string getFilePath() const;

private:
    UserDefault();
    void load();
    const std::string* find(const std::string& key) const;
    std::map<std::string, std::string> values_;
};

}  // namespace orv
