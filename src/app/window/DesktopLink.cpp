/*
 * Accepts an address by its scheme, in upper or lower case, then requires a host and scans every
 * character.
 */
#include "app/window/DesktopLink.h"

#include <algorithm>
#include <cctype>

namespace citygame {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

}  // namespace

bool DesktopLink::handsOver(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // a host comes first
    // The cast matters where char is signed: bytes above 0x7f would be negative there and would
    // count as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= 0x20 || c == 0x7f; });
}

}  // namespace citygame
