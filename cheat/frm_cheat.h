// The cheat page: test shortcuts for gold, mana, every unit unlocked, a thousand homes and a
// fast clock, each guarded by the configured cheat password.
#pragma once

#include "foundation/pane.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmCheat final : public Pane {
public:
    explicit FrmCheat(Corvalund& game);

    void Load() override;

    Label& Label2 = add<Label>("Label2", nullptr, {4380, 60, 240, 255})
                        .caption("X")
                        .bold()
                        .fore(kOrange)
                        .back(kCheatGrey)
                        .pointer(Pointer::Cross)
                        .described("Closes the cheat page");
    CommandButton& Command1 = button("Command1", "Add 1,000,000 Gold", {240, 300, 4200, 300});
    CommandButton& Command2 = button("Command2", "Add 1,000,000 Mana", {240, 645, 4200, 300});
    CommandButton& Command5 =
        button("Command5", "All units unlocked (buildings done)", {240, 990, 4200, 300});
    CommandButton& Command6 = button("Command6", "1,000 homes", {240, 1335, 4200, 300});
    CommandButton& Command7 = button("Command7", "Very fast clock", {240, 1680, 2040, 300});
    CommandButton& Command8 =
        button("Command8", "Normal Clock", {2400, 1680, 2040, 300}).disabled();
    Label& Label1 =
        addHeading("Label1", nullptr, {240, 2115, 1000, 255}, "Password").back(kCheatGrey);
    // Holds the configured password from Load on; shown only as its mask.
    TextBox& txtPass = add<TextBox>("txtPass", nullptr, {1320, 2070, 3120, 300})
                           .locked()
                           .masked(U'*')
                           .disabled()
                           .labelledBy(Label1);
    Label& Label3 = add<Label>("Label3", nullptr, {240, 2430, 4200, 780})
                        .caption(
                            "The cheat page will not be in the Beta, it's just for testing new "
                            "features. Using cheats that affect numbers of people may cause the "
                            "overview numbers to be wrong. ")
                        .fore(kOrange)
                        .back(kCheatGrey);

private:
    CommandButton& button(std::string name, std::string caption, Rect rect);

    void Label2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    // The first step of every cheat: false, after telling the player, when the box does not
    // hold the configured password (or none is configured).
    bool passwordHolds();
    // The Interval of the seven game timers.
    void setClock(int interval);
};

}  // namespace corvalund
