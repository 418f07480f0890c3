#pragma once
// Field codecs for engine value types that live outside the core: sound clips and widget listener lists
// (their persistent bindings). Colours are Vec4 and sprites text (FieldCodec.h).
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/PersistentBinding.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// "name", or {"clip": "name", "length": seconds}; null for no clip.
template <>
struct FieldCodec<AudioClip> {
    static std::string expected() { return "a sound clip \"name\" or {\"clip\": \"name\", \"length\": seconds}"; }
    static bool read(const nlohmann::json& j, AudioClip& out, FieldContext& ctx) {
        if (j.is_null()) return out = AudioClip(), true;
        if (j.is_string()) return out = AudioClip(j.get<std::string>(), 0), true;
        if (!j.is_object()) return ctx.fail(expected(), j);
        AudioClip clip;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto step = ctx.at(it.key());
            if (it.key() == "clip") {
                if (!FieldCodec<std::string>::read(*it, clip.name, ctx)) return false;
            } else if (it.key() == "length") {
                if (!FieldCodec<float>::read(*it, clip.length, ctx)) return false;
                if (clip.length < 0) return ctx.fail("a length of 0 seconds or more", *it);
            } else {
                return ctx.failUnknownKey("unknown key", "one of clip, length", it.key());
            }
        }
        if (!j.contains("clip")) return ctx.fail(expected(), j);
        out = std::move(clip);
        return true;
    }
    static nlohmann::json write(const AudioClip& clip) {
        if (clip.empty()) return nullptr;
        if (clip.length == 0) return clip.name;
        return {{"clip", clip.name}, {"length", clip.length}};
    }
};

// A list of persistent bindings; setting it replaces every listener of the list. The bindings cannot be
// read back: a list writes as {"persistentListeners": count}, which no file or script can set.
template <class... Args>
struct FieldCodec<ListenerList<Args...>> {
    static std::string expected() { return "a list of bindings [" + PersistentBinding::expected() + ", ...]"; }
    static bool read(const nlohmann::json& j, ListenerList<Args...>& out, FieldContext& ctx) {
        if (!j.is_array()) return ctx.fail(expected(), j);
        ListenerList<Args...> list;
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto step = ctx.at(i);
            PersistentBinding binding;
            if (!PersistentBinding::read(j[i], binding, ctx)) return false;
            list.addPersistent([binding](Args...) { binding.call(); });
        }
        out = list;
        return true;
    }
    static nlohmann::json write(const ListenerList<Args...>& list) {
        return {{"persistentListeners", list.persistentCount()}};
    }
};

}  // namespace engine
