#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// A push button. A click reaches the listeners only while the button is interactable and enabled on a shown
// object.
class Button : public Component {
public:
    ListenerList<> onClick;
    bool interactable = true;

    // Returns whether the click was taken.
    bool click();
};

}  // namespace engine
