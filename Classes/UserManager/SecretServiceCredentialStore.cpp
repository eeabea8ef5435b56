/*
 * Keeps secrets in the desktop keyring through libsecret when the build has it; otherwise the same
 * members are stubs that report no service. Each item is identified by the schema and one "name"
 * attribute, so loading, saving and removing must pass the same pair. The calls are synchronous
 * and block the calling thread until the keyring answers.
 */
#include "UserManager/SecretServiceCredentialStore.h"

#include <cstdlib>

#include "orv/base/Log.h"

#if ORV_HAVE_LIBSECRET

#include <libsecret/secret.h>

namespace {

// Built once and kept for the whole run. The null name ends the attribute list. The schema name
// takes part in matching, so changing it would leave secrets saved earlier unfound.
const SecretSchema* schema() {
    static const SecretSchema kSchema = [] {
        SecretSchema made{};
        made.name = "org.orvane.game.Credential";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &kSchema;
}

// Logs the failure's message (never the secret) and frees it.
void reportError(const char* what, GError* error) {
    // Success leaves the error null, so callers may pass it on without a check.
    if (!error)
        return;
    ORV_LOG_WARNING("钥匙环%s失败: %s", what, error->message);
    g_error_free(error);
}

}  // namespace

bool SecretServiceCredentialStore::isServiceRunning() {
    // Without a session bus address glib would try to start one.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error)
            g_error_free(error);
        return false;
    }
    // NameHasOwner only asks whether the service is present and does not start it. The call takes
    // over the floating argument tuple and gives up after 2000 ms.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    // Stays FALSE when the call fails, so a failed query counts as not running.
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    } else if (error) {
        g_error_free(error);
    }
    g_object_unref(bus);
    return owned == TRUE;
}

std::string SecretServiceCredentialStore::loadSecret(const std::string& name) const {
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
    reportError("读取", error);
    // Null means either no such item or a failed lookup; only the failure has been logged above.
    if (!found)
        return "";
    std::string value(found);
    // Must follow the copy: it wipes the buffer before freeing it.
    secret_password_free(found);
    return value;
}

bool SecretServiceCredentialStore::saveSecret(const std::string& name, const std::string& value) {
    GError* error = nullptr;
    const std::string label = "Orvane: " + name;
    // The label is only for display; an item with the same attributes is replaced.
    const gboolean stored =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   value.c_str(), nullptr, &error, "name", name.c_str(), nullptr);
    reportError("保存", error);
    return stored == TRUE;
}

bool SecretServiceCredentialStore::removeSecret(const std::string& name) {
    GError* error = nullptr;
    // The return value is also false when nothing matched, so the error alone tells a real
    // failure.
    secret_password_clear_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) {
        reportError("删除", error);
        return false;
    }
    return true;
}

#else

bool SecretServiceCredentialStore::isServiceRunning() {
    return false;
}

// Without libsecret nothing is ever installed; these only keep the type whole.
std::string SecretServiceCredentialStore::loadSecret(const std::string&) const {
    return "";
}

bool SecretServiceCredentialStore::saveSecret(const std::string&, const std::string&) {
    return false;
}

bool SecretServiceCredentialStore::removeSecret(const std::string&) {
    return false;
}

#endif
