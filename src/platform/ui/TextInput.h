#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/ListenerList.h"

namespace engine {

// A field the player types into. setText keeps at most characterLimit characters (0: no limit) and tells
// onValueChanged when the text changes.
class TextInput : public Component {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    ListenerList<const std::string&> onValueChanged;

    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    void clear() { setText({}); }

private:
    std::string limited(std::string t) const;
};

}  // namespace engine
