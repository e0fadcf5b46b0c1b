// Strict Base64 decoding, with and without an output buffer, and the output size bound.
#include "tamsel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Case {
    const char* in;
    int count;                               // 0: failure
    const char* bytes;                       // expected output when count > 0
};

const Case kCases[] = {
    {"TWFu", 3, "Man"},
    {"TWE=", 2, "Ma"},
    {"TQ==", 1, "M"},
    {"TW Fu", 3, "Man"},
    {"TW\nFu", 3, "Man"},
    {"TW\r\nFu\n", 3, "Man"},
    {"TWFuTWFu", 6, "ManMan"},
    {"TQ==TWFu", 1, "M"},                    // a padded group ends the input
    {"TQ==!!", 1, "M"},                      // whatever follows it is not looked at
    {"/+8=", 2, "\xff\xef"},
    {"", 0, ""},
    {"TWF", 0, ""},                          // incomplete group
    {"TWFuT", 0, ""},
    {"TW\tFu", 0, ""},                       // tab is not white space here
    {"TW*u", 0, ""},
    {"TW\xc3\xa4u", 0, ""},                  // bytes of 128 and more
    {"TWF-", 0, ""},                         // the URL-safe alphabet is not accepted
};

}  // namespace

TEST(Base64, DecodesTable) {
    for (const Case& c : kCases) {
        unsigned char out[32];
        std::memset(out, 0xAA, sizeof out);
        int n = tmBase64Decode(c.in, out, sizeof out);
        EXPECT_EQ(n, c.count) << "input \"" << c.in << "\"";
        if (n > 0) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes) << c.in;
        }
        EXPECT_EQ(tmBase64Decode(c.in, nullptr, 0), c.count) << "counting only, input \"" << c.in << "\"";
    }
}

TEST(Base64, NullInputFails) { EXPECT_EQ(tmBase64Decode(nullptr, nullptr, 0), 0); }

TEST(Base64, NeverWritesPastTheGivenSize) {
    const struct {
        const char* in;
        size_t size;
        int count;
    } cases[] = {
        {"TWFu", 2, 0},
        {"TWFu", 3, 3},
        {"TWE=", 1, 0},
        {"TWE=", 2, 2},
        {"TWFuTWE=", 4, 0},
        {"TWFuTWE=", 5, 5},
        {"TQ==", 0, 0},
    };
    for (const auto& c : cases) {
        unsigned char out[16];
        std::memset(out, 0xAA, sizeof out);
        EXPECT_EQ(tmBase64Decode(c.in, out, c.size), c.count) << c.in << " into " << c.size;
        for (size_t i = c.size; i < sizeof out; ++i)
            ASSERT_EQ(out[i], 0xAA) << c.in << " wrote byte " << i << " of a " << c.size << "-byte buffer";
    }
}
