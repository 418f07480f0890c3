// Feeds arbitrary bytes to the save-file decoder: it must refuse them with a SaveFileError or decode a
// record that encodes back to exactly the same bytes. Each input is tried as it is and once more with its
// last four bytes replaced by the right checksum, so the fuzzer reaches the names behind the checksum.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "economy/SaveFileFormat.h"

namespace {
void decodeOrRefuse(std::span<const std::uint8_t> bytes) {
    DATA decoded;
    try {
        decoded = SaveFileFormat::decode(bytes, "fuzz input");
    } catch (const SaveFileError&) {
        return;
    }
    std::string again = SaveFileFormat::encode(decoded);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end(),
                    [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }))
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return -1;  // keeps each run short; the size limit itself is tested by the unit tests
    std::span<const std::uint8_t> bytes(data, size);
    decodeOrRefuse(bytes);
    if (size < 4) return 0;
    std::vector<std::uint8_t> sealed(data, data + size);
    std::uint32_t sum = SaveFileFormat::checksum(bytes.first(size - 4));
    for (int i = 0; i < 4; ++i) sealed[size - 4 + i] = std::uint8_t(sum >> (8 * i));
    decodeOrRefuse(sealed);
    return 0;
}
