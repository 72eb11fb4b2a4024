// `--until`: a journal cut at a moment of play, and the moments a player can name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "foundation/game.h"
#include "game/corvalund.h"
#include "game/realm_figures.h"
#include "script/driver.h"
#include "script/dump.h"
#include "script/moment.h"

namespace corvalund::script {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(JOURNAL_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Cut {
    std::string journal;
    std::string err;
    int status;
};

Cut cutAt(const std::string& journal, const std::string& moment) {
    std::istringstream in(journal);
    std::ostringstream out;
    std::ostringstream err;
    const int status = until(in, moment, out, err, Settings{});
    return {out.str(), err.str(), status};
}

// The game as the script leaves it: its dump, and the seconds of play left.
struct Left {
    std::string dump;
    double timeLeft = 0;
    std::string out;
};

Left playToEnd(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    Left left;
    run(in, out, err, Options{}, Settings{}, corvalundMaker(), [&left](const Game& game) {
        dumpGame(game, left.dump);
        left.timeLeft =
            readFigures(const_cast<Corvalund&>(static_cast<const Corvalund&>(game))).timeLeft;
    });
    left.out = out.str();
    return left;
}

TEST(Moments, AreNamedAsAPlayerWritesThem) {
    struct Case {
        const char* text;
        bool end;
        std::int64_t ms;
    };
    const Case cases[] = {
        {"3600", false, 3'600'000},
        {"90m", false, 5'400'000},
        {"1.5h", false, 5'400'000},
        {"1d 04:00", false, 100'800'000},
        {" 1d 04:00:30 ", false, 100'830'000},
        {"04:00", false, 14'400'000},
        {"0", false, 0},
        {"1d", false, 86'400'000},
        {"end", true, 0},
    };
    for (const Case& c : cases) {
        const auto moment = parseMoment(c.text);
        ASSERT_TRUE(moment) << c.text;
        EXPECT_EQ(moment->end, c.end) << c.text;
        EXPECT_EQ(moment->gameMs, c.ms) << c.text;
    }
    for (const char* bad : {"", "soon", "-5", "1x 04:00", "04:60", "4:00:99", "1d4:00", "2d 25"}) {
        EXPECT_FALSE(parseMoment(bad)) << bad;
    }
    EXPECT_EQ(momentText(100'800'000), "Day 1, 04:00:00");
    EXPECT_EQ(momentText(59'999), "Day 0, 00:00:59");
}

// The journal of a moment leaves the game exactly as the whole journal had it then: the dump
// of its end is the dump a `dump` line at that moment of the original prints, whether the
// moment falls inside a wait, on an order, while a job runs, while a refusal's box is open, or
// after Game Over; and it is taken at the game time named.
TEST(Until, CutsTheJournalAtAMomentOfPlay) {
    const std::string journal = fixture("orders_jobs_over.cvs");
    const JournalTimes times(journal);
    struct Case {
        const char* moment;
        double timeLeft;
    };
    for (const Case c : {Case{"0", 3600}, Case{"2", 3598}, Case{"7", 3593}, Case{"100", 3500},
                         Case{"188", 3412}, Case{"1000", 2600}, Case{"3700", 0}, Case{"end", 0}}) {
        SCOPED_TRACE(c.moment);
        const Cut cut = cutAt(journal, c.moment);
        ASSERT_EQ(cut.status, kAllHeld) << cut.err;
        ASSERT_TRUE(journal.starts_with(cut.journal.substr(0, cut.journal.rfind("wait "))));
        const Left atCut = playToEnd(cut.journal);
        EXPECT_EQ(atCut.timeLeft, c.timeLeft);

        // The same moment in the whole journal: its lines up to there, a dump, the rest.
        const JournalTimes::Cut at = times.cutAt(JournalTimes(cut.journal).endMs());
        std::string before;
        times.text({}, at, before);
        std::string after;
        times.text(at, times.cutAt(times.endMs() + 1), after);
        std::string whole = before + "dump\n" + after;
        const Left played = playToEnd(before);
        const std::string out = playToEnd(whole).out;
        EXPECT_EQ(dumpDifference(out.substr(played.out.size(), atCut.dump.size()), atCut.dump), "");
    }
    EXPECT_EQ(cutAt(journal, "end").journal, journal);
    EXPECT_EQ(cutAt(journal, "30d").journal, journal);
}

// Where a moment falls among the lines, and the next line after it: the lines at a wait's end
// have played at that moment, a line of no duration never holds a moment.
TEST(Until, FindsAMomentAmongTheLines) {
    const JournalTimes times(
        "journal 1\nwait 1s\nclick a\nclick b\nwait 500ms\nclick c\nwait 2s\n");
    using C = JournalTimes::Cut;
    struct Case {
        std::int64_t ms;
        C cut;
        std::int64_t next;
    };
    for (const Case c :
         {Case{0, C{1, 0}, 1000}, Case{999, C{1, 999}, 1000}, Case{1000, C{4, 0}, 1500},
          Case{1499, C{4, 499}, 1500}, Case{1500, C{6, 0}, 3500}, Case{3500, C{7, 0}, 3500},
          Case{9000, C{7, 0}, 3500}}) {
        EXPECT_EQ(times.cutAt(c.ms), c.cut) << c.ms;
        EXPECT_EQ(times.nextLineAfter(c.ms), c.next) << c.ms;
    }
}

TEST(Until, RefusesWhatItCannotCut) {
    struct Case {
        std::string journal;
        const char* moment;
        const char* error;
    };
    const Case cases[] = {
        {fixture("orders_jobs_over.cvs"), "soon", "--until takes a time of play"},
        {"type frmGamestart.txtRuler A\n", "10", "--until plays a journal"},
        {fixture("ended.cvs"), "end", "the program had ended there"},
        {fixture("newer_format.cvs"), "end", "newer than this game reads"},
    };
    for (const Case& c : cases) {
        const Cut cut = cutAt(c.journal, c.moment);
        EXPECT_EQ(cut.status, kScriptError) << c.error;
        EXPECT_NE(cut.err.find(c.error), std::string::npos) << cut.err;
        EXPECT_EQ(cut.journal, "");
    }
}

}  // namespace
}  // namespace corvalund::script
