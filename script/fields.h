// The properties a script can read, and their printed form: what `get` prints and what
// `expect` compares, before the one-line escapes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvalund {
class Element;
class Screen;
}  // namespace corvalund

namespace corvalund::script {

enum class Property : std::uint8_t {
    Text,
    Caption,
    Enabled,
    Visible,
    Locked,
    MaxLength,
    Interval,
    Value,
    Min,
    Max,
    ForeColor,
    ToolTipText,
    List,
    Panel1,
    Panel2,
    Panel3,
    Panel4,
    // Properties of a screen.
    Loaded,
    Top,
    Left,
};

// An element's property by its name; nothing for a name that is none.
std::optional<Property> elementProperty(std::string_view name);
// A screen's property (Loaded, Visible, Top, Left) by its name.
std::optional<Property> screenProperty(std::string_view name);
// The name a script gives the property.
std::string_view propertyName(Property property);

// Whether the element's kind has the property (a status bar's panels must also exist).
bool hasProperty(const Element& element, Property property);

// The element's property as the game writes it; hasProperty must hold.
void readProperty(const Element& element, Property property, std::string& out);
// The screen's property as the game writes it; screen is nullptr when it is not loaded.
void readScreenProperty(const Screen* screen, Property property, std::string& out);

// The kind's name, for error messages ("Label", "TextBox").
std::string_view kindName(const Element& element);

}  // namespace corvalund::script
