/*
 * Checks how the main camera is chosen as cameras come and go, and that copying an object copies
 * its renderer's material too.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

TEST(CameraTest, TheMainCameraIsTheFirstLiveOneTaggedMainCameraElseTheFirstLiveOne) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& minimap = world.createObject("Minimap").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &minimap);
    GameObject& player = world.createObject("PlayerCamera");
    player.setTag("MainCamera");
    Camera& playerCamera = player.addComponent<Camera>();
    // The tag outweighs age: the minimap camera was created first but gives way.
    EXPECT_EQ(Camera::main(), &playerCamera);
    playerCamera.setEnabled(false);
    EXPECT_EQ(Camera::main(), &minimap);
    // Deactivating the object rules its camera out just as disabling the component did above.
    minimap.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RendererTest, ACopiedRendererHasAMaterialOfItsOwn) {
    World world;
    GameObject& road = world.createObject("Road");
    road.addComponent<Renderer>().material.mainTextureOffset = {0.5f, 0};
    GameObject& copy = world.instantiate(road);
    copy.getComponent<Renderer>()->material.mainTextureOffset.y = 0.25f;
    // A shared material would show the copy's y of 0.25 here.
    EXPECT_EQ(road.getComponent<Renderer>()->material.mainTextureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(copy.getComponent<Renderer>()->material.mainTextureOffset, Vec2(0.5f, 0.25f));
}

}  // namespace
}  // namespace engine
