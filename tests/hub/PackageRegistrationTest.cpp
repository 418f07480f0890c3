/*
 * Looks up package components in the registry by name, as a scene file would, and checks that each
 * type is there along with one of its fields or operations where one is given.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentType.h"
#include "platform/core/Registration.h"

// Scene files name the packages' components; they must be known by name even though nothing in the game's
// code refers to most of them directly.
TEST(PackageRegistration, ScenesCanNameEveryPackageComponent) {
    // The lookups below read the registry, so the types have to be described before the first of
    // them.
    engine::Registration::describeAll();
    struct Expect {
        const char* type;
        // Null means that only the type itself is looked up; otherwise operation picks which of
        // the two member lookups is used.
        const char* member;
        bool operation;
    };
    for (const Expect& e : {Expect{"TrafficDriver", "status", false}, Expect{"CarDrive", "idleEngineSound", false},
                            Expect{"BikeDrive", "tuning", false}, Expect{"TrafficSpawner", "secondPlayerPoint", false},
                            Expect{"VehicleCamera", "cameraSwitchView", false}, Expect{"PlayerCamera", "target", false},
                            Expect{"VehicleChaseAI", "chaseTarget", false}, Expect{"TurretMover", "targetTag", false},
                            Expect{"WeaponController", "fire", true}, Expect{"Projectile", "damage", false},
                            Expect{"ObjectPool", "returnToPool", true}, Expect{"WeaponSystem", "poolManager", false},
                            Expect{"PoolManager", nullptr, false}}) {
        const engine::ComponentType* type = engine::ComponentRegistry::find(e.type);
        // The pointer is used right after this, so a missing type ends the test instead of being
        // dereferenced.
        ASSERT_NE(type, nullptr) << e.type;
        if (!e.member) continue;
        if (e.operation) EXPECT_NE(type->findOperation(e.member), nullptr) << e.type << "." << e.member;
        else EXPECT_NE(type->findField(e.member), nullptr) << e.type << "." << e.member;
    }
}
