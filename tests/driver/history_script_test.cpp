// The driver's `history` and `events`: the samples are what `get` prints at their moments, and
// the events are the realm's news with their seconds.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chronicle/history.h"
#include "foundation/numtext.h"
#include "script/driver.h"
#include "tests/driver/played.h"

namespace corvalund::script {
namespace {

// Checks the driver's two records of a game against what the same script saw and did. One test
// prints a set of fields with get at chosen moments, asks for the history at the end and builds
// the expected rows from those printed values, so no game figure has to be written down. The other
// goes through refusals, orders and a finished training and compares the complete output with the
// events list. Values are found by position, which makes the order of fields, moments and script
// steps part of the check.
Played play(const std::string& script) {
    return playScript(script, Options{7, 0}, Settings{});
}

// The newline that ends the text adds no empty entry, so an index here is the number of a printed
// line, counted from 0.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    return all;
}

// The fields behind each column, as a script names them: a column is the sum of its fields'
// leading numbers. The income and the mail sent have no field: they are checked apart.
const std::vector<std::vector<std::string>>& columnFields() {
    static const std::vector<std::vector<std::string>> fields = {
        {"frmMain1.lblGold"},
        {"frmMain1.lblMana"},
        {"frmCorvalund.lblPeople"},
        {"frmCorvalund.lblEmployed"},
        {"frmMain1.lblJobless"},
        {"frmCorvalund.lblJobs"},
        {"frmCorvalund.lblMilitarysize"},
        {"frmCorvalund.lblMiners"},
        {"frmCorvalund.lblGatherers"},
        {"frmMain1.lblScore"},
        {"frmResearch.lblMana"},
        {"frmResearch.lblMine"},
        {"frmBuildingsc.lblHomes"},
        {"frmBuildingsc.lblSchool", "frmBuildingsc.lblFarm", "frmBuildingsc.lblFishery",
         "frmBuildingsc.lblGranary", "frmBuildingsc.lblHealth", "frmBuildingsc.lblFirehouse",
         "frmBuildingsc.lblFactory", "frmBuildingsc.lblMarket", "frmBuildingsc.lblTheatre",
         "frmBuildingsc.lblShop", "frmBuildingsc.lblTavern", "frmBuildingsc.lblInn"},
        {"frmCorvalund.lblMisc"},
        {"frmFundingc.lblSurvey"},
        {"frmCorvalund.lblUnemploymentrate"},
        {},  // gold_income
        {},  // mana_income
        {},  // letters
        {},  // parcels
    };
    return fields;
}

std::string getAll() {
    std::string gets;
    for (const auto& fields : columnFields()) {
        for (const std::string& field : fields) {
            gets += "get " + field + "\n";
        }
    }
    return gets;
}

std::size_t getCount() {
    std::size_t n = 0;
    for (const auto& fields : columnFields()) {
        n += fields.size();
    }
    return n;
}

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> all;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) {
        all.push_back(cell);
    }
    return all;
}

// A game of half an hour with every kind of order, two cheats, a spy report and Game Over; at
// twenty of its samples each column is what `get` prints of its fields then, the mail sent is
// what was sent, and from one minute to the next with nothing bought the gold rose by its income.
TEST(HistoryScript, EachSampleIsWhatGetPrintsAtItsMoment) {
    ASSERT_EQ(columnFields().size(), chronicle::columns().size());
    struct Step {
        const char* second;
        std::string actions;  // then the snapshot, then the wait to the next step
        int letters;
        int parcels;
    };
    const std::vector<Step> steps = {
        {"30",
         "click frmMain1.lblBuildings\ntype frmBuildingsc.txtHomes 2\n"
         "click frmBuildingsc.cmdOrderhomes\ntype frmBuildingsc.txtGranary 1\n"
         "click frmBuildingsc.cmdWorkbuild\n",
         0, 0},
        {"60", "", 0, 0},
        {"61", "click frmMain1.lblVersion\nclick frmCheat.Command1\n", 0, 0},
        {"90", "click frmCheat.Command6\n", 0, 0},
        {"120",
         "click frmMain1.lblResearch\ntype frmResearch.txtMine 3\n"
         "type frmResearch.txtMana 2\nclick frmResearch.cmdResearch\n",
         0, 0},
        {"151", "click frmMain1.lblSpy\nclick frmSpy.cmdSpy\n", 0, 0},
        {"180", "", 0, 0},
        {"200",
         "click frmMain1.lblFunding\ntype frmFundingc.txtSurvey 3\nclick frmFundingc.cmdOrderdk\n",
         0, 0},
        {"240", "", 0, 0},
        {"300",
         "click frmMain1.lblPostage\nclick frmPostal.Label6\ntype frmPostal.txtMessage Hi\n"
         "click frmPostal.cmdLetter\n",
         1, 0},
        {"320",
         "click frmPostal.Label5\nkey frmPostal.txtParcel Backspace\n"
         "type frmPostal.txtParcel 100\nclick frmPostal.cmdParcel\n",
         1, 1},
        {"321",
         "click frmMain1.lblBuildings\nclick frmBuildingsc.cmdTC\nclick frmBuildingsc.cmdBS\n", 1,
         1},
        {"330", "click frmMain1.lblUnits\ntype frmUnitsc.txtScout 2\nclick frmUnitsc.cmdTraino\n",
         1, 1},
        {"452", "", 1, 1},
        {"480", "", 1, 1},
        {"600", "", 1, 1},
        {"900", "", 1, 1},
        {"1200", "", 1, 1},
        {"1801", "", 1, 1},
        {"1900",
         "click frmMain1.lblBuildings\ntype frmBuildingsc.txtHomes 1\n"
         "click frmBuildingsc.cmdOrderhomes\n",
         1, 1},
    };
    std::string script =
        "cheats on\nselect frmGamestart.cmbGold 25000\nselect frmGamestart.cmdDay 0\n"
        "select frmGamestart.cmdMin 30\n"
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nclick frmMain1.lblResearch\n";
    double at = 0;
    for (const Step& step : steps) {
        const double next = std::stod(step.second);
        script += "wait " + NumText(next - at) + "\n" + step.actions + getAll();
        at = next;
    }
    script += "history\n";
    const Played r = play(script);
    ASSERT_EQ(r.err, "");
    ASSERT_EQ(r.status, kAllHeld);
    const std::vector<std::string> out = lines(r.out);
    const std::size_t got = steps.size() * getCount();
    for (std::size_t i = 0; i < got && i < out.size(); ++i) {
        ASSERT_FALSE(out[i].empty() || std::isalpha(static_cast<unsigned char>(out[i][0])))
            << "line " << i << ": " << out[i];
    }
    ASSERT_GT(out.size(), got);
    ASSERT_EQ(out[got],
              "seconds,gold,mana,people,employed,jobless,jobs,military,miners,gatherers,rating,"
              "mana_strength,mining_efficiency,homes,workplaces,other_jobs,surveyors,"
              "unemployment_rate,gold_income,mana_income,letters,parcels");
    std::map<double, std::vector<std::string>> rows;
    for (std::size_t i = got + 1; i < out.size(); ++i) {
        rows[std::stod(out[i].substr(0, out[i].find(',')))] = cells(out[i]);
    }
    std::size_t printed = 0;
    for (const Step& step : steps) {
        const std::vector<std::string>& row = rows[std::stod(step.second)];
        ASSERT_EQ(row.size(), 1 + columnFields().size()) << "at " << step.second << " s";
        for (std::size_t c = 0; c < columnFields().size(); ++c) {
            if (columnFields()[c].empty()) {
                continue;
            }
            double sum = 0;
            for (std::size_t f = 0; f < columnFields()[c].size(); ++f) {
                // A field's value as the history reads it: its leading number ("3/500000" is 3).
                sum += readNumber(out[printed++]);
            }
            EXPECT_EQ(row[1 + c], NumText(sum))
                << chronicle::columns()[c].name << " at " << step.second << " s";
        }
        EXPECT_EQ(row[20], std::to_string(step.letters)) << "at " << step.second << " s";
        EXPECT_EQ(row[21], std::to_string(step.parcels)) << "at " << step.second << " s";
    }
    // 540 and 600 are minutes with nothing bought between them: the gold rose by the income.
    const auto& before = rows[540];
    const auto& after = rows[600];
    EXPECT_GT(std::stod(after[18]), 0);
    EXPECT_EQ(std::stod(after[1]) - std::stod(before[1]), std::stod(after[18]));
    EXPECT_EQ(std::stod(after[2]) - std::stod(before[2]), std::stod(after[19]));
    // After Game Over nothing is paid, and only events are sampled.
    EXPECT_EQ(rows.rbegin()->first, 1900);
    EXPECT_EQ(rows.rbegin()->second[18], "0");
    EXPECT_EQ(std::prev(rows.end(), 2)->first, 1801);
}

// The moment the clock stands at is the history's last row, taken again when more happens at
// it; the counts by kind are a long table of what changed.
TEST(HistoryScript, TheMomentTheClockStandsAtIsItsLastRow) {
    const std::string start =
        "select frmGamestart.cmbGold 25000\ntype frmGamestart.txtRuler Ann\ntype "
        "frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nclick frmMain1.lblBuildings\n";
    const auto secondsOf = [](const std::string& out) {
        std::string seconds;
        for (const std::string& line : lines(out)) {
            if (line.starts_with("seconds") || line.starts_with("msgbox")) {
                continue;
            }
            seconds += line.substr(0, line.find(',')) + " ";
        }
        return seconds;
    };
    Played r = play(start +
                    "wait 30500ms\ntype frmBuildingsc.txtHomes 2\n"
                    "click frmBuildingsc.cmdOrderhomes\nwait 39500ms\nhistory\n");
    EXPECT_EQ(secondsOf(r.out), "0 30.5 60 70 ");
    r = play(start +
             "wait 30\nhistory\ntype frmBuildingsc.txtHomes 2\n"
             "click frmBuildingsc.cmdOrderhomes\nhistory\n");
    EXPECT_EQ(secondsOf(r.out), "0 30 0 30 ");
    EXPECT_NE(lines(r.out)[2], lines(r.out)[5]);  // the same moment, taken again after the order
    r = play(start +
             "type frmBuildingsc.txtFarm 2\nclick frmBuildingsc.cmdWorkbuild\nwait 2m\n"
             "wait 1\nhistory owned\n");
    const std::vector<std::string> owned = lines(r.out);
    ASSERT_GT(owned.size(), 50u);
    EXPECT_EQ(owned[0], "seconds,what,count");
    EXPECT_EQ(owned[1], "0,School,0");
    EXPECT_EQ(owned[2], "0,Farm,0");
    // Every kind at the first sample, then the farms when they stand.
    EXPECT_EQ(owned.size(), 1 + 49 + 1u);
    EXPECT_EQ(owned.back(), "121,Farm,2");
}

// A cheat is news at its second; an order pressed with its box empty is none.
TEST(HistoryScript, ACheatIsAnEventAndAnEmptyOrderIsNone) {
    const Played r = playScript(
        "cheats on\ntype frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nwait 12\nclick frmMain1.lblVersion\n"
        "click frmCheat.Command1\nwait 3\nclick frmMain1.lblBuildings\n"
        "click frmBuildingsc.cmdOrderhomes\nevents\n",
        Options{7, 0}, Settings{});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0 start Ann of Vale begins: 86400 seconds of play, 5000 gold, 5000 mana, Easy\n"
              "12 cheat Cheat: 1000000 gold\n");
}

TEST(HistoryScript, EventsHaveTheirSecondKindAndText) {
    // The first events comes before any game and prints nothing. The two Backspace keys clear the
    // refused 50, so the next order is for 1.
    const Played r = play(
        "events\nclick frmGamestart.cmdStart\n"
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Va\\\\le\n"
        "click frmGamestart.cmdStart\nwait 1500ms\nclick frmMain1.lblBuildings\n"
        "type frmBuildingsc.txtHomes 50\nclick frmBuildingsc.cmdOrderhomes\n"
        "key frmBuildingsc.txtHomes Backspace\n"
        "key frmBuildingsc.txtHomes Backspace\ntype frmBuildingsc.txtHomes 1\n"
        "click frmBuildingsc.cmdOrderhomes\nwait 120\n"
        "click frmMain1.lblFunding\ntype frmFundingc.txtSurvey 1\n"
        "click frmFundingc.cmdOrderdk\nwait 121\nevents\n");
    EXPECT_EQ(r.err, "");
    // The realm is typed in escaped form and listed escaped again, so its single backslash appears
    // doubled in both script and output.
    EXPECT_EQ(r.out,
              "msgbox: You need to fill in all of the text boxes and have a valid time.\n"
              "msgbox: You have insufficent funds.\n"
              "0 refusal You need to fill in all of the text boxes and have a valid time.\n"
              "0 start Ann of Va\\\\le begins: 86400 seconds of play, 5000 gold, 5000 mana, Easy\n"
              "1.5 refusal You have insufficent funds.\n"
              "1.5 order Homes: 1 bought for 1000 gold\n"
              "121.5 order Surveyors: 1 ordered for 2000 gold; Surveyor training, 120 seconds\n"
              "242.5 done Surveyor training done\n");
}

// A journal's names are its own bytes: ESC, BEL and DEL in them reach no terminal raw.
TEST(HistoryScript, EventsPrintTheNamesAsGetDoes) {
    const Played r = play(
        "journal 1\nseed 1\ntimeofday 00:00:00\ncheats off\n"
        "splice frmGamestart.txtRuler 0 0 Al\x07\n"
        "splice frmGamestart.txtRealm 0 0 V\x1B[31mes\x7F\n"
        "click frmGamestart.cmdStart\nwait 2\nevents\nget frmOptionsc.txtRealm\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0 start Al\\x07 of V\\x1B[31mes\\x7F begins: 86400 seconds of play, 5000 gold, "
              "5000 mana, Easy\n"
              "V\\x1B[31mes\\x7F\n");
}

}  // namespace
}  // namespace corvalund::script
