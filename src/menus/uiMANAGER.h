#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The main menu: the coin balance, the daily-reward panel, the menu music switch and volume, the more-games
// and rate-us addresses, play and quit.
class uiMANAGER : public engine::Component {
public:
    static engine::Handle<uiMANAGER> instance;
    // The more-games address and the prefix of the app's store page (followed by the package identifier).
    static std::string MoregamesLink;
    static std::string StorePagePrefix;

    engine::Handle<engine::Text> Scoretext;
    engine::Handle<engine::Image> PlayerDp;
    engine::Handle<engine::Slider> volumeSlider;
    engine::Handle<engine::Toggle> SoundToggleButton;  // its first child carries the image of the state
    engine::Handle<engine::AudioSource> bgSource;
    std::string SoundOn, Soundof;  // the toggle's sprites
    engine::Handle<engine::GameObject> DailyRewards;
    engine::Handle<engine::GameObject> CollectFreeCoins;

    void start();
    void onQuit();

    void ActiveDailyReward();
    void SoundToggle();
    void Volume();
    void InItSound();
    void MoreGames();
    void RateUs();
    // Loads the play scene after 2 seconds of game time.
    void playGame();
    void loadScene();
    void QuitGame();

private:
    int score = 0;
    void showSoundState(bool on);
};
