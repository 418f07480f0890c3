#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {
class World;
}

namespace citygame {

// What must hold at every frame and at every restart of a long play-through: no error in the log; a stored
// balance that never goes below zero and moves only by what was earned, paid in and spent (the wallet
// agreeing with it in the city); a save file and a settings store that decode and pass their checks as the
// next start would find them; nothing owned that goes away. The first failure is kept.
class SoakChecks {
public:
    explicit SoakChecks(std::filesystem::path dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}
    ~SoakChecks();
    SoakChecks(const SoakChecks&) = delete;
    SoakChecks& operator=(const SoakChecks&) = delete;

    // A session starts in `world` (its environment begun, nothing run yet): listens to the log, checks frames.
    void beginSession(engine::World& world);
    // The session's world is about to go.
    void endSession();
    // The files as a new start finds them: the save file decodes, the settings store passes its integrity
    // check, and everything owned before is still owned.
    void checkStoredFiles(const std::string& when);

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    struct Counts {
        std::uint64_t frames = 0, cityFrames = 0, storeChecks = 0, saveChecks = 0, purchases = 0;
        std::int64_t earned = 0, spent = 0, paidIn = 0;
        std::size_t owned = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    void checkFrame();
    void checkBalance();
    void checkSaveFile(const std::string& when);
    void checkSettingsStore(const std::string& when);
    void fail(const std::string& what);

    std::filesystem::path dataDirectory_;
    engine::World* world_ = nullptr;
    int hook_ = 0, logListener_ = 0;
    std::string failure_;
    Counts counts_;

    // The books: the stored balance and the kit's totals as last seen, and which cars were owned.
    std::int64_t money_ = -1;
    std::int64_t earned_ = 0, spent_ = 0, paidIn_ = 0;
    std::map<std::string, int> carPrices_;
    std::map<std::string, bool> carsOwned_;
    bool cityLastFrame_ = false;
    // The goods the shops have shown (their names are the store's keys) and those the store held as bought.
    std::set<std::string> knownGoods_, owned_;
    std::filesystem::path savePath_;
    std::string saveStamp_, storeStamp_;
};

}  // namespace citygame
