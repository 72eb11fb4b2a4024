// The setup screen: the player names the ruler and the realm, picks the length of play, the
// starting gold and mana and a difficulty, and starts the game. It is never seen again.
#pragma once

#include <string>
#include <vector>

#include "foundation/screen.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmGamestart final : public Screen {
public:
    explicit FrmGamestart(Corvalund& game);

    void Load() override;

    Picture& Picture1 = add<Picture>("Picture1", nullptr, {112, 60, 4455, 1800})
                            .image(":/assets/banner.svg")
                            .stretch();

    Label& lblRulerTitle =
        addHeading("lblRulerTitle", nullptr, {240, 1980, 1335, 255}, "Ruler name");
    TextBox& txtRuler = add<TextBox>("txtRuler", nullptr, {1680, 1950, 2760, 315})
                            .maxLength(25)
                            .labelledBy(lblRulerTitle);
    Label& lblRealmTitle =
        addHeading("lblRealmTitle", nullptr, {240, 2400, 1335, 255}, "Realm name");
    TextBox& txtRealm = add<TextBox>("txtRealm", nullptr, {1680, 2370, 2760, 315})
                            .maxLength(25)
                            .labelledBy(lblRealmTitle);

    // The four time lists share the row "Time", each under its own heading.
    Label& lblTimeTitle = addHeading("lblTimeTitle", nullptr, {240, 3090, 1335, 255}, "Time");
    Label& lblDayTitle = addHeading("lblDayTitle", nullptr, {1680, 2820, 645, 225}, "Day");
    Label& lblHourTitle = addHeading("lblHourTitle", nullptr, {2385, 2820, 645, 225}, "Hour");
    Label& lblMinTitle = addHeading("lblMinTitle", nullptr, {3090, 2820, 645, 225}, "Min");
    Label& lblSecTitle = addHeading("lblSecTitle", nullptr, {3795, 2820, 645, 225}, "Sec");
    ListControl& cmdDay = timeList("cmdDay", 1680, 10, lblDayTitle);
    ListControl& cmdHour = timeList("cmdHour", 2385, 23, lblHourTitle);
    ListControl& cmdMin = timeList("cmdMin", 3090, 59, lblMinTitle);
    ListControl& cmdSec = timeList("cmdSec", 3795, 59, lblSecTitle);

    Label& lblGoldTitle =
        addHeading("lblGoldTitle", nullptr, {240, 3540, 1335, 255}, "Starting gold");
    ListControl& cmbGold = add<ComboBox>("cmbGold", nullptr, {1680, 3510, 2760, 315})
                               .items({"0", "1000", "5000", "10000", "25000"})
                               .labelledBy(lblGoldTitle);
    Label& lblManaTitle =
        addHeading("lblManaTitle", nullptr, {240, 3900, 1335, 255}, "Starting mana");
    ListControl& cmbMana = add<ComboBox>("cmbMana", nullptr, {1680, 3870, 2760, 315})
                               .items({"0", "1000", "5000", "10000", "25000"})
                               .labelledBy(lblManaTitle);
    Label& lblDiffTitle = addHeading("lblDiffTitle", nullptr, {240, 4260, 1335, 255}, "Difficulty");
    ListControl& cmbDiff = add<ComboBox>("cmbDiff", nullptr, {1680, 4230, 2760, 315})
                               .items({"Easy", "Medium", "Hard"})
                               .labelledBy(lblDiffTitle);

    CommandButton& cmdStart =
        add<CommandButton>("cmdStart", nullptr, {1680, 4635, 1335, 360}).caption("Start Game");
    CommandButton& cmdCancel =
        add<CommandButton>("cmdCancel", nullptr, {3105, 4635, 1335, 360}).caption("Cancel");

    void cmdStart_Click();
    void cmdCancel_Click();

private:
    // "0" to the last number, in order: the items of a time list.
    static std::vector<std::string> counting(int last);
    // A time list under its heading, in the row "Time".
    ListControl& timeList(std::string name, int left, int last, const Label& heading) {
        return add<ComboBox>(std::move(name), nullptr, {left, 3060, 645, 315})
            .items(counting(last))
            .labelledBy(heading, lblTimeTitle);
    }
};

}  // namespace corvalund
