#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace citygame {

// What happened during a run, one line per log line, analytics event, sound, scene load, opened address
// and shown advertisement: "[frame N t=SECONDS] kind: text", written to the console and optionally to a file.
class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}
    ~Trace() { stopListening(); }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Also writes every line to `file` (replaced); false with an error when it cannot be created.
    bool openFile(const std::filesystem::path& file, std::string& error);

    // Listens to the engine log, analytics, sounds and advertisements; lines carry the world's frame and time.
    // Lines the log already holds (the run's start-up problems) are written first.
    void listenTo(const engine::World& world);
    void stopListening();

    // A line stamped with the world's frame and game time.
    void line(std::string_view kind, std::string_view text);
    // Writes the addresses opened since the last call.
    void noteOpenedURLs();

    static std::string format(std::uint64_t frame, double time, std::string_view kind, std::string_view text);

private:
    std::ostream& out_;
    std::ofstream file_;
    const engine::World* world_ = nullptr;
    int logListener_ = 0, analyticsListener_ = 0, soundListener_ = 0, adListener_ = 0;
    std::size_t urlsSeen_ = 0;
};

}  // namespace citygame
