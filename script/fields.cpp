/*
 * Turns property names into Property values and back, decides which kind of element has which
 * property, and prints the values. A caller looks a name up, asks hasProperty(), and then calls
 * readProperty(), whose casts to the concrete classes rely on that answer. The kind tables are
 * indexed by the number of the Kind, and each property is one bit in a kind's mask. Both readers
 * append to the caller's string and leave clearing it to the caller.
 */
#include "script/fields.h"

#include <array>
#include <cstdio>
#include <utility>

#include "foundation/element.h"
#include "foundation/numtext.h"
#include "foundation/screen.h"

namespace corvalund::script {

namespace {

using P = Property;

// Names are matched exactly, case included. The size must equal the number of rows: one row too
// few would leave an empty name paired with the enumerator of value 0, Text.
constexpr std::array<std::pair<std::string_view, Property>, 17> kElementProperties{{
    {"Text", P::Text},
    {"Caption", P::Caption},
    {"Enabled", P::Enabled},
    {"Visible", P::Visible},
    {"Locked", P::Locked},
    {"MaxLength", P::MaxLength},
    {"Interval", P::Interval},
    {"Value", P::Value},
    {"Min", P::Min},
    {"Max", P::Max},
    {"ForeColor", P::ForeColor},
    {"ToolTipText", P::ToolTipText},
    {"List", P::List},
    {"Panel1", P::Panel1},
    {"Panel2", P::Panel2},
    {"Panel3", P::Panel3},
    {"Panel4", P::Panel4},
}};

// Visible stands in both tables under the same name, so propertyName() may take it from the first.
constexpr std::array<std::pair<std::string_view, Property>, 4> kScreenProperties{{
    {"Loaded", P::Loaded},
    {"Visible", P::Visible},
    {"Top", P::Top},
    {"Left", P::Left},
}};

// The mask has 32 bits, so an enumerator's number must stay below 32; the last one now, Left, is
// 19.
constexpr std::uint32_t bit(Property p) {
    return 1U << static_cast<unsigned>(p);
}

// What every element a player can see has.
constexpr std::uint32_t kSeen =
    bit(P::Enabled) | bit(P::Visible) | bit(P::ForeColor) | bit(P::ToolTipText);
// hasProperty() also uses this mask to pick out the properties that depend on the number of
// panels.
constexpr std::uint32_t kPanels = bit(P::Panel1) | bit(P::Panel2) | bit(P::Panel3) | bit(P::Panel4);

// The properties of each kind, in the order of Kind.
constexpr std::array<std::uint32_t, 11> kKindProperties{
    kSeen | bit(P::Text) | bit(P::Caption),                     // Label
    kSeen | bit(P::Text) | bit(P::Locked) | bit(P::MaxLength),  // TextBox
    kSeen | bit(P::Text) | bit(P::Caption),                     // CommandButton
    kSeen | bit(P::Text) | bit(P::List),                        // ComboBox
    kSeen | bit(P::Text) | bit(P::List),                        // ListBox
    kSeen | bit(P::Text) | bit(P::Caption),                     // Frame
    bit(P::Enabled) | bit(P::Interval),                         // Timer
    kSeen | bit(P::Value) | bit(P::Min) | bit(P::Max),          // ProgressBar
    kSeen | kPanels,                                            // StatusBar
    kSeen,                                                      // Picture
    bit(P::Visible) | bit(P::ForeColor),                        // Line
};

// In the order of Kind, like kKindProperties: a new kind needs its row at the same place in both.
constexpr std::array<std::string_view, 11> kKindNames{
    "Label", "TextBox",     "CommandButton", "ComboBox", "ListBox", "Frame",
    "Timer", "ProgressBar", "StatusBar",     "Picture",  "Line",
};

void appendBool(std::string& out, bool on) {
    out += on ? "True" : "False";
}

// The mask keeps the low 24 bits, so there are six digits at most: with the # and the closing zero
// they fill the 8 bytes exactly. 0x1FF gives #0001FF.
void appendColor(std::string& out, Color color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(color & 0xFFFFFFU));
    out += buffer;
}

// Counts from 1 and needs Panel1 to Panel4 to stay consecutive in the enum: Panel3 is 15 - 13 + 1
// = 3.
int panelNumber(Property p) {
    return static_cast<int>(p) - static_cast<int>(P::Panel1) + 1;
}

}  // namespace

std::optional<Property> elementProperty(std::string_view name) {
    for (const auto& [n, p] : kElementProperties) {
        if (n == name) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<Property> screenProperty(std::string_view name) {
    for (const auto& [n, p] : kScreenProperties) {
        if (n == name) {
            return p;
        }
    }
    return std::nullopt;
}

std::string_view propertyName(Property property) {
    for (const auto& [n, p] : kElementProperties) {
        if (p == property) {
            return n;
        }
    }
    for (const auto& [n, p] : kScreenProperties) {
        if (p == property) {
            return n;
        }
    }
    return {};
}

bool hasProperty(const Element& element, Property property) {
    const auto kind = static_cast<std::size_t>(element.kind());
    // The range test stands first because kind is the index into the table.
    if (kind >= kKindProperties.size() || (kKindProperties[kind] & bit(property)) == 0) {
        return false;
    }
    if ((bit(property) & kPanels) != 0) {
        // Only the StatusBar row has panel bits, so the mask test above has already settled the
        // type for this cast. With two panels, Panel2 is there and Panel3 is not.
        const auto& bar = static_cast<const StatusBar&>(element);
        return panelNumber(property) <= static_cast<int>(bar.panelList().size());
    }
    return true;
}

void readProperty(const Element& element, Property property, std::string& out) {
    switch (property) {
        case P::Text:
        case P::Caption:
            // A text box answers through shownText(), not text(), so scripts and dumps compare
            // what that returns.
            if (element.kind() == Kind::TextBox) {
                out += static_cast<const TextBox&>(element).shownText();
            } else {
                out += element.text();
            }
            break;
        case P::Enabled:
            appendBool(out, element.enabled());
            break;
        case P::Visible:
            appendBool(out, element.visible());
            break;
        case P::Locked:
            // Here and in the cases below, the cast holds because the kind table gives the
            // property to that class alone.
            appendBool(out, static_cast<const TextBox&>(element).isLocked());
            break;
        case P::MaxLength:
            out += NumText(static_cast<const TextBox&>(element).maxLength());
            break;
        case P::Interval:
            out += NumText(static_cast<const TickTimer&>(element).interval());
            break;
        case P::Value:
            out += NumText(static_cast<const ProgressBar&>(element).value());
            break;
        case P::Min:
            out += NumText(static_cast<const ProgressBar&>(element).min());
            break;
        case P::Max:
            out += NumText(static_cast<const ProgressBar&>(element).max());
            break;
        case P::ForeColor:
            appendColor(out, element.foreColor());
            break;
        case P::ToolTipText:
            out += element.style().toolTip;
            break;
        case P::List: {
            // A flag rather than a test for an empty out, which may already hold text; an empty
            // first item also keeps its separator, so "" and "x" give "|x".
            bool first = true;
            for (const auto& item : static_cast<const ListControl&>(element).list()) {
                if (!first) {
                    out += '|';
                }
                first = false;
                out += item;
            }
            break;
        }
        case P::Panel1:
        case P::Panel2:
        case P::Panel3:
        case P::Panel4:
            out += static_cast<const StatusBar&>(element).panelText(panelNumber(property));
            break;
        // Screen properties append nothing here. With no default, a compiler that warns about
        // unhandled enumerators can point at a new one.
        case P::Loaded:
        case P::Top:
        case P::Left:
            break;
    }
}

void readScreenProperty(const Screen* screen, Property property, std::string& out) {
    // Loaded is answered before the null test, as it is the one property a missing screen still
    // has.
    if (property == P::Loaded) {
        appendBool(out, screen != nullptr);
        return;
    }
    if (screen == nullptr) {
        out += "(not loaded)";
        return;
    }
    switch (property) {
        case P::Visible:
            appendBool(out, screen->visible());
            break;
        case P::Top:
            out += NumText(screen->top());
            break;
        case P::Left:
            out += NumText(screen->left());
            break;
        default:
            break;
    }
}

std::string_view kindName(const Element& element) {
    const auto kind = static_cast<std::size_t>(element.kind());
    // A kind beyond the table still gets a word that fits into an error message.
    return kind < kKindNames.size() ? kKindNames[kind] : "element";
}

}  // namespace corvalund::script
