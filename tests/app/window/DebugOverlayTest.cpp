/*
 * Checks that the debug overlay prints float fields the way a person writes them, by building one
 * object with known values and searching its described lines for exact text.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameRegistration.h"
#include "app/window/DebugOverlay.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace citygame {
namespace {

TEST(DebugOverlay, FieldValuesReadAsNumbersAreWritten) {
    registerGameComponents();
    engine::World world;
    auto& crate = world.createObject("Crate");
    crate.addComponent<engine::Rigidbody>().drag = 0.05f;
    crate.addComponent<engine::BoxCollider>().setSize({0.1f, 2, 1.5f});
    const auto lines = DebugOverlay::describeObject(crate, 100);
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // 0.05f has no exact binary value; widened to double it would print as 0.0500000007, so this
    // pins the short form.
    EXPECT_TRUE(has("    drag = 0.05"));
    EXPECT_TRUE(has("    size = [0.1, 2, 1.5]"));
}

}  // namespace
}  // namespace citygame
#endif
