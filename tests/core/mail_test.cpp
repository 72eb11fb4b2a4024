// The postal pane's logs: every letter and parcel in the sent log, those to the player's own
// realm in the read log as well, newest first and each once.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "intel/frm_postal.h"
#include "shell/frm_main1.h"

namespace corvalund::testing {
namespace {

// Sends a mixed run of letters and parcels and checks the two logs against texts built alongside,
// entry by entry. This rule precedes each entry, and new entries are put in front, so the expected
// texts grow at the head just as the logs should.
const std::string kRule = "-------------------\r\n";

// The player rules Vale, so mail addressed there is the player's own and belongs in both logs.
struct Mail : GameFixture {
    Mail() { startGame("Ann", "Vale"); }
    FrmPostal& pane() { return game.frmPostal(); }
    void letter(const std::string& realm, const std::string& message) {
        pane().txtRealm.select(realm);
        pane().txtMessage.setText(message);
        pane().cmdLetter.click();
    }
    void parcel(const std::string& realm, const std::string& gold) {
        pane().txtPRealm.select(realm);
        pane().txtParcel.setText(gold);
        pane().cmdParcel.click();
    }
};

TEST(MailLogs, EveryEntryOnceNewestFirstTheOwnRealmsInBoth) {
    Mail m;
    std::string sent;
    std::string read;
    for (int i = 1; i <= 30; ++i) {
        const std::string realm = i % 3 == 0 ? "Vale" : "Dree";
        const std::string text = "Letter " + std::to_string(i);
        // Every fifth item is a parcel; numbers 15 and 30 go to Vale, so parcels reach the read
        // log too.
        if (i % 5 == 0) {
            m.parcel(realm, std::to_string(i));
            const std::string entry =
                "To: " + realm + "\r\nMessage: \r\nGold attached: " + std::to_string(i) + "\r\n";
            sent = kRule + entry + sent;
            if (realm == "Vale") {
                read = kRule + "From: Vale\r\n" + entry + read;
            }
            continue;
        }
        m.letter(realm, text);
        const std::string entry = "To: " + realm + "\r\nMessage: " + text + "\r\n";
        sent = kRule + entry + sent;
        if (realm == "Vale") {
            read = kRule + "From: Vale\r\n" + entry + read;
        }
    }
    EXPECT_EQ(m.pane().txtSent.text(), sent);
    EXPECT_EQ(m.pane().lblRead.text(), read);
    // The parcels take 105 from 5000, so gold sent to the player's own realm is not paid back.
    EXPECT_EQ(m.game.frmMain1().lblGold.text(), "4895")
        << "less the six parcels, 5 + 10 + ... + 30";
}

}  // namespace
}  // namespace corvalund::testing
