#include "model/message_size.h"

std::string OversizeText(std::size_t length, std::size_t limit) {
    if (length <= limit) return {};
    return std::to_string(length) + " of " + std::to_string(limit) + " bytes: remove an interval";
}
