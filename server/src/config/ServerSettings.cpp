/*
 * Gives the URLs that clients are sent, preferring a configured one and otherwise building it from
 * the address and port.
 */
#include "config/ServerSettings.h"

namespace gameserver {

const char* paymentModeName(PaymentMode mode) {
    return mode == PaymentMode::Off ? "off" : "test";
}

namespace {

bool isIpv6(const std::string& address) {
    return address.find(':') != std::string::npos && address.front() != '[';
}

}  // namespace

bool ServerSettings::isWildcardAddress(const std::string& address) {
    return address.empty() || address == "0.0.0.0" || address == "::" || address == "[::]" ||
           address == "*";
}

std::string ServerSettings::origin() const {
    std::string host = isIpv6(address) ? "[" + address + "]" : address;
    return "http://" + host + ":" + std::to_string(port);
}

std::string ServerSettings::endpointUrl() const {
    if (!publicUrl.empty()) {
        return publicUrl;
    }
    return origin() + "/APICenter/CardAPIGeneralHandler.ashx";
}

std::string ServerSettings::resourceUrlBase() const {
    if (!resourceBaseUrl.empty()) {
        return resourceBaseUrl;
    }
    return origin() + "/resources/";
}

}  // namespace gameserver
