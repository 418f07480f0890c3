#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace citygame {

// A text label that stands on a thing in the world (a price tag on a car) rather than on the HUD: a shown Text
// without a WidgetRect whose object or a parent of it has a collider or a body. The map prints it where it
// stands; the HUD leaves it out.
class WorldText {
public:
    static const engine::Text* of(const engine::GameObject& object);
};

}  // namespace citygame
