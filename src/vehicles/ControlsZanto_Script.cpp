/*
 * Keeps the most recently awoken panel set reachable through a static handle, and routes both
 * public operations through setImages.
 */
#include "vehicles/ControlsZanto_Script.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"

engine::Handle<ControlsZanto_Script> ControlsZanto_Script::instance;

void ControlsZanto_Script::awake() { instance = this; }

void ControlsZanto_Script::ONFOOT_ACTIVE() { setImages(true); }

void ControlsZanto_Script::ONFOOT_DEACTIVE() { setImages(false); }

void ControlsZanto_Script::setImages(bool enabled) {
    // Only the Image is switched: the panel object stays active. Entries without an object or an
    // Image are skipped.
    for (auto& ui : UIs)
        if (engine::GameObject* o = ui.get())
            if (engine::Image* image = o->getComponent<engine::Image>()) image->setEnabled(enabled);
}

DESCRIBE_COMPONENT(ControlsZanto_Script) {
    engine::describe<ControlsZanto_Script>("ControlsZanto_Script")
        .FIELD(ControlsZanto_Script, UIs)
        .OP(ControlsZanto_Script, ONFOOT_ACTIVE)
        .OP(ControlsZanto_Script, ONFOOT_DEACTIVE);
}

RESET_STATICS(ControlsZanto_Script) { ControlsZanto_Script::instance.reset(); }
