/*
 * Gives every test a freshly loaded world with the objects that objectives expect to find. The
 * constructor resets static state, registers build() as scene 0, loads it and runs one step of
 * zero seconds; derived fixtures then add their own objects. Tests reach the scene by object path
 * or through the static instances, and let time pass with frames().
 */
#pragma once
// A small play scene for the world objectives: the mission manager and HUD with its progress label, the hub
// with its coin display, ring label and overlay, the sound player, a main camera, and the bodies that touch
// objectives (the player's car, the player on foot, the helicopter). Trigger calls are made directly.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "hub/GameControl.h"
#include "hub/Wallet.h"
#include "menus/SoundManger.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ObjectiveScene : public ::testing::Test {
protected:
    ObjectiveScene() {
        freshProcess();
        world.registerScene(engine::SceneInfo{0, "objectives", [](engine::World& w) { build(w); }});
        world.loadSceneNow(0);
        world.step(0.f);
    }
    // Runs while the world still exists, since members are destroyed after the destructor body.
    // Statics are thus reset both before and after each test.
    ~ObjectiveScene() override { freshProcess(); }

    static void freshProcess() { engine::Registration::resetStatics(); }

    // Static, like body(), because build() is static and has no fixture object to call them on.
    // Without a parent the object is a root, with a path such as "/Car".
    static engine::GameObject& make(engine::World& w, const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = w.createObject(name);
        if (parent) o.transform().setParent(&parent->transform());
        return o;
    }

    static engine::GameObject& body(engine::World& w, const std::string& name, const std::string& tag) {
        engine::GameObject& o = make(w, name);
        o.setTag(tag);
        o.addComponent<engine::BoxCollider>();
        return o;
    }

    static void build(engine::World& w) {
        engine::GameObject& hud = make(w, "HUD");
        MissionsUI& ui = hud.addComponent<MissionsUI>();
        ui.checkpointText = make(w, "Progress", &hud).addComponent<engine::Text>();

        engine::GameObject& hubObject = make(w, "Hub");
        GameControl& hub = hubObject.addComponent<GameControl>();
        hub.Scoretext = make(w, "Score", &hubObject).addComponent<engine::Text>();
        hub.RingsText = make(w, "RingsText", &hubObject);
        hub.RingsText->setActive(false);
        engine::GameObject& overlay = make(w, "BlurRays", &hubObject);
        hub.blurrays = overlay.addComponent<engine::Image>();
        hub.blurrays->color = engine::Vec4(1, 1, 1, 0);
        overlay.setActive(false);

        engine::GameObject& sound = make(w, "Sound");
        SoundManger& sounds = sound.addComponent<SoundManger>();
        sounds.ingameSounds = make(w, "Effects", &sound).addComponent<engine::AudioSource>();

        make(w, "Main Camera").addComponent<engine::Camera>().fieldOfView = 60;
        make(w, "Missions").addComponent<MissionsManager>();

        // The tags decide who counts: "Vehicle" is the player's car, "PlayerTrigger" the player on
        // foot, and "Player", worn by the helicopter, is neither.
        body(w, "Car", "Vehicle");
        body(w, "OnFoot", "PlayerTrigger");
        body(w, "Heli", "Player");
    }

    // Returns the first live object with this full path, such as "/Hub/Score". Inactive objects
    // are found too, so tests can inspect what has been hidden.
    engine::GameObject& object(const std::string& path) {
        for (auto& o : world.objects())
            if (o->inWorld() && !o->destroyed() && o->path() == path) return *o;
        throw std::runtime_error("no object " + path);
    }
    // The object must have a BoxCollider, as those made by body() do; the result is dereferenced
    // unchecked.
    engine::Collider& collider(const std::string& path) { return *object(path).getComponent<engine::BoxCollider>(); }
    MissionsManager& manager() { return *MissionsManager::instance; }
    std::string progress() { return MissionsUI::instance->checkpointText->text; }
    std::string score() { return GameControl::manager->Scoretext->text; }
    // At the default step 60 frames make one second, so frames(3 * 60) is three seconds of game
    // time.
    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }

    engine::World world;
};
