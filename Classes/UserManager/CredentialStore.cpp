/*
 * Holds one process-wide store behind a function-local static, which getInstance() fills on
 * demand.
 */
#include "UserManager/CredentialStore.h"

#include "UserManager/FileCredentialStore.h"
#include "orv/services/FileUtils.h"

namespace {

std::unique_ptr<CredentialStore>& installedStore() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

}  // namespace

CredentialStore* CredentialStore::getInstance() {
    std::unique_ptr<CredentialStore>& store = installedStore();
    if (!store) {
        std::string path = orv::FileUtils::getInstance()->getWritablePath() + "Credentials.json";
        store = std::make_unique<FileCredentialStore>(path);
    }
    return store.get();
}

// The move destroys the store held before, so a pointer taken earlier from getInstance() must not
// be used after this call.
void CredentialStore::setInstance(std::unique_ptr<CredentialStore> store) {
    installedStore() = std::move(store);
}

void CredentialStore::destroyInstance() {
    installedStore().reset();
}
