/*
 * Runs a table of addresses through the check that decides which may be opened outside the game,
 * and expects only http and https ones with a host to pass.
 */
#ifdef CITYGAME_HAS_WINDOW
// Only web addresses leave the game for the desktop.
#include <gtest/gtest.h>

#include "app/window/DesktopLink.h"

namespace citygame {
namespace {

TEST(DesktopLink, HandsOverWebAddressesOnly) {
    struct Case {
        const char* url;
        bool handed;
    };
    // Case in the scheme does not matter, an empty host fails even with a path behind it, and a
    // space or newline spoils an otherwise good address.
    const Case cases[] = {
        {"https://citygame.example/store/apps/details?id=com.citygame.city", true},
        {"http://citygame.example/", true},
        {"HTTPS://citygame.example", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@citygame.example", false},
        {"https://", false},
        {"https:///local/file", false},
        {"https://citygame.example/a b", false},
        {"https://citygame.example/\n--flag", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopLink::handsOver(c.url), c.handed) << c.url;
}

}  // namespace
}  // namespace citygame
#endif
