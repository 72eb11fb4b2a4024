// What a screen reader calls the controls: names built from the screens' own captions.
#include <gtest/gtest.h>

#include "foundation/countdown.h"
#include "foundation/screen.h"
#include "game_fixture.h"
#include "shell/frm_gamestart.h"

namespace corvalund {
namespace {

bool isControl(const Element& e) {
    switch (e.kind()) {
        case Kind::TextBox:
        case Kind::CommandButton:
        case Kind::ComboBox:
        case Kind::ListBox:
        case Kind::ProgressBar:
            return true;
        case Kind::Label:
            return static_cast<bool>(e.onClick);
        default:
            return false;
    }
}

// Every control of every screen, shown or hidden, enabled or not, has a name; a name read
// from captions has no empty part; a box or a list read from a label sits beside that label,
// where the front end can link the two.
TEST(AccessibleNames, EveryControlOfEveryScreenHasOne) {
    testing::GameFixture f;
    f.startGame();
    int checked = 0;
    for (int id = 0; id < kScreenCount; ++id) {
        if (id == kGamestart) {
            continue;  // unloaded by Start: checked below on a fresh game
        }
        const Screen& screen = f.game.ref(id);
        for (const Element* e : screen.elements()) {
            if (!isControl(*e)) {
                continue;
            }
            ++checked;
            const std::string where = screen.name() + "." + e->name();
            EXPECT_FALSE(e->speech().name().empty()) << where;
            for (const ElementSpeech::NamePart& part : e->speech().parts()) {
                const std::string& shown =
                    part.caption != nullptr ? part.caption->text() : part.words;
                EXPECT_FALSE(shown.empty()) << where;
            }
            const Element* label = e->speech().captionLabel();
            if (label != nullptr && label->kind() == Kind::Label &&
                e->kind() != Kind::ProgressBar) {
                EXPECT_EQ(label->container(), e->container()) << where;
            }
        }
    }
    testing::GameFixture fresh;
    for (const Element* e : fresh.game.frmGamestart().elements()) {
        if (isControl(*e)) {
            ++checked;
            EXPECT_FALSE(e->speech().name().empty()) << "frmGamestart." << e->name();
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(AccessibleNames, ComeFromTheFormsCaptions) {
    testing::GameFixture f;
    const FrmGamestart& setup = f.game.frmGamestart();
    EXPECT_EQ(setup.txtRuler.speech().name(), "Ruler name");
    EXPECT_EQ(setup.txtRuler.speech().captionLabel(), &setup.lblRulerTitle);
    // A list under a heading of a shared row: the heading, then the row.
    EXPECT_EQ(setup.cmdHour.speech().name(), "Hour, Time");
    EXPECT_EQ(setup.cmbGold.speech().name(), "Starting gold");
    // Buttons and labels keep their captions; other kinds have no name of their own.
    EXPECT_EQ(setup.cmdStart.speech().name(), "Start Game");
    EXPECT_EQ(setup.lblDayTitle.speech().name(), "Day");
    EXPECT_EQ(setup.lblDayTitle.speech().captionLabel(), nullptr);

    f.startGame();
    const Element& farm = f.game.element("frmBuildingsc", "txtFarm");
    EXPECT_EQ(farm.speech().name(), "Farm, workplaces to order");
    EXPECT_EQ(farm.speech().captionLabel(), &f.game.element("frmBuildingsc", "lblFarmplace"));
    EXPECT_EQ(f.game.element("frmUnitsc", "txtScout").speech().name(), "Scout, units to order");
    // A caption's colon is dropped when more follows it.
    EXPECT_EQ(f.game.element("frmPostal", "txtParcel").speech().name(), "Gold, Parcel");
    // A caption that says too little alone is described by its row.
    const Element& build = f.game.element("frmBuildingsc", "cmdTC");
    EXPECT_EQ(build.speech().name(), "Build");
    EXPECT_EQ(build.speech().description(), "Traning Center");
}

// A countdown's figures are named after the job they count and keep their values in the name.
TEST(AccessibleNames, CountdownFiguresNameTheirJobAndFollowTheirCaptions) {
    testing::GameFixture f;
    f.startGame();
    const Element& bar = f.game.element("frmFundingc", "pgbTraining");
    Element& remain = f.game.element("frmFundingc", "lblRemain");
    const Element& percent = f.game.element("frmFundingc", "lblPercent");
    EXPECT_EQ(bar.speech().name(), "Surveyor training");
    EXPECT_EQ(percent.speech().name(), "Surveyor training done, 0%");
    EXPECT_TRUE(remain.speech().namedByOwnText());
    EXPECT_FALSE(bar.speech().namedByOwnText());
    remain.setText("17 seconds remaining.");
    EXPECT_EQ(remain.speech().name(), "Surveyor training, 17 seconds remaining.");
    EXPECT_EQ(f.game.element("frmBuildingsc", "pgbTraining").speech().name(),
              "Workplace construction");
}

}  // namespace
}  // namespace corvalund
