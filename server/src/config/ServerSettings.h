#pragma once

// ServerSettings: everything an operator can set, with its defaults; the payment modes.

#include <cstddef>
#include <string>

namespace gameserver {

// How real-money diamond packs are credited.
//   Test: the receipt text is accepted as it comes (development and trials).
//   Off:  every real-money purchase is refused.
enum class PaymentMode { Test, Off };

const char* paymentModeName(PaymentMode mode);

// Everything an operator can set. Filled from the defaults, then the config
// file, then the environment, then the command line (SettingsLoader).
struct ServerSettings {
    std::string address = "127.0.0.1";
    int port = 8080;
    std::string databasePath = "orvane.db";
    std::string contentDir;
    // The key the game enciphers its request bodies with; it must match the
    // game's deployment setting. Never logged.
    std::string requestKey;
    PaymentMode paymentMode = PaymentMode::Test;
    // The endpoint URL handed to logged-in clients as "ServerUrl"; built from
    // the address and the bound port when empty (an IPv6 address in
    // brackets). A wildcard address cannot be handed out: the server refuses
    // to bind one unless both public URLs are set.
    std::string publicUrl;
    // Where resource archives are served from (mounted at /resources/) and
    // the base of the "FilePath" URLs handed out; both optional.
    std::string resourceDir;
    std::string resourceBaseUrl;
    // Workers that run the commands (a connection holds none between its
    // requests) and the threads that read and write the sockets.
    int threads = 32;
    int ioThreads = 2;
    // Connections served at once; the next one is answered 503.
    int maxConnections = 4096;
    // Each request must be read whole (headers and body) within this time
    // from its first byte; a kept-alive connection may wait this long for
    // its next request.
    int requestTimeoutMs = 10000;
    int idleTimeoutMs = 15000;
    std::size_t maxBodyBytes = 64 * 1024;
    // Commands 1001 and 1002 name their player by a device id alone, without
    // a token, so they are refused unless the operator allows them.
    bool allowDeviceResets = false;
    // Minutes east of UTC where a new day (for the daily sign-in) begins.
    int dayOffsetMinutes = 0;
    bool logRequests = true;

    std::string endpointUrl() const;
    std::string resourceUrlBase() const;
    // "http://host:port" from the address and port.
    std::string origin() const;
    static bool isWildcardAddress(const std::string& address);
};

}  // namespace gameserver
