/*
 * Checks that a list of names survives encoding and decoding unchanged, and that damaged bytes are
 * refused with a SaveFileError that says where and why. Small helpers assemble files by hand from
 * a header, length-prefixed names and a closing checksum, so a test can break one part and keep
 * the rest well formed. One test sweeps over every cut and every changed byte of a good file, and
 * a table then checks the message for one fault at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/SaveFileFormat.h"

namespace {

// Writes the lowest byte first, whatever the byte order of the machine: u32(50) gives the bytes 32
// 00 00 00 in hex.
std::string u32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    return out;
}

// A file whose checksum is right, so decoding has to find what else is wrong.
std::string sealed(const std::string& body) {
    // The checksum covers the body alone and is appended after it, so it does not cover itself.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    return body + u32(SaveFileFormat::checksum(bytes));
}

// Ten bytes: the magic at 0, the version at 4 and the count at 6. The first name's length
// therefore starts at byte 10 and its text at byte 14, the offsets the error cases expect.
std::string header(std::uint16_t version, std::uint32_t count) {
    return std::string("CGSV") + char(version & 0xFF) + char(version >> 8) + u32(count);
}

std::string entry(const std::string& name) { return u32(std::uint32_t(name.size())) + name; }

}  // namespace

TEST(SaveFileFormat, RoundTripsNamesInOrder) {
    // The lists cover no names, an empty name, a duplicate, an unsorted order and UTF-8 characters
    // of two, three and four bytes. The name with a zero byte needs its explicit length of 3, or
    // the string would end after the "a".
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"Police"},
        {"Taxi", "", "Ambulance", "Taxi"},
        {"Zebra", "Alpha", "Caf\xC3\xA9", "\xE6\xB1\xBD\xE8\xBD\xA6", "\xF0\x9F\x9A\x97", std::string("a\0b", 3)},
        std::vector<std::string>(300, std::string(1000, 'x')),
    };
    for (const auto& names : lists) {
        DATA data{names};
        std::string bytes = SaveFileFormat::encode(data);
        EXPECT_EQ(SaveFileFormat::decode(bytes, "save.dat"), data) << names.size() << " names";
    }
}

TEST(SaveFileFormat, EveryTruncationAndEverySingleByteChangeIsRefused) {
    const std::string bytes = SaveFileFormat::encode(DATA{{"Taxi", "Caf\xC3\xA9"}});
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(SaveFileFormat::decode(bytes.substr(0, length), "save.dat"), SaveFileError) << length;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        // Flipping one bit guarantees that the byte really differs, whatever its value was.
        changed[at] = char(changed[at] ^ 0x20);
        EXPECT_THROW(SaveFileFormat::decode(changed, "save.dat"), SaveFileError) << at;
    }
}

TEST(SaveFileFormat, ErrorsNameTheFileTheByteAndWhatWasExpected) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Offsets and limits follow from the layout. For the count of 1000000, 8 bytes lie between
    // header and checksum, and each name needs at least 4 for its length, so at most 2 names fit.
    // For the trailing bytes, "Taxi" ends at 10 + 4 + 4 = 18.
    const std::vector<Case> cases = {
        {"empty file", "", "at byte 0: expected a header and a checksum"},
        {"other magic", sealed("XXXX" + header(1, 0).substr(4)), "at byte 0: expected the magic \"CGSV\""},
        {"newer version", sealed(header(2, 0)), "at byte 4: expected version 1 or older, found the newer version 2"},
        {"version 0", sealed(header(0, 0)), "at byte 4: expected version 1, found 0"},
        {"bad checksum", header(1, 0) + u32(12345), "at byte 10: expected checksum"},
        {"count beyond the file", sealed(header(1, 1000000) + entry("Taxi")), "at byte 6: expected at most 2 names"},
        {"name beyond the file", sealed(header(1, 1) + u32(50) + "Taxi"),
         "at byte 14: expected the bytes of name 1 of 1"},
        {"broken UTF-8", sealed(header(1, 1) + entry("Caf\xC3")), "at byte 14: expected name 1 of 1 in UTF-8"},
        {"surrogate", sealed(header(1, 1) + entry("\xED\xA0\x80")), "expected name 1 of 1 in UTF-8"},
        {"overlong", sealed(header(1, 1) + entry("\xC0\xAF")), "expected name 1 of 1 in UTF-8"},
        {"trailing bytes", sealed(header(1, 1) + entry("Taxi") + "zzzz"), "at byte 18: expected the checksum after"},
    };
    for (const auto& c : cases) {
        try {
            SaveFileFormat::decode(c.bytes, "/data/save.dat");
            // Reached when decode returns normally; without it a file wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const SaveFileError& error) {
            std::string text = error.what();
            EXPECT_NE(text.find("save file '/data/save.dat'"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
            // Just the version 2 case may carry this kind; version 0 is refused as well, but as
            // another kind.
            EXPECT_EQ(error.kind() == SaveFileError::Kind::NewerVersion, std::string(c.what) == "newer version");
        }
    }
}

TEST(SaveFileFormat, EncodingRefusesNamesThatCouldNotBeReadBack) {
    EXPECT_THROW(SaveFileFormat::encode(DATA{{"ok", "bad\xFF"}}), SaveFileError);
}
