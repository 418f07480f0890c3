#include "platform/analytics/Analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/Signal.h"
#include "platform/storage/AppServices.h"

namespace engine {
namespace {

struct AnalyticsState {
    bool initialized = false;
    std::uint64_t frame = 0;
    std::vector<AnalyticsEvent> events;
    Signal<const AnalyticsEvent&> listeners;
    std::filesystem::path filePath;
    std::ofstream file;
};

AnalyticsState& state() {
    static AnalyticsState instance;
    return instance;
}

void append(const AnalyticsEvent& event) {
    AnalyticsState& s = state();
    // Asked every time, so a data directory chosen after the first event is still honoured.
    const std::filesystem::path path = App::dataDirectory() / Analytics::fileName;
    if (path != s.filePath || !s.file.is_open()) {
        s.file.close();
        s.file.clear();
        s.file.open(path, std::ios::out | std::ios::app | std::ios::binary);
        s.filePath = path;
    }
    const nlohmann::ordered_json line = {{"kind", event.kind}, {"text", event.text}, {"frame", event.frame}};
    // Texts come from scene data; bytes that are not UTF-8 are replaced rather than thrown on.
    s.file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    s.file.flush();
    if (!s.file) {
        Log::warning("Analytics: could not write event \"" + event.kind + "\" to '" + path.string() + "'");
        s.file.close();  // try afresh with the next event
    }
}

void record(const char* kind, std::string text) {
    AnalyticsState& s = state();
    AnalyticsEvent event{kind, std::move(text), s.frame};
    s.events.push_back(event);
    append(event);
    s.listeners.emit(event);  // listeners may add or remove listeners
}

}  // namespace

void Analytics::initialize() { state().initialized = true; }
bool Analytics::initialized() { return state().initialized; }

void Analytics::designEvent(std::string text) { record("design", std::move(text)); }
void Analytics::progressionStart(std::string text) { record("progression_start", std::move(text)); }
void Analytics::progressionComplete(std::string text) { record("progression_complete", std::move(text)); }
void Analytics::progressionFail(std::string text) { record("progression_fail", std::move(text)); }

const std::vector<AnalyticsEvent>& Analytics::events() { return state().events; }
void Analytics::setFrame(std::uint64_t frame) { state().frame = frame; }

int Analytics::addListener(Listener listener) { return state().listeners.add(std::move(listener)); }

void Analytics::removeListener(int id) { state().listeners.remove(id); }

void Analytics::resetForTests() {
    AnalyticsState& s = state();
    s.file.close();
    s = AnalyticsState{};  // the listeners go; an id handed out before never matches a new one
}

RESET_STATICS(Analytics) { Analytics::resetForTests(); }

}  // namespace engine
