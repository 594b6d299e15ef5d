/*
 * Checks the digest against known answers, against itself when the same bytes arrive in pieces,
 * and through files. The known answers settle the algorithm, so the piecewise test and the large
 * file need only match a single pass over memory.
 */
#include "platform/sys/Md5.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using vq::sys::Md5Hex;

TEST(Md5, ReferenceVectors) {
    struct Case { const char* input; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Hex(std::string_view(c.input)), c.digest) << '"' << c.input << '"';
}

TEST(Md5, PiecewiseUpdatesMatchOneUpdate) {
    // Lengths around the 56- and 64-byte padding edges, fed in pieces that straddle block borders.
    std::string data;
    // 37 is odd, so the first 256 products differ modulo 256 and no byte repeats among these 200;
    // a lost or swapped byte changes the input.
    for (int i = 0; i < 200; ++i) data.push_back(static_cast<char>(i * 37));
    // Padding adds one marker byte and eight length bytes: 55 + 1 + 8 = 64 just fills a block,
    // while 56 needs another. 119 and 120 repeat that edge one block later.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
        std::string_view whole(data.data(), length);
        for (size_t piece : {1u, 7u, 63u, 64u}) {
            vq::sys::Md5 md5;
            // substr shortens the last piece: length 65 in pieces of 63 gives 63 and then 2.
            for (size_t at = 0; at < length; at += piece) md5.Update(whole.substr(at, piece));
            auto digest = md5.Final();
            vq::sys::Md5 once;
            once.Update(whole);
            EXPECT_EQ(digest, once.Final()) << "length " << length << " piece " << piece;
        }
    }
}

// An unreadable path is not reported as an error, so a caller cannot tell it from an empty file by
// the digest.
TEST(Md5, FileDigestGivesEmptyDigestForMissingOrEmptyFile) {
    vq::test::TempFolder folder;
    const std::string empty = "d41d8cd98f00b204e9800998ecf8427e";
    EXPECT_EQ(vq::sys::Md5FileHex((folder.Path() / "missing.exe").string()), empty);
    EXPECT_EQ(vq::sys::Md5FileHex(folder.Write("empty.exe", "")), empty);
    EXPECT_EQ(vq::sys::Md5FileHex(folder.Path().string()), empty);  // a folder is no file
    std::string big(200000, 'x');  // several read chunks
    EXPECT_EQ(vq::sys::Md5FileHex(folder.Write("game.exe", big)), Md5Hex(big));
}
