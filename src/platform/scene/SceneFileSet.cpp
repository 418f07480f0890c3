#include "platform/scene/SceneFileSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/scene/FieldContext.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string lineColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
    std::size_t lineStart = text.rfind('\n', offset == 0 ? std::string_view::npos : offset - 1);
    std::size_t column = lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return std::to_string(line) + ":" + std::to_string(column);
}

// The offset where the text nests deeper than allowed, if it does (later steps walk documents recursively).
std::optional<std::size_t> tooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

bool parse(std::string_view text, const std::string& name, json& out, std::string& error) {
    if (auto at = tooDeep(text, SceneFileSet::kMaxNesting)) {
        error = name + ":" + lineColumn(text, *at) + ": malformed JSON: expected at most " +
                std::to_string(SceneFileSet::kMaxNesting) + " levels of nesting, found more";
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
        return true;
    } catch (const json::parse_error& e) {
        std::string reason = e.what();
        if (auto column = reason.find("column "); column != std::string::npos)
            if (auto colon = reason.find(": ", column); colon != std::string::npos) reason = reason.substr(colon + 2);
        error = name + ":" + lineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": malformed JSON: " + reason;
        return false;
    } catch (const json::exception& e) {
        // A number too large for any number type: "... number overflow parsing '2e999'".
        std::string reason = e.what();
        if (auto bracket = reason.find("] "); bracket != std::string::npos) reason = reason.substr(bracket + 2);
        std::size_t at = 0;
        if (auto open = reason.find('\''); open != std::string::npos)
            if (auto close = reason.find('\'', open + 1); close != std::string::npos)
                at = std::min(text.find(reason.substr(open + 1, close - open - 1)), text.size());
        error = name + ":" + lineColumn(text, at) + ": malformed JSON: expected a number that fits, found " + reason;
        return false;
    }
}

bool isInside(const fs::path& file, const fs::path& folder) {
    auto [fileStep, folderStep] = std::mismatch(file.begin(), file.end(), folder.begin(), folder.end());
    return folderStep == folder.end() || (folderStep->empty() && std::next(folderStep) == folder.end());
}

fs::path resolvedPath(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

// Top-level keys: what each one holds.
bool checkTopLevel(const SceneFile& file, std::string& error) {
    FieldContext ctx(file.displayName, nullptr, "", true);
    const json& doc = file.document;
    const char* shape = file.isScene ? "a scene file {\"name\": ..., \"buildIndex\": ..., \"objects\": [...]}"
                                     : "an included file {\"include\": [...], \"objects\": [...], \"templates\": [...]}";
    if (!doc.is_object()) return ctx.fail(shape, doc), error = ctx.error(), false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        auto step = ctx.at(key);
        bool known = key == "include" || key == "templates" || key == "objects" ||
                     (file.isScene && (key == "name" || key == "buildIndex"));
        if (!known) {
            ctx.failUnknownKey("unknown key", file.isScene ? "one of name, buildIndex, include, objects, templates"
                                            : "one of include, objects, templates (an included file has no name or build index)",
                               key);
        } else if (key == "name" && !it->is_string()) {
            ctx.fail("the scene's name as text", *it);
        } else if (key == "buildIndex" && !(it->is_number_unsigned() && it->get<unsigned long long>() < 1000000)) {
            ctx.fail("a build index (a whole number, 0 or more)", *it);
        } else if ((key == "objects" || key == "templates") && !it->is_array()) {
            ctx.fail("a list of objects [...]", *it);
        } else if (key == "include") {
            if (!it->is_array()) ctx.fail("a list of file paths [...]", *it);
            for (std::size_t i = 0; it->is_array() && i < it->size() && !ctx.failed(); ++i) {
                auto item = ctx.at(i);
                if (!(*it)[i].is_string()) ctx.fail("a file path relative to this file", (*it)[i]);
            }
        }
        if (ctx.failed()) return error = ctx.error(), false;
    }
    return true;
}

}  // namespace

std::optional<SceneFileSet> SceneFileSet::read(const fs::path& dataRoot, const fs::path& file,
                                               std::optional<std::string_view> text, std::string& error) {
    SceneFileSet set;
    set.root_ = resolvedPath(dataRoot);
    // A file outside the data folder may include what lies in its own folder.
    if (fs::path self = resolvedPath(file); !isInside(self, set.root_)) set.root_ = self.parent_path();
    if (!set.readFile(file, file.string(), text, error)) return std::nullopt;
    return set;
}

bool SceneFileSet::readFile(const fs::path& file, std::string displayName, std::optional<std::string_view> text,
                            std::string& error) {
    std::string content;
    if (!text) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buffer;
        if (in) buffer << in.rdbuf();
        if (!in || fs::is_directory(file)) {
            error = displayName + ": expected a readable file, found " +
                    (fs::exists(file) ? std::string("one that cannot be read") : std::string("no such file"));
            return false;
        }
        content = std::move(buffer).str();
        text = content;
    }
    SceneFile& parsed = files_.emplace_back();
    parsed.displayName = std::move(displayName);
    parsed.canonicalPath = resolvedPath(file);
    parsed.isScene = files_.size() == 1;
    if (!parse(*text, parsed.displayName, parsed.document, error) || !checkTopLevel(parsed, error)) return false;
    stack_.push_back(files_.size() - 1);
    bool ok = readIncludes(files_.size() - 1, error);
    stack_.pop_back();
    return ok;
}

bool SceneFileSet::readIncludes(std::size_t fileIndex, std::string& error) {
    const SceneFile& including = files_[fileIndex];
    auto list = including.document.find("include");
    if (list == including.document.end()) return true;
    FieldContext ctx(including.displayName, nullptr, "", true);
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto step = ctx.at("include");
        auto item = ctx.at(i);
        const json& value = (*list)[i];
        fs::path relative = value.get_ref<const std::string&>();
        if (relative.empty() || relative.has_root_path()) {
            ctx.fail("a file path relative to this file", value);
            return error = ctx.error(), false;
        }
        fs::path target = resolvedPath(including.canonicalPath.parent_path() / relative);
        if (!isInside(target, root_)) {
            ctx.failWith("include outside the data folder: expected a file inside " + root_.string() + ", found " +
                         value.dump());
            return error = ctx.error(), false;
        }
        auto sameFile = [&](std::size_t index) { return files_[index].canonicalPath == target; };
        if (auto open = std::find_if(stack_.begin(), stack_.end(), sameFile); open != stack_.end()) {
            std::string chain;
            for (auto it = open; it != stack_.end(); ++it) chain += files_[*it].displayName + " -> ";
            ctx.failWith("include cycle: " + chain + files_[*open].displayName);
            return error = ctx.error(), false;
        }
        bool alreadyRead = false;
        for (std::size_t f = 0; f < files_.size(); ++f) alreadyRead = alreadyRead || sameFile(f);
        if (alreadyRead) continue;
        std::string display = (fs::path(including.displayName).parent_path() / relative).lexically_normal().string();
        if (!fs::is_regular_file(target)) {
            ctx.failWith("expected a readable file, found no file " + display);
            return error = ctx.error(), false;
        }
        if (!readFile(target, std::move(display), std::nullopt, error)) return false;
    }
    return true;
}

}  // namespace engine
