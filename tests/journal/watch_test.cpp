// A watched game at any moment, reached backwards and forwards, is the game as it stood then:
// field for field the dump of the driver's journal of that moment.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "foundation/game.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/unseen.h"
#include "journal/watch.h"
#include "script/driver.h"
#include "script/dump.h"
#include "script/moment.h"

namespace corvalund::journal {
namespace {

const QString kGame = QStringLiteral(JOURNAL_FIXTURES "/orders_jobs_over.cvs");

QByteArray sha256(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The game a journal is watched in, on the desk a replay nobody sees draws its seeds from.
struct Watched {
    explicit Watched(const QString& path) {
        journal = openToView(path, error);
        if (!journal) {
            return;
        }
        desk = std::make_unique<Unseen>(clock, journal->head.seed);
        tap = std::make_unique<PlatformTap>(*desk);
        game = std::make_unique<Corvalund>(clock, *tap, Settings{});
        Game& g = *game;
        target = std::make_unique<Target>(
            Target{*game, clock, *tap, [&g] { static_cast<Corvalund&>(g).start(); },
                   [this](int seconds) { desk->setTimeOfDayNow(seconds); }});
        Unseen& d = *desk;
        watch = Watch::start(path, journal->text, journal->head, *target,
                             {[&d] { return d.drawn(); }, [&d] { return d.timeOfDayAtStart(); },
                              [&d](std::uint64_t n, int at) { d.restore(n, at); }},
                             error);
    }

    std::string error;
    std::optional<OpenJournal> journal;
    VirtualClock clock;
    std::unique_ptr<Unseen> desk;
    std::unique_ptr<PlatformTap> tap;
    std::unique_ptr<Corvalund> game;
    std::unique_ptr<Target> target;
    std::unique_ptr<Watch> watch;
};

// The driver's game at the end of the journal `--until` writes of the moment.
std::string driverDump(const std::string& journal, const std::string& moment) {
    std::istringstream in(journal);
    std::ostringstream cut;
    std::ostringstream err;
    EXPECT_EQ(script::until(in, moment, cut, err, Settings{}), script::kAllHeld) << err.str();
    std::istringstream replay(cut.str());
    std::ostringstream out;
    std::string dump;
    script::run(replay, out, err, script::Options{}, Settings{}, script::corvalundMaker(),
                [&dump](const Game& game) { script::dumpGame(game, dump); });
    return dump;
}

TEST(Watch, EveryMomentIsTheGameAsItStoodThen) {
    const QByteArray before = sha256(kGame);
    Watched watched(kGame);
    ASSERT_NE(watched.watch, nullptr) << watched.error;
    Watch& watch = *watched.watch;
    EXPECT_GT(watch.checkpointCount(), 10U);
    // Orders at 2 s and 7 s, the job from 7 s to 127 s, the refusal's box open from 187 s to
    // 189 s, Game Over at 3600 s: visited out of order, so that each is reached both ways, from
    // a checkpoint and by playing on.
    for (const char* moment : {"188", "7", "3700", "100", "0", "2", "1000", "end", "127", "128",
                               "5", "187", "189", "3600", "3599", "6"}) {
        SCOPED_TRACE(moment);
        watch.goTo(watch.clockOf(*script::parseMoment(moment)));
        std::string dump;
        script::dumpGame(*watched.game, dump);
        EXPECT_EQ(script::dumpDifference(dump, driverDump(watched.journal->text, moment)), "");
        EXPECT_EQ(watch.journalHere(), [&] {
            std::istringstream in(watched.journal->text);
            std::ostringstream cut;
            std::ostringstream err;
            script::until(in, moment, cut, err, Settings{});
            return cut.str();
        }());
    }
    EXPECT_EQ(sha256(kGame), before);
}

TEST(Watch, MarksTheRealmsEventsAndItsTimes) {
    Watched watched(kGame);
    ASSERT_NE(watched.watch, nullptr) << watched.error;
    const Watch& watch = *watched.watch;
    std::string kinds;
    for (const Mark& mark : watch.marks()) {
        kinds +=
            std::string(eventKindName(mark.kind)) + "@" + std::to_string(mark.gameMs / 1000) + " ";
    }
    EXPECT_EQ(kinds, "start@0 order@2 order@7 done@128 refusal@187 over@3601 ");
    EXPECT_EQ(watch.startMs(), 1500);
    EXPECT_EQ(watch.clockOf(0), 1500);
    EXPECT_EQ(watch.clockOf(7000), 8500);
    EXPECT_EQ(watch.gameOf(8500), 7000);
    EXPECT_EQ(watch.gameOf(1000), 0);
}

TEST(Watch, RefusesAJournalWhoseProgramEnded) {
    Watched watched(QStringLiteral(JOURNAL_FIXTURES "/ended.cvs"));
    EXPECT_EQ(watched.watch, nullptr);
    EXPECT_NE(watched.error.find("nothing to watch"), std::string::npos) << watched.error;
}

}  // namespace
}  // namespace corvalund::journal
