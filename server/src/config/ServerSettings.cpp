#include "config/ServerSettings.h"

namespace gameserver {

const char* paymentModeName(PaymentMode mode) {
    return mode == PaymentMode::Off ? "off" : "test";
}

std::string ServerSettings::endpointUrl() const {
    if (!publicUrl.empty()) {
        return publicUrl;
    }
    return "http://" + address + ":" + std::to_string(port) +
           "/APICenter/CardAPIGeneralHandler.ashx";
}

std::string ServerSettings::resourceUrlBase() const {
    if (!resourceBaseUrl.empty()) {
        return resourceBaseUrl;
    }
    return "http://" + address + ":" + std::to_string(port) + "/resources/";
}

}  // namespace gameserver
