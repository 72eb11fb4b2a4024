/*
 * Builds the repeated rows of the hero pane from two constant tables, one of statistics and one of
 * training courses. The constructor walks each table and turns an entry's position into a
 * rectangle inside a frame. Those frames and the Minutes heading are members with initializers, so
 * they exist before the constructor body uses them.
 */
#include "shell/frm_hero.h"

#include <string>

namespace corvalund {

namespace {

// The name goes to the value label as it stands and to the heading with "Title" appended, as in
// lblLevel and lblLevelTitle.
struct Statistic {
    const char* name;
    const char* caption;
    const char* value;
};

// Left column, then right column.
constexpr Statistic kStatistics[2][7] = {
    {{"lblLevel", "Level", "1"},
     {"lblExperience", "Experience", "0"},
     {"lblStrength", "Strength", "1"},
     {"lblShielding", "Shielding", "1"},
     {"lblDodging", "Dodging", "1"},
     {"lblDexterity", "Dexterity", "1"},
     {"lblFighting", "Fighting", "1"}},
    {{"lblFound", "Found", "0"},
     {"lblWastes", "Wastes", "0"},
     {"lblBattles", "Battles", "0"},
     {"lblVictories", "Victories", "0"},
     {"lblDefeats", "Defeats", "0"},
     {"lblStolen", "Stolen", "0"},
     {"lblRating", "Rating", "0"}},
};

struct Course {
    const char* type;
    const char* brief;
};

// The order sets the number in the control names, so Strength gets Text1 and Fighting Text5. The
// loop's bound of 5 has to follow the table's length.
constexpr Course kCourses[] = {
    {"Strength", "Increases capacity."},         {"Shielding", "Increases chance of blocking."},
    {"Dodging", "Increases chance of dodging."}, {"Dexterity", "Increases chance of hitting"},
    {"Fighting", "Increases damage given."},
};

}  // namespace

FrmHero::FrmHero(Corvalund& game) : Pane(game, "frmHero", "hero", 9330, 5610) {
    named("Hero");
    for (int column = 0; column < 2; ++column) {
        const int left = 120 + column * 2880;
        for (int row = 0; row < 7; ++row) {
            const Statistic& s = kStatistics[column][row];
            const int top = 270 + row * 300;
            addHeading(std::string(s.name) + "Title", &Frame3, {left, top, 1440, 255}, s.caption);
            addValue(s.name, &Frame3, {left + 1500, top, 1200, 255}, s.value);
        }
    }
    // The Train! buttons have no Click handler: training is not in the game yet.
    for (int row = 0; row < 5; ++row) {
        const Course& c = kCourses[row];
        const std::string n = std::to_string(row + 1);
        const int top = 540 + row * 330;
        Label& type = addValue("lblType" + n, &Training, {120, top, 1200, 255}, c.type);
        add<Label>("lblBrief" + n, &Training, {1440, top, 2520, 255}).caption(c.brief);
        // The box is 30 taller than the labels and starts 30 higher, so their bottoms line up.
        add<TextBox>("Text" + n, &Training, {4080, top - 30, 645, 285})
            .text("0")
            .labelledBy(type, lblMinutesTitle);
        // All five buttons share one caption, so the course type tells them apart.
        add<CommandButton>("Command" + n, &Training, {4845, top - 30, 885, 285})
            .caption("Train!")
            .described(c.type);
    }
}

}  // namespace corvalund
