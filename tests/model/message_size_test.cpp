/*
 * OversizeText stays empty up to and including the limit, and past it names both byte counts.
 */
#include "model/message_size.h"

#include <gtest/gtest.h>

TEST(MessageSize, OversizeTextOnlyPastTheLimit) {
    EXPECT_EQ(OversizeText(0, 126), "");
    EXPECT_EQ(OversizeText(126, 126), "");
    EXPECT_EQ(OversizeText(127, 126), "127 of 126 bytes: remove an interval");
    EXPECT_EQ(OversizeText(133, 126), "133 of 126 bytes: remove an interval");
}
