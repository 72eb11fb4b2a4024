// The driver's `history` and `events`: the samples are what `get` prints at their moments, and
// the events are the realm's news with their seconds.
#include <gtest/gtest.h>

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

// The field behind each column, as a script names it.
const char* const kFields[] = {
    "frmMain1.lblGold",
    "frmMain1.lblMana",
    "frmCorvalund.lblPeople",
    "frmCorvalund.lblEmployed",
    "frmMain1.lblJobless",
    "frmCorvalund.lblJobs",
    "frmCorvalund.lblMilitarysize",
    "frmCorvalund.lblMiners",
    "frmCorvalund.lblGatherers",
    "frmMain1.lblScore",
    "frmResearch.lblMana",
    "frmResearch.lblMine",
};

// Asks in the order of kFields, which must also be the order of the history's columns, because
// values are matched by place and not by name.
std::string getAll() {
    std::string gets;
    for (const char* field : kFields) {
        gets += std::string("get ") + field + "\n";
    }
    return gets;
}

TEST(HistoryScript, EachSampleIsWhatGetPrintsAtItsMoment) {
    // A history column without a field here would make each row comparison below fail, so the
    // counts are compared first.
    ASSERT_EQ(std::size(kFields), chronicle::columns().size());
    // Each snapshot comes after the last action of its moment, just before time moves on.
    const std::vector<std::string> at = {"30", "60", "120", "151", "452", "480", "600"};
    // The waits add up to the moments in at: 30, then 30 more is 60, 60 is 120, 31 is 151, 301 is
    // 452, 28 is 480 and 2m is 600. A changed wait moves all later snapshots.
    const std::string script =
        "select frmGamestart.cmbGold 25000\n"
        "type frmGamestart.txtRuler Ann\ntype frmGamestart.txtRealm Vale\n"
        "click frmGamestart.cmdStart\nclick frmMain1.lblResearch\n"
        "wait 30\n"
        "click frmMain1.lblBuildings\ntype frmBuildingsc.txtHomes 2\n"
        "click frmBuildingsc.cmdOrderhomes\ntype frmBuildingsc.txtGranary 1\n"
        "click frmBuildingsc.cmdWorkbuild\n" +
        getAll() + "wait 30\n" + getAll() +
        "wait 60\nclick frmMain1.lblResearch\ntype frmResearch.txtMine 3\n"
        "type frmResearch.txtMana 2\nclick frmResearch.cmdResearch\n" +
        getAll() + "wait 31\nclick frmMain1.lblSpy\nclick frmSpy.cmdSpy\n" + getAll() +
        "wait 301\n" + getAll() + "wait 28\n" + getAll() + "wait 2m\n" + getAll() + "history\n";
    const Played r = play(script);
    ASSERT_EQ(r.err, "");
    ASSERT_EQ(r.status, kAllHeld);
    const std::vector<std::string> out = lines(r.out);
    const std::size_t got = at.size() * std::size(kFields);
    ASSERT_GT(out.size(), got);
    std::map<std::string, std::string> rows;
    ASSERT_EQ(out[got],
              "seconds,gold,mana,people,employed,jobless,jobs,military,miners,gatherers,rating,"
              "mana_strength,mining_efficiency");
    for (std::size_t i = got + 1; i < out.size(); ++i) {
        rows[out[i].substr(0, out[i].find(','))] = out[i];
    }
    for (std::size_t s = 0; s < at.size(); ++s) {
        std::string expected = at[s];
        for (std::size_t c = 0; c < std::size(kFields); ++c) {
            // A field's value as the history reads it: its leading number ("3/500000" is 3).
            expected += "," + NumText(readNumber(out[s * std::size(kFields) + c]));
        }
        EXPECT_EQ(rows[at[s]], expected) << "at " << at[s] << " s";
    }
    // A minute from Start, and the moment of each event besides: 30 (homes, workplace), 120
    // (research), 151 (the workplace done, the mission sent), 452 (its report).
    std::string seconds;
    // The keys are text and come in text order, which is why 120 precedes 30 and 600 follows 60.
    for (const auto& [second, row] : rows) {
        seconds += second + " ";
    }
    EXPECT_EQ(seconds, "0 120 151 180 240 30 300 360 420 452 480 540 60 600 ");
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

}  // namespace
}  // namespace corvalund::script
