#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

// The loading panel: it loads the next scene in the background behind a progress bar that fills with time,
// and lets the new scene in only once the bar is full. In the start scene it loads the menu, anywhere else
// the play scene.
class loadingscreen : public engine::Component {
public:
    engine::Handle<engine::Slider> loadingbar;
    engine::Handle<engine::GameObject> bar;  // the bar's panel, shown when a load starts
    float speed = 50;                        // percent per second
    float current_ammount = 0;               // percent
    bool is_complte = false;

    void onEnable();
    void start();
    void update();

    // Shows the bar and loads the scene of that build index (for a button).
    void loadscene(int l);
    engine::Routine load(int a);

private:
    std::shared_ptr<engine::AsyncSceneLoad> pendingLoad_;
};
