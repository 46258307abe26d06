#include "model/message_size.h"

#include "model/translation.h"

std::string OversizeText(std::size_t length, std::size_t limit) {
    if (length <= limit) return {};
    // TRANSLATORS: a message too large for the remote: %1$s is its size, %2$s the most the
    // remote takes, both in bytes.
    return FormatText(TrPlural("%1$s of %2$s byte: remove an interval", "%1$s of %2$s bytes: remove an interval",
                               static_cast<unsigned long>(limit)),
                      {std::to_string(length), std::to_string(limit)});
}
