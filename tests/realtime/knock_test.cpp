/*
 * Pins down the two datagrams of the knock byte by byte, the one that carries a nonce and the
 * answer that returns it with a token. Both readers are then given damaged, shortened and
 * mismatched datagrams, for which they must yield nothing.
 */
#include <gtest/gtest.h>

#include "realtime/enet_host.h"

namespace dashlings::realtime {
namespace {

TEST(Knock, LooksAsTheDocumentationSaysAndIsReadOnlyWhole) {
    const Bytes knocked = knock(0x01020304);
    // The nonce stands at indexes 7 to 10, highest byte first.
    EXPECT_EQ(knocked, Bytes({0xff, 0xff, 'k', 'n', 'c', 'k', 1, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(nonceOfKnock(knocked), 0x01020304u);
    const Bytes answer = knockAnswer(0x01020304, 0xa0b0c0d0);
    EXPECT_EQ(answer, Bytes({0xff, 0xff, 't', 'o', 'k', 'n', 1, 1, 2, 3, 4, 0xa0, 0xb0, 0xc0, 0xd0}));
    EXPECT_EQ(tokenOfAnswer(answer, 0x01020304), 0xa0b0c0d0u);
    // An answer is smaller than the knock, so that answers aimed at someone else send them no more than was sent.
    EXPECT_LT(answer.size(), knocked.size());

    // Works on a copy, so the good datagram stays intact. Flipping one bit guarantees a different
    // byte: 1 becomes 0x41.
    const auto changed = [](Bytes bytes, std::size_t at) {
        bytes[at] ^= 0x40;
        return bytes;
    };
    for (const Bytes& wrong : {changed(answer, 0), changed(answer, 3), changed(answer, 6), changed(answer, 8),
                               Bytes(answer.begin(), answer.end() - 1), knocked}) {
        EXPECT_FALSE(tokenOfAnswer(wrong, 0x01020304));
    }
    EXPECT_FALSE(tokenOfAnswer(answer, 0x01020305)) << "an answer to another knock";
    for (const Bytes& wrong : {changed(knocked, 1), changed(knocked, 2), changed(knocked, 6), Bytes(30), answer,
                               Bytes(knocked.begin(), knocked.end() - 1)}) {
        EXPECT_FALSE(nonceOfKnock(wrong));
    }
}

}  // namespace
}  // namespace dashlings::realtime
