/*
 * Turns the record into the bytes of a save file and back. The layout is magic, version, number of
 * names, then a length and the bytes for each name, and last a checksum over all before it;
 * numbers are stored low byte first. decode tests size, magic, version, checksum, count, names and
 * the end in that order and throws at the first failure, so a caller never gets part of a record.
 * Reader does the bounds checks for it.
 */
#include "economy/SaveFileFormat.h"

#include <algorithm>
#include <array>

namespace {

// Magic, version and number of names. With the checksum, an empty record takes 10 + 4 = 14 bytes,
// the smallest size decode accepts.
constexpr std::size_t kHeaderSize = 4 + 2 + 4;
constexpr std::size_t kChecksumSize = 4;

// Works out the CRC-32 remainder of each byte value once, eight shifts apiece, so that checksum
// needs one lookup per byte.
std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

// The value 300 (0x12C) becomes the bytes 2C 01 00 00.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// A view without a copy: the string must outlive it and stay unchanged while it is in use.
std::span<const std::uint8_t> asBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Reads the bytes of one save file front to back; every failure names the file and the byte offset.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::string_view source) : bytes_(bytes), source_(source) {}

    std::size_t offset() const { return pos_; }
    // Needs pos_ <= end, or the unsigned difference wraps. The reads keep to this because need
    // runs before pos_ moves.
    std::size_t left(std::size_t end) const { return end - pos_; }

    [[noreturn]] void fail(std::size_t at, const std::string& expected,
                           SaveFileError::Kind kind = SaveFileError::Kind::Undecodable) const {
        throw SaveFileError(
            "save file '" + std::string(source_) + "': at byte " + std::to_string(at) + ": expected " + expected, kind);
    }

    // `end` is where the field must stop. decode passes the end of the body, so that no field can
    // run into the checksum.
    std::uint16_t u16(std::size_t end, const std::string& what) {
        need(2, end, what);
        std::uint16_t v = std::uint16_t(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t u32(std::size_t end, const std::string& what) {
        need(4, end, what);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    // Returns a view into the file's bytes, not a copy.
    std::span<const std::uint8_t> take(std::size_t count, std::size_t end, const std::string& what) {
        need(count, end, what);
        auto out = bytes_.subspan(pos_, count);
        pos_ += count;
        return out;
    }

private:
    void need(std::size_t count, std::size_t end, const std::string& what) const {
        // Compares with what is left and does not add count to pos_, so a huge length from the
        // file cannot wrap the sum and slip through.
        if (left(end) < count)
            fail(pos_,
                 what + " (" + std::to_string(count) + " bytes), but only " + std::to_string(left(end)) + " are left");
    }

    // The reader owns neither the bytes nor the source name; both must outlive it.
    std::span<const std::uint8_t> bytes_;
    std::string_view source_;
    std::size_t pos_ = 0;
};

}  // namespace

std::uint32_t SaveFileFormat::checksum(std::span<const std::uint8_t> bytes) {
    static const auto table = makeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    // The low eight bits choose the table entry and the rest shifts down. Starting and ending with
    // all bits flipped gives 0 for empty input.
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool SaveFileFormat::isValidUtf8(std::span<const std::uint8_t> s) {
    std::size_t i = 0;
    while (i < s.size()) {
        std::uint8_t b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t cp;
        std::uint32_t min;
        // The lead byte tells how many bytes follow and the smallest code point that needs this
        // length. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which is above 0x80 and passes.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end: a three-byte lead with one byte after it has 2 <=
        // 2.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values beyond Unicode. C0 80 decodes to 0, below
        // the 0x80 a two-byte form must reach.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string SaveFileFormat::encode(const DATA& data) {
    std::string out;
    out.append(magic);
    putU16(out, version);
    putU32(out, std::uint32_t(data.unlockedVehicles.size()));
    for (std::size_t i = 0; i < data.unlockedVehicles.size(); ++i) {
        const std::string& name = data.unlockedVehicles[i];
        if (!isValidUtf8(asBytes(name)))
            throw SaveFileError("save record: vehicle name " + std::to_string(i + 1) + " is not valid UTF-8");
        // Counts the length field and the checksum still to come, so a finished file never exceeds
        // the limit that decode enforces.
        if (out.size() + 4 + name.size() + kChecksumSize > maxFileSize)
            throw SaveFileError("save record: larger than " + std::to_string(maxFileSize) + " bytes");
        putU32(out, std::uint32_t(name.size()));
        out.append(name);
    }
    // The sum is worked out before its own bytes are appended, so it covers everything from the
    // magic to the last name.
    putU32(out, checksum(asBytes(out)));
    return out;
}

DATA SaveFileFormat::decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    Reader in(bytes, source);
    if (bytes.size() > maxFileSize)
        in.fail(0, "at most " + std::to_string(maxFileSize) + " bytes, found " + std::to_string(bytes.size()));
    if (bytes.size() < kHeaderSize + kChecksumSize)
        in.fail(bytes.size(), "a header and a checksum (" + std::to_string(kHeaderSize + kChecksumSize) +
                                  " bytes), but the file has " + std::to_string(bytes.size()));

    const std::size_t end = bytes.size() - kChecksumSize;
    auto head = in.take(magic.size(), end, "the magic \"CGSV\"");
    if (!std::equal(head.begin(), head.end(), magic.begin())) in.fail(0, "the magic \"CGSV\"");
    std::uint16_t fileVersion = in.u16(end, "the version");
    // Tested before the checksum and the names, so a newer file is reported as newer even if the
    // rest of its layout differs.
    if (fileVersion > version)
        in.fail(
            4,
            "version " + std::to_string(version) + " or older, found the newer version " + std::to_string(fileVersion),
            SaveFileError::Kind::NewerVersion);
    if (fileVersion != version)
        in.fail(4, "version " + std::to_string(version) + ", found " + std::to_string(fileVersion));

    // A second reader jumps to the checksum while `in` stays behind the version, ready for the
    // count.
    Reader tail(bytes, source);
    tail.take(end, bytes.size(), "the body");
    std::uint32_t stored = tail.u32(bytes.size(), "the checksum");
    std::uint32_t actual = checksum(bytes.first(end));
    if (stored != actual) in.fail(end, "checksum " + std::to_string(actual) + ", found " + std::to_string(stored));

    const std::size_t countAt = in.offset();
    std::uint32_t count = in.u32(end, "the number of names");
    // Each name takes at least its 4 length bytes, so 20 bytes left allow 5 names at most. This
    // also bounds the reserve below, which would otherwise trust a number from the file.
    if (count > in.left(end) / 4)
        in.fail(countAt, "at most " + std::to_string(in.left(end) / 4) + " names in what is left, found " +
                             std::to_string(count));

    DATA data;
    data.unlockedVehicles.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string which = "name " + std::to_string(i + 1) + " of " + std::to_string(count);
        std::uint32_t length = in.u32(end, "the length of " + which);
        // Noted before take moves on, so that the error points at the name's first byte.
        const std::size_t nameAt = in.offset();
        auto name = in.take(length, end, "the bytes of " + which);
        if (!isValidUtf8(name)) in.fail(nameAt, which + " in UTF-8");
        data.unlockedVehicles.emplace_back(reinterpret_cast<const char*>(name.data()), name.size());
    }
    // Bytes left after the last name mean that the count and the content disagree, even with a
    // matching checksum.
    if (in.offset() != end)
        in.fail(in.offset(), "the checksum after the last name, found " + std::to_string(in.left(end)) + " more bytes");
    return data;
}
