// The desktop side of the game: message box, links, time of day, seeds and the signals that end
// the game.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include "foundation/game.h"
#include "foundation/screen.h"
#include "foundation/seeding.h"
#include "tests/core/game_fixture.h"
#include "ui/qt_platform.h"
#include "ui/quit_signals.h"
#include "ui/real_time_clock.h"

namespace corvalund {
namespace {

// Checks the desktop services the game leans on: which addresses count as web links, how a message
// box is shown and answered, how time of day and seeds follow the virtual clock, and how signals
// reach the event loop. Boxes are answered from a timer that fires while they are open. The signal
// tests change the state of the whole process, so they note the earlier actions and compare or
// restore them at the end. In the table here, an address needs the scheme http or https, in
// capitals or not, and a host.
TEST(QtPlatform, OpensOnlyWebAddressesWithAHost) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://corvalund.example.org", true},
        {"http://corvalund.example.org/forum/index.php?s=&act=SF&f=4", true},
        {"HTTPS://Corvalund.example.org/forum/index.php", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"http:///path", false},
        {"corvalund.example.org", false},
        {"", false},
        {"ftp://corvalund.example.org", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::QtPlatform::isWebAddress(QUrl(QString::fromUtf8(c.url), QUrl::StrictMode)),
                  c.opens)
            << c.url;
    }
}

TEST(QtPlatform, MessageBoxIsTitledAndPlain) {
    ui::RealTimeClock clock;
    ui::QtPlatform platform(clock);
    int answered = 0;
    platform.onAnswered = [&answered] { ++answered; };
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    // Queued before the box opens, because messageBox returns only once it is answered. The lambda
    // runs in the box's own event loop, notes what it shows and clicks OK.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    platform.messageBox("<b>Vale</b> & co");
    EXPECT_EQ(title, "Corvalund");
    // The tags and the ampersand must come through as typed, with nothing read as markup.
    EXPECT_EQ(text, "<b>Vale</b> & co");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(answered, 1);
}

TEST(QtPlatform, TimeOfDayAndSeedsFollowTheGamesClock) {
    ui::RealTimeClock clock;
    ui::QtPlatform platform(clock);
    const QRegularExpression hhmmss(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    // The start time comes from the real clock and cannot be foretold, so only the form is
    // checked, from 00:00:00 to 23:59:59.
    EXPECT_TRUE(hhmmss.match(QString::fromStdString(platform.timeOfDay())).hasMatch());
    // The wall clock's time of day when the program started, then the game's own seconds, as
    // the script driver counts them.
    platform.setTimeOfDayNow(23 * 3600 + 59 * 60 + 58);
    EXPECT_EQ(platform.timeOfDayAtStart(), 86398);
    EXPECT_EQ(platform.timeOfDay(), "23:59:58");
    // Only whole seconds count: 2500 ms add 2 to 86398, which makes 86400, a full day, and the
    // time wraps to midnight.
    clock.virtualClock().advance(2500);
    EXPECT_EQ(platform.timeOfDay(), "00:00:00");
    platform.setTimeOfDayNow(12 * 3600);
    EXPECT_EQ(platform.timeOfDay(), "12:00:00");
    // Setting the time now moves the start back by the 2 seconds already played, so the start is
    // 43198.
    EXPECT_EQ(platform.timeOfDayAtStart(), 12 * 3600 - 2);

    // Seeds drawn as the driver draws them: from the seed, the virtual time and the count.
    platform.setSeed(7);
    const std::uint64_t first = platform.randomSeed();
    const std::uint64_t second = platform.randomSeed();
    // The third argument is the number of seeds drawn before. It alone differs between the two
    // draws, as the virtual time stands still at 2500.
    EXPECT_EQ(first, drawnSeed(7, 2500, 0));
    EXPECT_EQ(second, drawnSeed(7, 2500, 1));
    EXPECT_NE(first, second);
    // Two programs started apart pick different seeds.
    ui::QtPlatform other(clock);
    EXPECT_NE(other.seed(), ui::QtPlatform(clock).seed());
}

TEST(QuitSignals, EachReachesTheEventLoopAndTheOldActionsComeBack) {
    constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction before[3] = {};
    for (int i = 0; i < 3; ++i) {
        ::sigaction(kSignals[i], nullptr, &before[i]);
    }
    int heard = 0;
    {
        // The block bounds the handlers' life: they are in place while quit exists, and its end
        // must bring the old actions back. Raising SIGTERM without them would, by default, end the
        // test program.
        const ui::QuitSignals quit([&heard] { ++heard; });
        for (int i = 0; i < 3; ++i) {
            const int signal = kSignals[i];
            if (signal == SIGHUP && before[i].sa_handler == SIG_IGN) {
                continue;  // run under nohup: see the next test
            }
            const int count = heard;
            ::raise(signal);
            // Runs the event loop for up to two seconds, as the callback is called from there. The
            // next check makes sure that one signal is heard just once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return heard > count; }, 2000)) << signal;
            EXPECT_EQ(heard, count + 1) << signal;
        }
    }
    for (int i = 0; i < 3; ++i) {
        struct sigaction now = {};
        ::sigaction(kSignals[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, before[i].sa_handler) << kSignals[i];
    }
}

TEST(QuitSignals, AHangUpIgnoredAtTheStartStaysIgnored) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    ::sigaction(SIGHUP, &ignore, &before);
    int heard = 0;
    {
        const ui::QuitSignals quit([&heard] { ++heard; });
        ::raise(SIGHUP);
        // Gives the event loop time to deliver a hang-up, so that one caught by mistake would be
        // counted.
        QTest::qWait(100);
        EXPECT_EQ(heard, 0);
    }
    // A single call restores the action from before the test and hands back the one in force until
    // then, which must still be to ignore.
    struct sigaction now = {};
    ::sigaction(SIGHUP, &before, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace corvalund
