/*
 * Cuts text to the limit before comparing it, so typing past a full field notifies no one.
 */
#include "platform/ui/TextInput.h"

namespace engine {

// Cuts after characterLimit characters (UTF-8 sequences count as one).
std::string TextInput::limited(std::string t) const {
    if (characterLimit <= 0) return t;
    int count = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;  // continuation byte
        // With limit 2, "abc" reaches c with count 2 and is cut to "ab"; the cut falls before a
        // character's first byte, never inside a sequence.
        if (count++ == characterLimit) {
            t.resize(i);
            break;
        }
    }
    return t;
}

void TextInput::setText(std::string t) {
    t = limited(std::move(t));
    if (t == text) return;
    text = std::move(t);
    onValueChanged.invoke(text);
}

void TextInput::setTextWithoutNotify(std::string t) { text = limited(std::move(t)); }

}  // namespace engine
