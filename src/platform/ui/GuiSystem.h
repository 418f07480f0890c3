#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Gui.h"

namespace engine {

class World;

// The immediate-mode picture of one world (world.service<GuiSystem>()): emptied right before the onGui
// callbacks of every frame (FramePhase::BeforeGui). The texts of a frame reuse the last frame's strings, so
// a steady picture allocates nothing.
class GuiSystem {
public:
    explicit GuiSystem(World& world);
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    void add(GuiLabel label) { labels_.push_back(std::move(label)); }
    void add(const Rect& rect, std::string_view text, const GuiStyle& style) {
        GuiLabel& label = labels_.emplace_back();
        if (!spareTexts_.empty()) {
            label.text = std::move(spareTexts_.back());
            spareTexts_.pop_back();
        }
        label.rect = rect;
        label.text.assign(text);
        label.style = style;
    }
    const std::vector<GuiLabel>& labels() const { return labels_; }

private:
    World& world_;
    int hook_;
    void startFrame() {
        for (GuiLabel& label : labels_) spareTexts_.push_back(std::move(label.text));
        labels_.clear();
    }

    std::vector<GuiLabel> labels_;
    std::vector<std::string> spareTexts_;
};

}  // namespace engine
