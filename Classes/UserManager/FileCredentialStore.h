#pragma once

#include <map>
#include <string>

#include "UserManager/CredentialStore.h"

// Secrets in one small JSON file that only the user may read or write
// (mode 0600).
// Invariants:
// - The file is replaced whole: a new file is made beside it with mode 0600,
//   synced and renamed over the old one, so a reader sees the old secrets or
//   the new, never half, and the secrets never sit in a file others can read.
// - A file found readable by others is narrowed back to 0600 before it is
//   read; a symbolic link in its place is not followed.
class FileCredentialStore : public CredentialStore {
public:
    explicit FileCredentialStore(std::string path);

    std::string loadSecret(const std::string& name) const override;
    bool saveSecret(const std::string& name, const std::string& value) override;
    bool removeSecret(const std::string& name) override;

    const std::string& getPath() const { return path_; }

private:
    // False when the file exists but cannot be read or parsed; a missing
    // file reads as no secrets.
    bool readAll(std::map<std::string, std::string>* secrets) const;
    bool writeAll(const std::map<std::string, std::string>& secrets) const;

    std::string path_;
};
