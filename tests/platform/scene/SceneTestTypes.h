/*
 * Supplies sample types for scene tests together with the function that describes them to the
 * engine. SceneProbe mixes plain numbers, text, an enum, vectors, a curve, handles, lists and
 * nested records, while SceneMarker carries no data at all. describeSceneTestTypes ties names to
 * member pointers, so it has to run before code looks these types up by name. Ping, Hello and
 * awake leave their traces in public members that a test can read afterwards.
 */
#pragma once
// Component and value types that exercise every kind of scene-file field.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Describe.h"

enum class ProbeMode { slow = 0, fast = 1 };

struct ProbeRecord {
    std::string label;
    int count = 0;
    ProbeMode mode = ProbeMode::slow;
    std::vector<engine::Handle<engine::GameObject>> points;
};

class SceneMarker : public engine::Component {};

class SceneProbe : public engine::Component {
public:
    // One value for the whole process: a test that changes it leaves the change for the next test
    // unless something resets it.
    static int shared;

    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    ProbeMode mode = ProbeMode::slow;
    engine::Vec2 size{0.f};
    engine::Vec3 offset{0.f};
    engine::Quat turn{engine::kQuatIdentity};
    engine::Curve curve;
    engine::Vec4 tint{1.f};
    engine::Handle<engine::GameObject> target;
    engine::Handle<SceneProbe> partner;
    std::vector<int> numbers;
    std::vector<engine::Handle<engine::GameObject>> points;
    ProbeRecord record;
    std::vector<ProbeRecord> records;

    // level_ is private, so the description reaches it through this getter and setter pair instead
    // of a member pointer.
    int level() const { return level_; }
    void setLevel(int level) { level_ = level; }

    void Ping(int times) { pings += times; }
    void Hello() { ++hellos; }
    // Copies speed at the moment of the call, which shows whether fields were filled in before
    // awake ran; -1 means it has not run.
    void awake() { speedAtAwake = speed; }

    int pings = 0;
    int hellos = 0;
    float speedAtAwake = -1;

private:
    int level_ = 0;
};

inline int SceneProbe::shared = 0;

// pings, hellos and speedAtAwake are left out of the description, as they record what happened to
// a probe.
inline void describeSceneTestTypes() {
    engine::describe<ProbeMode>("ProbeMode").value("slow", ProbeMode::slow).value("fast", ProbeMode::fast);
    engine::describe<ProbeRecord>("ProbeRecord")
        .field("label", &ProbeRecord::label)
        .field("count", &ProbeRecord::count)
        .field("mode", &ProbeRecord::mode)
        .field("points", &ProbeRecord::points);
    engine::describe<SceneMarker>("SceneMarker");
    engine::describe<SceneProbe>("SceneProbe")
        .field("flag", &SceneProbe::flag)
        .field("count", &SceneProbe::count)
        .field("speed", &SceneProbe::speed)
        .field("precise", &SceneProbe::precise)
        .field("label", &SceneProbe::label)
        .field("mode", &SceneProbe::mode)
        .field("size", &SceneProbe::size)
        .field("offset", &SceneProbe::offset)
        .field("turn", &SceneProbe::turn)
        .field("curve", &SceneProbe::curve)
        .field("tint", &SceneProbe::tint)
        .field("target", &SceneProbe::target)
        .field("partner", &SceneProbe::partner)
        .field("numbers", &SceneProbe::numbers)
        .field("points", &SceneProbe::points)
        .field("record", &SceneProbe::record)
        .field("records", &SceneProbe::records)
        .field("level", &SceneProbe::level, &SceneProbe::setLevel)
        .staticField("shared", &SceneProbe::shared)
        .op("Ping", &SceneProbe::Ping)
        .op("Hello", &SceneProbe::Hello);
}
