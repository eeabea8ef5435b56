#pragma once

#include <string>

#include "UserManager/CredentialStore.h"

// Secrets in the desktop's Secret Service (the user's keyring) through
// libsecret, each an item of the game's schema under its name. The desktop
// app installs it when a Secret Service is running; elsewhere the game keeps
// the file store.
// Invariants: secret values are never written to the log; a failing call
// leaves what was stored and reports false or an empty text.
class SecretServiceCredentialStore : public CredentialStore {
public:
    // True when libsecret is built in and a Secret Service owns its name on
    // the session bus now. Never starts one.
    static bool isServiceRunning();

    std::string loadSecret(const std::string& name) const override;
    bool saveSecret(const std::string& name, const std::string& value) override;
    bool removeSecret(const std::string& name) override;
};
