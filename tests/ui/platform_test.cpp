// The desktop side of the game: message box, links, time of day, seeds, the QTimer scheduler
// and the signals that end the game.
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
#include "tests/core/game_fixture.h"
#include "ui/qt_platform.h"
#include "ui/qt_scheduler.h"
#include "ui/quit_signals.h"

namespace corvalund {
namespace {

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
    ui::QtPlatform platform;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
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
    EXPECT_EQ(text, "<b>Vale</b> & co");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons, 1);
}

TEST(QtPlatform, TimeOfDayAndSeeds) {
    ui::QtPlatform platform;
    const QRegularExpression hhmmss(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    EXPECT_TRUE(hhmmss.match(QString::fromStdString(platform.timeOfDay())).hasMatch());
    // Two seeds taken at once still differ.
    EXPECT_NE(platform.randomSeed(), platform.randomSeed());
}

// A screen with one timer, on the real event loop.
class TickScreen final : public Screen {
public:
    explicit TickScreen(Game& game) : Screen(game, "frmTick", ScreenKind::Setup, "Tick", 600, 600) {
        Timer1.onTimer = [this] {
            ++ticks;
            // Its own completion switches it off, inside its own tick.
            if (ticks == 3) {
                Timer1.setEnabled(false);
            }
        };
    }
    TickTimer& Timer1 = addTimer("Timer1", true, 50);
    int ticks = 0;
};

TEST(QtScheduler, FiresArmedTimersAndStopsThemFromTheirOwnTick) {
    ui::QtScheduler scheduler;
    testing::TestPlatform platform;
    Game game(scheduler, platform, Settings{});
    game.addScreen("frmTick", ScreenKind::Setup,
                   [](Game& g) { return std::make_unique<TickScreen>(g); });
    game.start(0);
    auto& screen = static_cast<TickScreen&>(game.ref(0));
    EXPECT_EQ(scheduler.armedCount(), 1U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.ticks >= 3; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(screen.ticks, 3);
    EXPECT_EQ(scheduler.armedCount(), 0U);

    // Interval 0 stops it without switching it off; a positive one starts it again.
    screen.Timer1.setEnabled(true);
    screen.Timer1.setInterval(0);
    EXPECT_EQ(scheduler.armedCount(), 0U);
    screen.Timer1.setInterval(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.ticks >= 4; }, 5000));
    EXPECT_GE(screen.ticks, 4);
    game.Unload(0);
    EXPECT_EQ(scheduler.armedCount(), 0U);
}

TEST(QuitSignals, EachReachesTheEventLoopAndTheOldActionsComeBack) {
    constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    struct sigaction before[3] = {};
    for (int i = 0; i < 3; ++i) {
        ::sigaction(kSignals[i], nullptr, &before[i]);
    }
    int heard = 0;
    {
        const ui::QuitSignals quit([&heard] { ++heard; });
        for (int i = 0; i < 3; ++i) {
            const int signal = kSignals[i];
            if (signal == SIGHUP && before[i].sa_handler == SIG_IGN) {
                continue;  // run under nohup: see the next test
            }
            const int count = heard;
            ::raise(signal);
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
        QTest::qWait(100);
        EXPECT_EQ(heard, 0);
    }
    struct sigaction now = {};
    ::sigaction(SIGHUP, &before, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace corvalund
