#pragma once
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Replaces a file so that a crash at any moment leaves either the old file or the new one, never a mix:
// the bytes go to "<file>.tmp", are flushed to the disk, and the temporary file is renamed over the old one.
class AtomicFile {
public:
    enum class Stage { Create, Write, Replace };

    class Error : public std::runtime_error {
    public:
        Error(Stage stage, const std::string& what) : std::runtime_error(what), stage_(stage) {}
        // Create: nothing was written. Write and Replace: the temporary file was removed again.
        Stage stage() const { return stage_; }

    private:
        Stage stage_;
    };

    static void write(const std::filesystem::path& target, std::string_view bytes);

    static std::filesystem::path temporaryPath(const std::filesystem::path& target);

    // Runs after the temporary file is complete and before it replaces the target; tests throw from it
    // to stand for a crash at the worst moment. Empty in the game.
    static inline std::function<void(const std::filesystem::path& temporary)> beforeReplace;

private:
    static void writeTemporary(const std::filesystem::path& temporary, std::string_view bytes);
    static void replace(const std::filesystem::path& temporary, const std::filesystem::path& target);
};
