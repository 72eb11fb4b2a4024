/*
 * Prints the state of a game as text and finds the first line where two such texts part.
 * dumpGame() walks the screens by id and has the readers of script/fields append each value to one
 * shared buffer, which line() escapes, writes out and empties for the next. The two tables fix the
 * order of the lines, so moving an entry moves lines in the dump.
 */
#include "script/dump.h"

#include <algorithm>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/screen.h"
#include "script/fields.h"
#include "script/script_text.h"

namespace corvalund::script {

namespace {

constexpr Property kScreenProperties[] = {Property::Visible, Property::Top, Property::Left};

constexpr Property kElementProperties[] = {
    Property::Text,      Property::Enabled,   Property::Visible,     Property::Locked,
    Property::MaxLength, Property::Interval,  Property::Value,       Property::Min,
    Property::Max,       Property::ForeColor, Property::ToolTipText, Property::List,
    Property::Panel1,    Property::Panel2,    Property::Panel3,      Property::Panel4,
};

void line(std::string& out, std::string_view field, Property property, std::string& value) {
    out += field;
    out += '.';
    out += propertyName(property);
    out += ' ';
    appendEscaped(out, value);
    out += '\n';
    value.clear();
}

}  // namespace

void dumpGame(const Game& game, std::string& out) {
    std::string value;
    std::string field;
    for (int id = 0; id < game.screenCount(); ++id) {
        const Screen* screen = game.loaded(id);
        readScreenProperty(screen, Property::Loaded, value);
        line(out, game.screenName(id), Property::Loaded, value);
        // A screen that is not loaded gets its Loaded line alone; the rest needs the object.
        if (screen == nullptr) {
            continue;
        }
        for (const Property p : kScreenProperties) {
            readScreenProperty(screen, p, value);
            line(out, screen->name(), p, value);
        }
        for (const Element* element : screen->elements()) {
            field = screen->name() + "." + element->name();
            for (const Property p : kElementProperties) {
                // readProperty() casts to the kind's own class, so this check has to come first.
                if (hasProperty(*element, p)) {
                    readProperty(*element, p, value);
                    line(out, field, p, value);
                }
            }
        }
    }
}

std::string dumpDifference(std::string_view a, std::string_view b) {
    std::size_t line = 1;
    while (!a.empty() || !b.empty()) {
        const std::string_view x = a.substr(0, a.find('\n'));
        const std::string_view y = b.substr(0, b.find('\n'));
        // The second test tells an ended text from an empty line: for "" and "\n" both x and y are
        // empty, yet the texts differ.
        if (x != y || a.empty() != b.empty()) {
            return "line " + std::to_string(line) + ": \"" + std::string(x) + "\" against \"" +
                   std::string(y) + "\"";
        }
        // The 1 is the line feed; std::min covers a last line without one, where size + 1 would
        // pass the end.
        a.remove_prefix(std::min(a.size(), x.size() + 1));
        b.remove_prefix(std::min(b.size(), y.size() + 1));
        ++line;
    }
    return {};
}

}  // namespace corvalund::script
