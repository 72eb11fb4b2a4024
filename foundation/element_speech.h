// What a screen reader is told of an element besides its role and state: its name, made of the
// captions of other elements (or of its own) and words of its own, and its description, with
// the reason it is disabled when its design gives one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace corvalund {

class Element;

class ElementSpeech {
public:
    explicit ElementSpeech(const Element& owner) : owner_(owner) {}
    ElementSpeech(const ElementSpeech&) = delete;
    ElementSpeech& operator=(const ElementSpeech&) = delete;

    struct NamePart {
        const Element* caption = nullptr;
        std::string words;
    };

    // The name parts joined by ", "; without parts, a label's, button's or frame's own caption,
    // and nothing for the other kinds.
    [[nodiscard]] std::string name() const;
    [[nodiscard]] const std::vector<NamePart>& parts() const { return parts_; }
    // The first caption the name is read from, or nullptr: the label that labels the element.
    [[nodiscard]] const Element* captionLabel() const;
    // The name changes with the element's own caption.
    [[nodiscard]] bool namedByOwnText() const;
    // What is said after the name, when the name alone says too little; while the element is
    // disabled, why, where its design says ("needs the Sword Shop").
    [[nodiscard]] std::string description() const;

    // The design's.
    void addPart(NamePart part) { parts_.push_back(std::move(part)); }
    void describe(std::string text) { description_ = std::move(text); }
    void describeWhileDisabled(std::function<std::string()> why) { whyDisabled_ = std::move(why); }

private:
    const Element& owner_;
    std::vector<NamePart> parts_;
    std::string description_;
    std::function<std::string()> whyDisabled_;
};

}  // namespace corvalund
