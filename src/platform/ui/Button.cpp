/*
 * Gates a click: a refused one returns false before any listener runs.
 */
#include "platform/ui/Button.h"

namespace engine {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
