/*
 * Keeps the driver figure on the seat in each update while driving holds, and otherwise passes it
 * to throwOffDriver. The driver handle ties the two together: once it is emptied, update returns
 * early.
 */
#include "hub/BikeComponents.h"

#include "hub/VehicleRecords.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Describe.h"

void BikeComponents::update() {
    engine::GameObject* figure = driver.get();
    if (!figure) return;
    if (driving) VehicleRecords::placeAt(*figure, sitPoint);
    else throwOffDriver(*figure);
}

void BikeComponents::throwOffDriver(engine::GameObject& figure) {
    for (engine::Rigidbody* body : figure.getComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = false;
    for (engine::Collider* shape : figure.getComponentsInChildren<engine::Collider>(true)) shape->setEnabled(true);
    if (!deathSoundClips.empty()) {
        if (engine::AudioSource* voice = figure.getComponent<engine::AudioSource>()) {
            // The upper bound is the clip count and must stay excluded: three clips allow the
            // indices 0, 1 and 2.
            voice->clip = deathSoundClips[std::size_t(engine::Random::range(0, int(deathSoundClips.size())))];
            voice->play();
        }
    }
    world().destroy(figure, thrownDriverLifetime);
    // Detaching keeps the figure from moving on with the bike. The destruction booked above is
    // delayed, so the figure can still be used here.
    figure.transform().setParent(nullptr);
    // This makes the throw happen once, even if driving later turns true and false again.
    driver.reset();
}

DESCRIBE_COMPONENT(BikeComponents) {
    engine::describe<BikeComponents>("BikeComponents")
        .FIELD(BikeComponents, handleTrigger)
        .FIELD(BikeComponents, sitPoint)
        .FIELD(BikeComponents, driver)
        .FIELD(BikeComponents, deathSoundClips)
        .FIELD(BikeComponents, driving)
        .FIELD(BikeComponents, cameraViewSetting);
}
