#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

// Draws its object while enabled. Each renderer has its own material: changing it changes this renderer only,
// and a copy of the renderer starts with a copy of the material.
class Renderer : public Component {
public:
    Material material;

    Renderer() = default;
    explicit Renderer(Material m) : material(std::move(m)) {}
};

}  // namespace engine
