#pragma once

#include <memory>
#include <string>

// Where the game keeps its secrets (the social network's access token), apart
// from the plain settings store. The default store is a file in the writable
// path that only the user can read; a platform keystore takes its place
// through setInstance().
// Invariant: secret values are never written to the log.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret stored under `name`; empty when there is none or the store
    // cannot be read.
    virtual std::string loadSecret(const std::string& name) const = 0;
    // False when the secret could not be stored; the previous value is then
    // kept.
    virtual bool saveSecret(const std::string& name, const std::string& value) = 0;
    // True when nothing is stored under `name` afterwards.
    virtual bool removeSecret(const std::string& name) = 0;

    // The installed store; the first use installs a FileCredentialStore at
    // "Credentials.json" in the writable path.
    static CredentialStore* getInstance();
    // Takes ownership of `store` and drops the one installed before.
    static void setInstance(std::unique_ptr<CredentialStore> store);
    // Drops the installed store; the next getInstance() makes a new default.
    static void destroyInstance();
};
