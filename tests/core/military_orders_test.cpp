// The two order sheets of the military pane, training with gold and summoning with mana: the
// same cases run on both.
#include <gtest/gtest.h>

#include <string>

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "game_fixture.h"
#include "military/frm_unitsc.h"
#include "military/unit_catalogue.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {
namespace {

// Runs the same order cases on training and on summoning through a table that says where each
// sheet keeps its currency, price box, button and panels. A typical case sets the currency and the
// jobless, types counts into the boxes, reads the price text that a key release produces, clicks
// and waits. An order is charged at the click, counts down for 120 ticks and is delivered on the
// next one, when the employment figures change too.
struct Sheet {
    const char* name;
    UnitBuilding building;
    const char* stem;   // a unit of the sheet
    const char* other;  // and another
    // Functions rather than references, because each case builds its own game and the element must
    // be looked up in that one.
    Label& (*currency)(Corvalund&);
    TextBox& (*costBox)(FrmUnitsc&);
    CommandButton& (*button)(FrmUnitsc&);
    Frame& (*sheet)(FrmUnitsc&);
    Frame& (*panel)(FrmUnitsc&);
    const char* pricedEnd;
    const char* shortText;
};

// Order matters: later tests take index 0 for training and index 1 for summoning.
const Sheet kSheets[] = {
    {"training", UnitBuilding::SwordShop, "Dragonkn", "Minoapa",
     [](Corvalund& g) -> Label& { return g.frmMain1().lblGold; },
     [](FrmUnitsc& u) -> TextBox& { return u.txtGoldcost; },
     [](FrmUnitsc& u) -> CommandButton& { return u.cmdTraino; },
     [](FrmUnitsc& u) -> Frame& { return u.frmUnitst; },
     [](FrmUnitsc& u) -> Frame& { return u.frmTraining; }, " gold.",
     "The total cost exceeds your gold levels."},
    {"summoning", UnitBuilding::SummonRoom, "Wolf", "Necro",
     [](Corvalund& g) -> Label& { return g.frmMain1().lblMana; },
     [](FrmUnitsc& u) -> TextBox& { return u.txtManacost; },
     [](FrmUnitsc& u) -> CommandButton& { return u.cmdSummono; },
     [](FrmUnitsc& u) -> Frame& { return u.frmUnitss; },
     [](FrmUnitsc& u) -> Frame& { return u.frmSummoning; }, " mana.",
     "The total cost exceeds your mana levels."},
};

constexpr const char* kWorkersShort = "You have insufficent workers to hire.";

// A game with the sheet's units unlocked and a number of jobless people.
struct Realm : testing::GameFixture {
    // Both buildings are unlocked whichever sheet is tested, so one realm can place both orders.
    // The base fixture is built first, so game already exists when units is bound to its pane.
    explicit Realm(const Sheet& s, int jobless = 10) : s(s), units(game.frmUnitsc()) {
        enableUnitBoxes(game, UnitBuilding::SwordShop);
        enableUnitBoxes(game, UnitBuilding::SummonRoom);
        setJobless(jobless);
    }
    // Jobs stay 20, so the people beyond them are jobless.
    void setJobless(int n) {
        // With n = 10 there are 30 people for 20 jobs. The recount must come after this line, as
        // it works out the jobless from the new number.
        game.frmCorvalund().lblPeople.setText(NumText(20 + n));
        employmentRecount(game);
    }
    void type(const char* stem, const std::string& digits) {
        // The member hides the fixture's function of the same name, hence the qualified call.
        GameFixture::type(units.row(stem).box, digits);
    }
    double cost(const char* stem) { return units.row(stem).unit.cost; }
    Label& currency() { return s.currency(game); }
    std::string costText() { return s.costBox(units).text(); }
    CommandButton& button() { return s.button(units); }
    std::string priced(double total) { return "The total cost is " + NumText(total) + s.pricedEnd; }

    const Sheet& s;
    FrmUnitsc& units;
};

TEST(OrderSheet, PricesChargesCountsDownAndDelivers) {
    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.name);
        Realm r(s);
        const double total = 2 * r.cost(s.stem);
        r.currency().setText(NumText(total + 500));
        r.type(s.stem, "2");
        EXPECT_EQ(r.costText(), r.priced(total));
        ASSERT_TRUE(r.button().enabled());

        r.button().click();
        // The 500 added above the total is what remains, so the charge falls at the click and not
        // at delivery.
        EXPECT_EQ(r.currency().text(), "500");
        EXPECT_FALSE(r.button().enabled());
        EXPECT_FALSE(s.sheet(r.units).visible());
        EXPECT_TRUE(s.panel(r.units).visible());

        r.wait(120);
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses.
        EXPECT_EQ(r.units.row(s.stem).owned.text(), s.stem == std::string("Dragonkn") ? "1" : "0");
        EXPECT_EQ(r.game.frmCorvalund().lblMilitarysize.text(), "2");
        EXPECT_TRUE(s.panel(r.units).visible());

        r.wait(1);
        const UnitRow& row = r.units.row(s.stem);
        EXPECT_EQ(row.owned.text(), NumText(2 + row.unit.ownedAtStart));
        EXPECT_EQ(row.box.text(), "");
        EXPECT_EQ(r.game.frmCorvalund().lblMilitarysize.text(), "4");
        // Each delivered unit takes a job: 20 + 2 jobs, and 10 - 2 jobless.
        EXPECT_EQ(r.game.frmCorvalund().lblJobs.text(), "22");
        EXPECT_EQ(r.game.frmMain1().lblJobless.text(), "8");
        EXPECT_EQ(r.costText(), r.priced(0));
        EXPECT_FALSE(r.button().enabled());
        EXPECT_TRUE(s.sheet(r.units).visible());
        EXPECT_FALSE(s.panel(r.units).visible());

        // The button waits for the next key release.
        r.currency().setText(NumText(total));
        r.type(s.stem, "1");
        EXPECT_TRUE(r.button().enabled());
    }
}

TEST(OrderSheet, RefusesWhatTheCurrencyOrTheJoblessDoNotCover) {
    struct Case {
        const char* what;
        double currencyOffset;  // currency = total + offset
        int joblessOffset;      // jobless = units ordered + offset
        const char* typedMain;
        const char* typedOther;
        int text;  // 0 priced, 1 currency short, 2 workers short
        bool enabled;
    };
    // The offsets are relative to each order, so an offset of 0 falls exactly on the limit: 3 and
    // 1 units then mean 4 jobless, just enough.
    const Case kCases[] = {
        {"the currency exactly covers the total", 0, 0, "3", "1", 0, true},
        {"one short of the total", -1, 0, "3", "1", 1, false},
        {"as many units as jobless", 1000, 0, "12", "", 0, true},
        {"one unit more than the jobless", 1000, -1, "12", "", 2, false},
        {"workers short outranks currency short", -1, -1, "2", "1", 2, false},
        {"nothing ordered", 0, 0, "0", "", 0, false},
        {"zeros lead the number", 0, 0, "007", "", 0, true},
    };
    for (const Sheet& s : kSheets) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(s.name) + ": " + c.what);
            // An empty entry must read as 0 here, as it stands for a box with nothing ordered.
            const double units = readNumber(c.typedMain) + readNumber(c.typedOther);
            Realm r(s, static_cast<int>(units) + c.joblessOffset);
            const double total = readNumber(c.typedMain) * r.cost(s.stem) +
                                 readNumber(c.typedOther) * r.cost(s.other);
            r.currency().setText(NumText(total + c.currencyOffset));
            r.type(s.stem, c.typedMain);
            r.type(s.other, c.typedOther);
            const std::string texts[] = {r.priced(total), s.shortText, kWorkersShort};
            EXPECT_EQ(r.costText(), texts[c.text]);
            EXPECT_EQ(r.button().enabled(), c.enabled);
        }
    }
}

TEST(OrderSheet, ARecountedClickRefusesWhatTheRealmNoLongerCovers) {
    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.name);
        for (const bool currencyFalls : {true, false}) {
            Realm r(s, 5);
            const double total = 5 * r.cost(s.stem);
            r.currency().setText(NumText(total));
            r.type(s.stem, "5");
            ASSERT_TRUE(r.button().enabled());
            // Since the key release, something was bought or people found work.
            if (currencyFalls) {
                r.currency().setText(NumText(total - 1));
            } else {
                r.setJobless(4);
            }
            const std::string before = r.currency().text();
            // Setting a label is no key release, so the button is still enabled from the old price
            // and the click itself has to check again.
            r.button().click();
            EXPECT_EQ(r.costText(), currencyFalls ? s.shortText : kWorkersShort);
            EXPECT_EQ(r.currency().text(), before);
            EXPECT_FALSE(r.button().enabled());
            EXPECT_TRUE(s.sheet(r.units).visible());
            EXPECT_FALSE(s.panel(r.units).visible());
            // Longer than the 121 ticks an order needs, so an order started by mistake would have
            // been delivered by now.
            r.wait(200);
            EXPECT_EQ(r.game.frmCorvalund().lblMilitarysize.text(), "2");
        }
    }
}

TEST(OrderSheet, TrainingAndSummoningRunTogetherAndBothDeliver) {
    Realm r(kSheets[0], 10);
    FrmUnitsc& u = r.units;
    r.game.frmMain1().lblGold.setText("100000");
    r.game.frmMain1().lblMana.setText("100000");
    r.type("Dragonkn", "3");
    u.cmdTraino.click();
    // Three units at 8000 gold each take 24000.
    EXPECT_EQ(r.game.frmMain1().lblGold.text(), "76000");
    r.wait(30);
    // Each sheet is measured against the whole jobless count on its own.
    r.type("Wolf", "10");
    ASSERT_TRUE(u.cmdSummono.enabled());
    // Read just before the click, so a change of mana during the 30 ticks cannot upset the check.
    const double mana = readNumber(r.game.frmMain1().lblMana.text());
    u.cmdSummono.click();
    EXPECT_EQ(readNumber(r.game.frmMain1().lblMana.text()), mana - 50000);
    EXPECT_TRUE(u.frmTraining.visible());
    EXPECT_TRUE(u.frmSummoning.visible());
    EXPECT_EQ(u.training.remain.text(), "90 seconds remaining.");
    EXPECT_EQ(u.training.percent.text(), "25%");
    EXPECT_EQ(u.summoning.remain.text(), "120 seconds remaining.");

    // Training gets 30 + 91 = 121 ticks and delivers, while summoning has used 91 of its 120.
    r.wait(91);
    EXPECT_EQ(u.row("Dragonkn").owned.text(), "4");
    EXPECT_EQ(r.game.frmCorvalund().lblMilitarysize.text(), "5");
    EXPECT_EQ(r.game.frmMain1().lblJobless.text(), "7");
    EXPECT_TRUE(u.frmSummoning.visible());
    EXPECT_EQ(u.summoning.remain.text(), "29 seconds remaining.");

    // Summoning now reaches 91 + 30 = 121 ticks as well.
    r.wait(30);
    EXPECT_EQ(u.row("Wolf").owned.text(), "10");
    EXPECT_EQ(r.game.frmCorvalund().lblMilitarysize.text(), "15");
    // More units than people left to work: the recount clamps the unemployed at 0.
    EXPECT_EQ(r.game.frmMain1().lblJobless.text(), "0");
    // 30 people face 20 + 3 + 10 = 33 jobs, so all 30 are employed and 3 jobs stay empty.
    EXPECT_EQ(r.game.frmCorvalund().lblEmployed.text(), "30");
}

TEST(OrderSheet, EveryUnitIsChargedTheCostItsRowShows) {
    for (const Unit& unit : kUnits) {
        SCOPED_TRACE(std::string(unit.stem));
        const Sheet& s = kSheets[unit.kind == UnitKind::Trainable ? 0 : 1];
        Realm r(s, 1);
        const UnitRow& row = r.units.row(unit.stem);
        // Opened by hand, since the two buildings unlocked by the realm cover only some of the
        // units.
        row.box.setEnabled(true);
        r.currency().setText("1000000");
        r.type(unit.stem.data(), "1");
        // Compared with the row's own text, so the shown price and the charged one cannot drift
        // apart.
        EXPECT_EQ(r.costText(), "The total cost is " + row.cost.text() + s.pricedEnd);
        r.button().click();
        EXPECT_EQ(r.currency().text(), NumText(1000000 - readNumber(row.cost.text())));
    }
}

TEST(OrderSheet, AnyKeyReleaseRepricesTheSheet) {
    Realm r(kSheets[0]);
    TextBox& box = r.units.row("Dragonkn").box;
    box.keyUp(16, 1);  // Shift released in an empty box
    EXPECT_EQ(r.costText(), "The total cost is 0 gold.");
    EXPECT_FALSE(r.button().enabled());
    // None of these characters is a digit, so the box drops them all.
    r.type("Dragonkn", "a-.");
    EXPECT_EQ(box.text(), "");
    r.type("Dragonkn", "1");
    // Character 8 is a backspace: it empties the box and must reprice the sheet as a typed digit
    // does.
    box.typeChar(8);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(r.costText(), "The total cost is 0 gold.");
    EXPECT_FALSE(r.button().enabled());
}

}  // namespace
}  // namespace corvalund
