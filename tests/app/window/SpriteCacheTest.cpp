#ifdef CITYGAME_HAS_WINDOW
// Sprite names come from scene files: only plain names are looked up as files.
#include <gtest/gtest.h>

#include "app/window/SpriteCache.h"

namespace citygame {
namespace {

TEST(SpriteCache, LooksUpPlainNamesOnly) {
    for (const char* name : {"avatar_1", "sound-off", "Panel2"}) EXPECT_TRUE(SpriteCache::isPlainName(name)) << name;
    for (const char* name : {"", "../settings", "a/b", "a.png", "/etc/passwd", "two words", "C:\\x"})
        EXPECT_FALSE(SpriteCache::isPlainName(name)) << name;
}

}  // namespace
}  // namespace citygame
#endif
