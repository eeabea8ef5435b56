#pragma once

#include <map>
#include <string>

namespace orv {

// The persistent key-value settings store. Values live in memory and reach
// the file "UserDefault.xml" in the writable path on flush().
// flush() is atomic: a temporary file in the same folder, fsync, rename, then
// fsync of the folder; an interrupted write leaves the previous file. A
// missing or corrupt file reads as empty and never crashes.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the in-memory values; the next getInstance() reads the file
    // again (what a restart does).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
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
    std::map<std::string, std::string> values_;
};

}  // namespace orv
