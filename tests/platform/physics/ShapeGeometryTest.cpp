/*
 * Checks the plain shape maths without a world: contacts, overlap and bounds of boxes, spheres and
 * capsules. findContact gives a depth and a normal that pushes the first shape out of the second,
 * and it is tried on hand-made pairs in both orders. Those results then serve as the yardstick for
 * shapesOverlap, which is compared with it on thousands of random pairs. Box sizes are half
 * extents throughout, and a capsule is given by the two ends of its inner segment and a radius.
 */
#include "platform/physics/ShapeGeometry.h"

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace engine {
namespace {

TEST(ShapeGeometry, ContactsBetweenShapes) {
    const Quat none = kQuatIdentity;
    const Quat turned45 = eulerToQuat({0.f, 45.f, 0.f});
    // Covers x from 5 to 15 with its top at y = 0. The left edge at 5 acts as the seam: a car
    // centred at 3.003 with half length 2 reaches 5.003, so it overlaps 3 mm along x and 4 mm in
    // height, and the upward normal must win although the x overlap is smaller.
    const ShapeGeometry ground = ShapeGeometry::box({10.f, -0.5f, 0.f}, none, {5.f, 0.5f, 5.f});
    struct Case {
        const char* name;
        ShapeGeometry a, b;
        // The gap up to which shapes still count as touching. A contact found that way has a
        // negative depth: the turned box at 1.22 reaches 0.707 towards the other's 0.5, leaving a
        // gap of about 0.013, so a margin of 0.01 misses it and 0.02 reports a depth of -0.013.
        float margin;
        bool touching;
        float depth;
        Vec3 normal;  // pushes a out of b
    };
    const Case cases[] = {
        {"spheres",
         ShapeGeometry::sphere({1.5f, 0.f, 0.f}, 1.f),
         ShapeGeometry::sphere(Vec3(0.f), 1.f),
         0.f,
         true,
         0.5f,
         {1.f, 0.f, 0.f}},
        {"spheres apart",
         ShapeGeometry::sphere({2.5f, 0.f, 0.f}, 1.f),
         ShapeGeometry::sphere(Vec3(0.f), 1.f),
         0.f,
         false,
         0.f,
         {}},
        {"sphere on box",
         ShapeGeometry::sphere({1.3f, 0.f, 0.f}, 0.5f),
         ShapeGeometry::box(Vec3(0.f), none, Vec3(1.f)),
         0.f,
         true,
         0.2f,
         {1.f, 0.f, 0.f}},
        {"box on sphere",
         ShapeGeometry::box(Vec3(0.f), none, Vec3(1.f)),
         ShapeGeometry::sphere({1.3f, 0.f, 0.f}, 0.5f),
         0.f,
         true,
         0.2f,
         {-1.f, 0.f, 0.f}},
        {"boxes",
         ShapeGeometry::box({0.f, 0.9f, 0.f}, none, Vec3(0.5f)),
         ShapeGeometry::box(Vec3(0.f), none, Vec3(0.5f)),
         0.f,
         true,
         0.1f,
         {0.f, 1.f, 0.f}},
        {"turned box corner",
         ShapeGeometry::box({1.2f, 0.f, 0.f}, turned45, Vec3(0.5f)),
         ShapeGeometry::box(Vec3(0.f), none, Vec3(0.5f)),
         0.f,
         true,
         0.5f + std::sqrt(0.5f) - 1.2f,
         {1.f, 0.f, 0.f}},
        {"turned box just apart",
         ShapeGeometry::box({1.22f, 0.f, 0.f}, turned45, Vec3(0.5f)),
         ShapeGeometry::box(Vec3(0.f), none, Vec3(0.5f)),
         0.01f,
         false,
         0.f,
         {}},
        {"turned box within margin",
         ShapeGeometry::box({1.22f, 0.f, 0.f}, turned45, Vec3(0.5f)),
         ShapeGeometry::box(Vec3(0.f), none, Vec3(0.5f)),
         0.02f,
         true,
         0.5f + std::sqrt(0.5f) - 1.22f,
         {1.f, 0.f, 0.f}},
        {"standing capsule on ground",
         ShapeGeometry::capsule({10.f, 0.45f, 0.f}, {10.f, 1.5f, 0.f}, 0.5f),
         ground,
         0.f,
         true,
         0.05f,
         {0.f, 1.f, 0.f}},
        {"capsule sunk into ground",
         ShapeGeometry::capsule({10.f, -0.2f, 0.f}, {10.f, 1.5f, 0.f}, 0.5f),
         ground,
         0.f,
         true,
         0.7f,
         {0.f, 1.f, 0.f}},
        {"crossed capsules",
         ShapeGeometry::capsule({-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.5f),
         ShapeGeometry::capsule({0.f, -0.8f, -1.f}, {0.f, -0.8f, 1.f}, 0.5f),
         0.f,
         true,
         0.2f,
         {0.f, 1.f, 0.f}},
        // A car sunk 4 mm into the ground piece it has just rolled 3 mm onto is lifted, not stopped.
        {"car over a seam",
         ShapeGeometry::box({3.003f, 0.746f, 0.f}, none, {2.f, 0.75f, 1.f}),
         ground,
         0.f,
         true,
         0.004f,
         {0.f, 1.f, 0.f}},
        {"car into a wall",
         ShapeGeometry::box({3.3f, 0.75f, 0.f}, none, {2.f, 0.75f, 1.f}),
         ShapeGeometry::box({10.f, 1.5f, 0.f}, none, {5.3f, 1.5f, 5.f}),
         0.f,
         true,
         0.6f,
         {-1.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        ShapeContact contact;
        ASSERT_EQ(findContact(c.a, c.b, c.margin, contact), c.touching) << c.name;
        // Depth and normal are only compared for a pair that touches; the zeros in the other rows
        // are fillers.
        if (!c.touching) continue;
        EXPECT_NEAR(contact.depth, c.depth, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(contact.normal, c.normal), 0.f, 1e-4f) << c.name;
        ShapeContact reversed;
        // Swapping the shapes must keep the depth and flip the normal, whichever of the two kinds
        // comes first.
        ASSERT_TRUE(findContact(c.b, c.a, c.margin, reversed)) << c.name;
        EXPECT_NEAR(reversed.depth, c.depth, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(reversed.normal, -c.normal), 0.f, 1e-4f) << c.name;
    }
}

// Triggers only ask whether two shapes overlap; the quicker test must say what the contact says, also for boxes
// turned every way (where the edge axes decide) and for boxes just touching.
TEST(ShapeGeometry, OverlapAgreesWithTheContact) {
    // A fixed seed deals the same shapes on each run of a build, so the pair number in a failure
    // can be found again.
    Random::seed(7);
    const auto spot = [] { return Vec3(Random::range(-2.f, 2.f), Random::range(-2.f, 2.f), Random::range(-2.f, 2.f)); };
    const auto size = [] { return Vec3(Random::range(0.1f, 2.f), Random::range(0.1f, 2.f), Random::range(0.1f, 2.f)); };
    const auto turn = [](bool upright) {
        return upright ? eulerToQuat({0.f, Random::range(0.f, 360.f), 0.f})
                       : eulerToQuat({Random::range(0.f, 360.f), Random::range(0.f, 360.f), Random::range(0.f, 360.f)});
    };
    const auto shape = [&](int kind, bool upright) {
        switch (kind) {
            case 0:
                return ShapeGeometry::box(spot(), turn(upright), size());
            case 1:
                return ShapeGeometry::sphere(spot(), Random::range(0.1f, 2.f));
            default: {
                const Vec3 from = spot();
                // The second end is an offset from the first, up to 1 along each axis, which keeps
                // the segment short next to the space the shapes are spread over.
                return ShapeGeometry::capsule(from, from + spot() * 0.5f, Random::range(0.1f, 1.f));
            }
        }
    };
    int overlapping = 0;
    for (int k = 0; k < 20000; ++k) {
        const bool upright = k % 2 == 0;
        // Boxes are favoured because their edge axes are the hard part. Where both shapes fall
        // through to k % 3 they are of the same kind, and k = 4 gives two spheres. Even values of
        // k keep boxes upright, odd ones turn them about all three axes.
        const ShapeGeometry a = shape(k % 5 < 3 ? 0 : k % 3, upright), b = shape(k % 7 < 4 ? 0 : k % 3, upright);
        ShapeContact contact;
        // The depth is read only after a contact was found. Asking for more than zero leaves out
        // pairs that merely touch, which do not count as overlapping.
        const bool expected = findContact(a, b, 0.f, contact) && contact.depth > 0.f;
        ASSERT_EQ(shapesOverlap(a, b), expected) << "pair " << k;
        overlapping += expected;
    }
    // Agreement would prove little if nearly all pairs gave the same answer, so each answer must
    // make up more than a tenth of the 20000.
    EXPECT_GT(overlapping, 2000);
    EXPECT_LT(overlapping, 18000);
    // Faces a hair apart do not overlap, a hair into each other they do.
    const ShapeGeometry unit = ShapeGeometry::box(Vec3(0.f), kQuatIdentity, Vec3(0.5f));
    EXPECT_FALSE(shapesOverlap(unit, ShapeGeometry::box({0.f, 1.001f, 0.f}, kQuatIdentity, Vec3(0.5f))));
    EXPECT_TRUE(shapesOverlap(unit, ShapeGeometry::box({0.f, 0.999f, 0.f}, kQuatIdentity, Vec3(0.5f))));
}

TEST(ShapeGeometry, BoundsOfTurnedShapes) {
    // The quarter turn about y swaps the half extents of x and z, giving 1 ± 1 along x, 2 ± 0.5
    // along y and 3 ± 2 along z.
    const Bounds box = ShapeGeometry::box({1.f, 2.f, 3.f}, eulerToQuat({0.f, 90.f, 0.f}), {2.f, 0.5f, 1.f}).bounds();
    EXPECT_NEAR(glm::distance(box.min, Vec3(0.f, 1.5f, 1.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(box.max, Vec3(2.f, 2.5f, 5.f)), 0.f, 1e-5f);
    const Bounds capsule = ShapeGeometry::capsule({0.f, 0.f, 0.f}, {0.f, 3.f, 4.f}, 1.f).bounds();
    // The radius widens the box around both ends on every side, so the far end (0, 3, 4) gives a
    // maximum of (1, 4, 5).
    EXPECT_EQ(capsule.min, Vec3(-1.f, -1.f, -1.f));
    EXPECT_EQ(capsule.max, Vec3(1.f, 4.f, 5.f));
}

}  // namespace
}  // namespace engine
