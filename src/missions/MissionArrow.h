#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Renderer.h"

// A guide arrow that missions show. Its main texture scrolls with game time: an arrow whose object name
// contains "Arrow" along the first axis at 1.2 per second, and it hides itself while no mission is judged;
// any other along the second axis at -1 per second, never hiding itself.
class MissionArrow : public engine::Component {
public:
    bool hasmission = false;

    void start();
    void lateUpdate();

private:
    engine::Handle<engine::Renderer> rend;
};
