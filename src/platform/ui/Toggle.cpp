/*
 * Stores the new state before notifying, so listeners that read isOn see it.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.invoke(isOn);
}

}  // namespace engine
