/*
 * Loads a scene file and, through its include lists, the files it needs, and refuses the whole set
 * at the first problem. Each file passes the same steps: read the bytes, limit the nesting, parse,
 * check the top-level keys, and only then record its path as known. The include walk depends on
 * those checks, since it takes the entries to be strings. Paths are resolved before they are
 * compared, so that containment, cycles and repeats are judged on one form of each path.
 */
#include "platform/scene/SceneFileSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/scene/FieldContext.h"
#include "platform/storage/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both numbers start at 1 and the column counts bytes. In "a\nbc", offset 2 has one newline before
// it, at 1, which gives 2:1. The search starts at offset - 1 so that a newline at the offset
// itself still belongs to the line it ends; offset 0 has nothing before it and is handled apart.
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
            // Skips the escaped character, so that \" does not end the string and expose its
            // brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns offset 2, the first bracket too many.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero; the parser, which runs next,
            // rejects such text.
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
    // A key written twice in one object would silently keep the last; it is refused instead.
    std::vector<std::vector<std::string>> keys;
    // keys holds one list per object still open, the innermost last. {"a": {"x": 1}, "b": {"x":
    // 2}} therefore passes, while {"x": 1, "x": 2} sets repeated.
    std::optional<std::string> repeated;
    const json::parser_callback_t noRepeatedKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == json::parse_event_t::key && !keys.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            auto& seen = keys.back();
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                if (!repeated) repeated = key;
            } else {
                seen.push_back(key);
            }
        }
        // The callback only watches: returning false would drop the value from the document.
        return true;
    };
    try {
        out = json::parse(text.begin(), text.end(), noRepeatedKeys);
        if (repeated) {
            // Cutting at 80 bytes can split a UTF-8 character, on which a strict dump would throw;
            // the replace handler substitutes it.
            std::string shown = json(repeated->substr(0, 80)).dump(-1, ' ', false, json::error_handler_t::replace);
            error = name + ": malformed JSON: expected each key once in an object, found " + shown + " twice";
            return false;
        }
        return true;
    } catch (const json::parse_error& e) {
        // Drops the parser's own prefix up to "column 5: ", as the position is worked out again
        // below. This handler must stay ahead of the one for json::exception, its base class.
        std::string reason = e.what();
        if (auto column = reason.find("column "); column != std::string::npos)
            if (auto colon = reason.find(": ", column); colon != std::string::npos) reason = reason.substr(colon + 2);
        // The parser quotes what it last read, which may be a whole long token.
        if (reason.size() > 160) reason = reason.substr(0, 140) + "...";
        // e.byte counts from 1 and lineColumn from 0: byte 5 of a one-line text is offset 4, shown
        // as 1:5.
        error = name + ":" + lineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": malformed JSON: " + reason;
        return false;
    } catch (const json::exception& e) {
        // A number too large for any number type: "... number overflow parsing '2e999'".
        std::string reason = e.what();
        if (auto bracket = reason.find("] "); bracket != std::string::npos) reason = reason.substr(bracket + 2);
        // This exception carries no position, so the quoted number is searched for in the text. If
        // it is not found, min turns npos into the end of the text; without quotes the position
        // stays 1:1.
        std::size_t at = 0;
        if (auto open = reason.find('\''); open != std::string::npos)
            if (auto close = reason.find('\'', open + 1); close != std::string::npos)
                at = std::min(text.find(reason.substr(open + 1, close - open - 1)), text.size());
        error = name + ":" + lineColumn(text, at) + ": malformed JSON: expected a number that fits, found " + reason;
        return false;
    }
}

// Compares whole path steps, not characters, so "/data2/a" is not inside "/data". A folder written
// with a trailing slash ends in an empty step, which is allowed for. The folder counts as inside
// itself. Nothing is resolved here, so both paths must come from resolvedPath.
bool isInside(const fs::path& file, const fs::path& folder) {
    auto [fileStep, folderStep] = std::mismatch(file.begin(), file.end(), folder.begin(), folder.end());
    return folderStep == folder.end() || (folderStep->empty() && std::next(folderStep) == folder.end());
}

// weakly_canonical follows links in the part of the path that exists and tidies the rest, so a
// scene given as text may name a file that does not exist. On an error the path is only normalised
// by its spelling.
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
    const char* shape = file.isScene
                            ? "a scene file {\"name\": ..., \"buildIndex\": ..., \"objects\": [...]}"
                            : "an included file {\"include\": [...], \"objects\": [...], \"templates\": [...]}";
    if (!doc.is_object()) return ctx.fail(shape, doc), error = ctx.error(), false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        auto step = ctx.at(key);
        bool known = key == "include" || key == "templates" || key == "objects" ||
                     (file.isScene && (key == "name" || key == "buildIndex"));
        if (!known) {
            ctx.failUnknownKey("unknown key",
                               file.isScene
                                   ? "one of name, buildIndex, include, objects, templates"
                                   : "one of include, objects, templates (an included file has no name or build index)",
                               key);
        } else if (key == "name" && !it->is_string()) {
            ctx.fail("the scene's name as text", *it);
        } else if (key == "buildIndex" && !(it->is_number_unsigned() && it->get<unsigned long long>() < 1000000)) {
            // The parser stores whole numbers from 0 up as unsigned, so -1 and 1.0 are refused by
            // type; 999999 is the largest index accepted.
            ctx.fail("a build index (a whole number, 0 or more)", *it);
        } else if ((key == "objects" || key == "templates") && !it->is_array()) {
            ctx.fail("a list of objects [...]", *it);
        } else if (key == "include") {
            if (!it->is_array()) ctx.fail("a list of file paths [...]", *it);
            // A failed check above does not return, so the loop tests for an array again before
            // indexing.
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
    // The order matters: readIncludes starts from files_[0], which readFile adds.
    if (!set.readFile(file, file.string(), text, error) || !set.readIncludes(error)) return std::nullopt;
    return set;
}

bool SceneFileSet::readFile(const fs::path& file, std::string displayName, std::optional<std::string_view> text,
                            std::string& error) {
    std::string content;
    if (!text) {
        auto read = RegularFile::read(file, kMaxFileBytes);
        if (!read.ok()) {
            using Status = RegularFile::Status;
            error = displayName + ": expected a readable file" +
                    (read.status == Status::TooLarge ? " of at most " + std::to_string(kMaxFileBytes) + " bytes" : "") +
                    ", found " +
                    (read.status == Status::Missing      ? std::string("no such file")
                     : read.status == Status::NotRegular ? read.problem
                     : read.status == Status::TooLarge   ? read.problem
                                                         : "one that cannot be read (" + read.problem + ")");
            return false;
        }
        content = std::move(read.bytes);
        // text is now a view into content, which must outlive the parse below.
        text = content;
    }
    // The file joins the list before it is parsed, so a failure leaves it there half filled;
    // read() then discards the whole set. The first file added is the scene, and checkTopLevel
    // needs that flag set.
    SceneFile& parsed = files_.emplace_back();
    parsed.displayName = std::move(displayName);
    parsed.canonicalPath = resolvedPath(file);
    parsed.isScene = files_.size() == 1;
    if (!parse(*text, parsed.displayName, parsed.document, error) || !checkTopLevel(parsed, error)) return false;
    known_.insert(parsed.canonicalPath.string());
    return true;
}

// Depth first, in the order the files name their includes, with a stack of its own rather than the call
// stack's, so a long chain costs neither stack nor a rescan of the files read so far.
bool SceneFileSet::readIncludes(std::string& error) {
    struct Open {
        std::size_t file;
        std::size_t next = 0;  // the next entry of its include list
    };
    std::vector<Open> open = {{0}};
    std::unordered_set<std::string> onStack = {files_[0].canonicalPath.string()};
    while (!open.empty()) {
        // The push_back at the end of the loop can move the entries, so this reference must not be
        // used after it. files_ is a deque, whose elements stay put when it grows.
        Open& top = open.back();
        const SceneFile& including = files_[top.file];
        auto list = including.document.find("include");
        if (list == including.document.end() || top.next >= list->size()) {
            // Only files still being walked may count as a cycle. If B and C both include D, D has
            // left this set by the time C names it, and is skipped as known.
            onStack.erase(including.canonicalPath.string());
            open.pop_back();
            continue;
        }
        const std::size_t i = top.next++;
        FieldContext ctx(including.displayName, nullptr, "", true);
        auto step = ctx.at("include");
        auto item = ctx.at(i);
        const json& value = (*list)[i];
        fs::path relative = value.get_ref<const std::string&>();
        if (relative.empty() || relative.has_root_path()) {
            ctx.fail("a file path relative to this file", value);
            return error = ctx.error(), false;
        }
        fs::path target = resolvedPath(including.canonicalPath.parent_path() / relative);
        // Tested on the resolved path, so ".." steps and links are judged by where they lead.
        if (!isInside(target, root_)) {
            ctx.failWith("include outside the data folder: expected a file inside " + root_.string() + ", found " +
                         value.dump());
            return error = ctx.error(), false;
        }
        // Must come before the known_ test: a file on the stack is also known, and a cycle would
        // be skipped in silence.
        if (onStack.count(target.string())) {
            auto first = std::find_if(open.begin(), open.end(),
                                      [&](const Open& o) { return files_[o.file].canonicalPath == target; });
            std::string chain;
            for (auto it = first; it != open.end(); ++it) chain += files_[it->file].displayName + " -> ";
            ctx.failWith("include cycle: " + chain + files_[first->file].displayName);
            return error = ctx.error(), false;
        }
        if (known_.count(target.string())) continue;
        // The stack includes the scene file, so a chain may hold 64 files and the 65th is refused.
        if (open.size() >= std::size_t(kMaxIncludeDepth)) {
            ctx.failWith("expected includes at most " + std::to_string(kMaxIncludeDepth) +
                         " files deep, found a longer chain");
            return error = ctx.error(), false;
        }
        // "../shared/door.json" named in "scenes/main.json" is shown as "shared/door.json".
        std::string display = (fs::path(including.displayName).parent_path() / relative).lexically_normal().string();
        if (!fs::is_regular_file(target)) {
            ctx.failWith("expected a readable file, found no file " + display);
            return error = ctx.error(), false;
        }
        if (!readFile(target, std::move(display), std::nullopt, error)) return false;
        onStack.insert(target.string());
        open.push_back({files_.size() - 1});
    }
    return true;
}

}  // namespace engine
