#pragma once

// Refusal: the exception a handler throws to refuse a request with a fixed message.

#include <stdexcept>
#include <string>

namespace gameserver {

// Thrown by a handler to refuse a request: its transaction is rolled back
// and the client gets "Result" false with the message. Messages are fixed
// texts: they never carry a token, a receipt or other client data.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace gameserver
