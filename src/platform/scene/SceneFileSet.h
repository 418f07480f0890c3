#pragma once
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One scene or template file, parsed.
struct SceneFile {
    std::string displayName;  // as messages name it
    std::filesystem::path canonicalPath;
    nlohmann::json document;
    bool isScene = false;  // the file loaded; the others were included
};

// A scene file and every template file it includes, read and parsed, their top-level keys checked.
// Includes are paths relative to the including file and must stay inside the data folder; a file
// included twice is read once; a file that includes itself, directly or not, is an error, and so is a
// chain of includes more than kMaxIncludeDepth files deep. Only regular files of at most kMaxFileBytes
// are read.
class SceneFileSet {
public:
    static constexpr int kMaxNesting = 160;
    static constexpr int kMaxIncludeDepth = 64;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // `text`, when given, stands in for the content of `file` (which then need not exist).
    static std::optional<SceneFileSet> read(const std::filesystem::path& dataRoot, const std::filesystem::path& file,
                                            std::optional<std::string_view> text, std::string& error);

    // The scene file first, then the included files in the order they were first named.
    const std::deque<SceneFile>& files() const { return files_; }

private:
    bool readFile(const std::filesystem::path& file, std::string displayName, std::optional<std::string_view> text,
                  std::string& error);
    bool readIncludes(std::string& error);

    std::filesystem::path root_;
    std::deque<SceneFile> files_;
    std::unordered_set<std::string> known_;  // canonical paths of the files read
};

}  // namespace engine
