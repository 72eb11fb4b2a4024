// The realm's history on the core: when samples are taken, what they hold, and what is kept
// once the game is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chronicle/history.h"
#include "shell/frm_gamestart.h"
#include "tests/core/game_fixture.h"

namespace corvalund::chronicle {
namespace {

std::size_t column(std::string_view name) {
    for (std::size_t i = 0; i < columns().size(); ++i) {
        if (columns()[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no column " << name;
    return 0;
}

std::vector<std::int64_t> moments(const History& history) {
    std::vector<std::int64_t> ms;
    for (std::size_t i = 0; i < history.sampleCount(); ++i) {
        ms.push_back(history.sampleMs(i));
    }
    return ms;
}

// A game of three minutes with its history, started at clock 2500 so that game time and the
// clock differ.
struct ShortGame : testing::GameFixture {
    ShortGame() {
        wait(2);
        clock.advance(500);
        FrmGamestart& setup = game.frmGamestart();
        setup.cmdDay.select("0");
        setup.cmdMin.select("3");
        startGame();
    }
    void buyHomes(std::string_view n) {
        auto& box = static_cast<TextBox&>(game.element("frmBuildingsc", "txtHomes"));
        box.setText("");
        type(box, n);
        game.element("frmBuildingsc", "cmdOrderhomes").click();
    }
    double field(std::string_view screen, std::string_view name) {
        return game.element(screen, name).number();
    }
    // Made before the start: it hears it.
    std::unique_ptr<History> history = std::make_unique<History>(game, clock);
};

TEST(History, AMinuteFromStartToGameOverAndEveryEventsMoment) {
    ShortGame f;
    History& h = *f.history;
    EXPECT_EQ(moments(h), (std::vector<std::int64_t>{0}));  // the moment in progress
    f.wait(30);
    f.clock.advance(500);
    f.buyHomes("2");
    f.buyHomes("50");  // refused: a second event at the same moment, one sample
    const double goldAfterHomes = f.field("frmMain1", "lblGold");
    f.wait(89);
    f.clock.advance(500);  // 120 s: the minute holds every tick due then
    const double goldAt120 = f.field("frmMain1", "lblGold");
    const double peopleAt120 = f.field("frmCorvalund", "lblPeople");
    f.wait(100);  // Game Over at 181 s; no minute after it
    EXPECT_TRUE(f.game.over());
    EXPECT_EQ(moments(h), (std::vector<std::int64_t>{0, 30500, 60000, 120000, 180000, 181000}));
    EXPECT_EQ(h.value(1, column("gold")), goldAfterHomes);
    EXPECT_EQ(h.value(1, column("people")), 40);
    EXPECT_EQ(h.value(3, column("gold")), goldAt120);
    EXPECT_EQ(h.value(3, column("people")), peopleAt120);
    // After Game Over only events are sampled, and a long wait costs no sample.
    f.buyHomes("1");
    f.wait(10 * 86400);
    EXPECT_EQ(moments(h).back(), 220000);
    EXPECT_EQ(h.sampleCount(), 7u);
    EXPECT_EQ(h.value(6, column("people")), 50);
}

TEST(History, TheMomentInProgressIsTakenAgainAsItGoesOn) {
    ShortGame f;
    History& h = *f.history;
    int told = 0;
    h.onSample = [&] {
        ++told;
        (void)h.sampleCount();  // the window reads as it is told; it is not told again
    };
    f.wait(60);
    EXPECT_EQ(h.sampleCount(), 2u);
    const int toldAtTheMinute = told;
    f.buyHomes("3");  // at the same moment: the sample of 60 s changes
    EXPECT_EQ(h.sampleCount(), 2u);
    EXPECT_EQ(h.value(1, column("people")), 50);
    EXPECT_GT(told, toldAtTheMinute);
    f.wait(1);
    // The minute is kept as the clock left it; the moment it stands at now is read as it is.
    EXPECT_EQ(moments(h), (std::vector<std::int64_t>{0, 60000, 61000}));
    EXPECT_EQ(h.value(1, column("people")), 50);
}

TEST(History, CsvAndEventsAreWrittenAsTheGameWritesNumbers) {
    ShortGame f;
    f.wait(30);
    f.clock.advance(500);
    f.buyHomes("2");
    std::string csv;
    f.history->writeCsv(csv);
    EXPECT_EQ(csv,
              "seconds,gold,mana,people,employed,jobless,jobs,military,miners,gatherers,rating,"
              "mana_strength,mining_efficiency,homes,workplaces,other_jobs,surveyors,"
              "unemployment_rate,gold_income,mana_income,letters,parcels\n"
              "0,5000,5000,20,20,0,20,2,1,1,0,0,0,2,0,0,1,0,0,0,0,0\n"
              "30.5,3000,5000,40,20,20,20,2,1,1,0,0,0,4,0,0,1,50,0,0,0,0\n");
    std::string events;
    f.history->writeEvents(events);
    EXPECT_EQ(events,
              "0 start Ann of Vale begins: 180 seconds of play, 5000 gold, 5000 mana, Easy\n"
              "30.5 order Homes: 2 bought for 2000 gold\n");
}

TEST(History, KeepsItsSamplesAndEventsOnceTheGameIsGone) {
    auto f = std::make_unique<ShortGame>();
    History& h = *f->history;
    f->wait(61);
    ASSERT_EQ(h.sampleCount(), 3u);  // 0, 60 and the moment in progress
    std::unique_ptr<History> kept = std::move(f->history);
    f.reset();
    // Gone without a finish, the game leaves what was kept; the moment in progress goes.
    EXPECT_TRUE(kept->finished());
    EXPECT_EQ(kept->sampleCount(), 2u);
    EXPECT_EQ(kept->events().size(), 1u);
    EXPECT_LT(kept->memoryBytes(), 256u * 1024u);  // one block of samples
}

// Finished, a history keeps the moment the game stood at; a game over keeps its end instead.
TEST(History, AFinishedHistoryRunsToTheMomentItsGameStoodAt) {
    ShortGame f;
    f.wait(7);
    f.buyHomes("1");
    f.wait(17);
    f.history->finish();
    EXPECT_EQ(moments(*f.history), (std::vector<std::int64_t>{0, 7000, 24000}));
    ShortGame over;
    over.wait(400);
    over.history->finish();
    EXPECT_EQ(moments(*over.history).back(), 181000);
}

// Under the fast clock a minute of the history is a minute of the game's own time, sixty ticks of
// its clock: the time axis and the time left agree.
TEST(History, ItsTimeIsTheGamesOwnUnderTheFastClock) {
    testing::GameFixture f(Settings{std::nullopt, "abcdefgh"});
    History h(f.game, f.clock);
    f.startGame("Ann", "Vale");
    const double left = f.game.element("frmMain1", "lblTimeleft").number();
    f.game.element("frmMain1", "lblVersion").click();
    f.game.element("frmCheat", "Command7").click();
    f.clock.advance(5 * 60000);  // five minutes of the clock: 6000 ticks
    const double played = left - f.game.element("frmMain1", "lblTimeleft").number();
    EXPECT_EQ(played, 6000);
    // Start and the cheat at 0, then each minute of the game up to the one the clock is at.
    ASSERT_EQ(h.sampleCount(), 101u);
    EXPECT_EQ(h.sampleMs(1), 60000);
    EXPECT_EQ(h.sampleMs(100), 6000000);
}

TEST(History, AnEventsTextStaysOnItsLine) {
    testing::GameFixture f;
    History h(f.game, f.clock);
    f.startGame("Ann\\", "Va\tle\r\n");
    std::string events;
    h.writeEvents(events);
    EXPECT_EQ(events,
              "0 start Ann\\\\ of Va\\tle\\r\\n begins: 86400 seconds of play, 5000 gold, "
              "5000 mana, Easy\n");
}

}  // namespace
}  // namespace corvalund::chronicle
