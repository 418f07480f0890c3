/*
 * Passes immediate-mode drawing and reading on to the current world's GuiSystem.
 */
#include "platform/ui/Gui.h"

#include "platform/core/World.h"
#include "platform/ui/GuiSystem.h"

namespace engine {

void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!World::exists()) return;
    World::current().service<GuiSystem>().add(rect, text, style);
}

const std::vector<GuiLabel>& Gui::labels() {
    // The result is a reference, so this shared empty list stands in when there is no world or no
    // system yet.
    static const std::vector<GuiLabel> none;
    if (!World::exists()) return none;
    const GuiSystem* system = World::current().findService<GuiSystem>();
    return system ? system->labels() : none;
}

}  // namespace engine
