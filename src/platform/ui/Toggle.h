#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// An on/off switch. onValueChanged hears every change made through setIsOn, with the new state.
class Toggle : public Component {
public:
    bool isOn = true;
    bool interactable = true;
    Handle<GameObject> targetGraphic;  // the object whose image shows the state
    ListenerList<bool> onValueChanged;

    // Tells the listeners only when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }
};

}  // namespace engine
