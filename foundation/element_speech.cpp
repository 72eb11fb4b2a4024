/*
 * Builds the name and description a screen reader is given, reading captions from their elements
 * at each call, so a changed caption shows up in the next name. Elements used as captions must
 * therefore outlive their use here.
 */
#include "foundation/element_speech.h"

#include <algorithm>

#include "foundation/element_base.h"

namespace corvalund {

std::string ElementSpeech::name() const {
    if (parts_.empty()) {
        const Kind kind = owner_.kind();
        const bool captioned =
            kind == Kind::Label || kind == Kind::CommandButton || kind == Kind::Frame;
        return captioned ? owner_.text() : std::string();
    }
    std::string name;
    for (const NamePart& part : parts_) {
        if (!name.empty()) {
            // "Message:" reads as "Message" when more follows.
            if (name.back() == ':') {
                // Parts "Message:" and "urgent" give "Message, urgent", while a colon on the last
                // part stays.
                name.pop_back();
            }
            name += ", ";
        }
        name += part.caption != nullptr ? part.caption->text() : part.words;
    }
    return name;
}

const Element* ElementSpeech::captionLabel() const {
    for (const NamePart& part : parts_) {
        // The owner's own caption is skipped, as an element does not label itself.
        if (part.caption != nullptr && part.caption != &owner_) {
            return part.caption;
        }
    }
    return nullptr;
}

bool ElementSpeech::namedByOwnText() const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [this](const NamePart& part) { return part.caption == &owner_; });
}

std::string ElementSpeech::description() const {
    return !owner_.enabled() && whyDisabled_ ? whyDisabled_() : description_;
}

}  // namespace corvalund
