#pragma once
#include <vector>

#include "platform/ui/Gui.h"

namespace engine {

class World;

// The immediate-mode picture of one world (world.service<GuiSystem>()): emptied right before the onGui
// callbacks of every frame (FramePhase::BeforeGui).
class GuiSystem {
public:
    explicit GuiSystem(World& world);
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    void add(GuiLabel label) { labels_.push_back(std::move(label)); }
    const std::vector<GuiLabel>& labels() const { return labels_; }

private:
    World& world_;
    int hook_;
    std::vector<GuiLabel> labels_;
};

}  // namespace engine
