#pragma once
#include "platform/core/Handle.h"
#include "platform/core/World.h"

// Base of a component of which one instance serves the whole run, across scene loads.
// T is the derived component type: class DataHandler : public SingeltonBase<DataHandler>.
template <class T>
class SingeltonBase : public engine::Component {
public:
    // The registered instance. When none is registered, an enabled T of the loaded scenes is taken; when
    // there is none either, a T is made on an object of its own that survives scene loads.
    static T& Instance() {
        if (!_instance) {
            engine::World& world = engine::World::current();
            for (T* candidate : world.findObjectsOfType<T>()) {
                if (candidate->enabled()) {
                    _instance = candidate;
                    break;
                }
            }
            if (!_instance) {
                engine::GameObject& object = world.createObject(engine::componentType<T>().name);
                world.keepAcrossScenes(object);
                _instance = &object.addComponent<T>();
            }
        }
        return *_instance;
    }

    // The registered instance, or nothing; never makes one.
    static T* registered() { return _instance.get(); }

    // Back to no registered instance (the process-start state).
    static void forgetInstance() { _instance.reset(); }

protected:
    // The start-up every T runs first: its object survives scene loads; a second instance destroys its
    // own object. Returns false for such a duplicate.
    bool startSingleton() {
        engine::World& world = this->world();
        world.keepAcrossScenes(gameObject());
        T* self = static_cast<T*>(this);
        if (_instance && _instance.get() != self) {
            world.destroy(gameObject());
            return false;
        }
        _instance = self;
        return true;
    }

private:
    static inline engine::Handle<T> _instance;
};
