#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "economy/DATA.h"

// What went wrong with a save file: names the file, the byte where decoding stopped and what was expected.
class SaveFileError : public std::runtime_error {
public:
    enum class Kind { Undecodable, NewerVersion };

    explicit SaveFileError(const std::string& what, Kind kind = Kind::Undecodable)
        : std::runtime_error(what), kind_(kind) {}
    // NewerVersion: a save file written by a later version of the game, whose bytes this one cannot judge.
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The byte layout of the save file, all integers little-endian:
//   "CGSV"                  magic
//   u16 version             1
//   u32 count               number of names
//   count x (u32 length, length bytes of UTF-8)
//   u32 checksum            CRC-32 of every byte before it
// Decoding never trusts a length it has not checked against the bytes that are left.
class SaveFileFormat {
public:
    static constexpr std::string_view magic = "CGSV";
    static constexpr std::uint16_t version = 1;
    // Larger files are refused before they are read.
    static constexpr std::size_t maxFileSize = 16u << 20;

    // Throws SaveFileError when a name is not valid UTF-8 or the record would be larger than maxFileSize.
    static std::string encode(const DATA& data);
    // Throws SaveFileError naming `source` when the bytes are not a save file of this version.
    static DATA decode(std::span<const std::uint8_t> bytes, std::string_view source);
    static DATA decode(std::string_view bytes, std::string_view source) {
        return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), source);
    }

    static std::uint32_t checksum(std::span<const std::uint8_t> bytes);
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool isValidUtf8(std::span<const std::uint8_t> bytes);
};
