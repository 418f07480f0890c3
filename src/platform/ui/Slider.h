#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// A value between minValue and maxValue. setValue keeps it within them and tells onValueChanged when it changes.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    ListenerList<float> onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    // Where the value lies between the ends, 0 to 1 (0 when they are equal).
    float normalizedValue() const;

private:
    float clamped(float v) const;
};

}  // namespace engine
