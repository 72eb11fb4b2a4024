// The desktop is told of a job done, a spy report and the end of the game, and of nothing else,
// only while the player is away from the game's windows and only with the notify setting: a
// fake notification service on the tests' own session bus hears every call.
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "buildings/frm_buildingsc.h"
#include "game/corvalund.h"
#include "intel/frm_spy.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/desktop/private_bus.h"
#include "ui/mirror.h"
#include "ui/session.h"

namespace corvalund::ui {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

struct Heard {
    QString app;
    QString icon;
    QString summary;
    QString body;
    QString desktopEntry;
    int imageWidth = 0;
    qsizetype imageBytes = 0;
};

// Stands in for the desktop's notification daemon.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList capabilities;
    std::vector<Heard> heard;

public slots:
    QStringList GetCapabilities() { return capabilities; }

    uint Notify(const QString& app, uint /*replaces*/, const QString& icon, const QString& summary,
                const QString& body, const QStringList& /*actions*/, const QVariantMap& hints,
                int /*timeout*/) {
        Heard h{app, icon, summary, body, hints.value(QStringLiteral("desktop-entry")).toString()};
        const QVariant image = hints.value(QStringLiteral("image-data"));
        if (image.canConvert<QDBusArgument>()) {
            const auto arg = image.value<QDBusArgument>();
            int height = 0;
            int stride = 0;
            bool alpha = false;
            int bits = 0;
            int channels = 0;
            QByteArray pixels;
            arg.beginStructure();
            arg >> h.imageWidth >> height >> stride >> alpha >> bits >> channels >> pixels;
            arg.endStructure();
            h.imageBytes = pixels.count('\0') == pixels.size() ? 0 : pixels.size();
        }
        heard.push_back(h);
        return static_cast<uint>(heard.size());
    }
};

struct Case {
    const char* what;
    bool notify;               // the setting
    bool away;                 // no window of the game active while the game runs
    QStringList capabilities;  // what the service says it can show
    // What the notifications it receives say (a part of each), in order.
    std::vector<QString> bodies;
};

class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPrivateBus()) {
            GTEST_SKIP() << "no session bus of the tests' own";
        }
        service_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake")));
        ASSERT_TRUE(service_->isConnected());
        ASSERT_TRUE(service_->registerService(kService));
        ASSERT_TRUE(service_->registerObject(kPath, &fake_, QDBusConnection::ExportAllSlots));
    }
    void TearDown() override {
        if (service_) {
            service_->unregisterObject(kPath);
            service_->unregisterService(kService);
            QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
        }
    }

    void pass(Session& session, std::int64_t ms) {
        realMs_ += ms;
        session.clock().catchUp();
    }

    // Every call the game sent before now has reached the service, and every answer it got
    // has been heard: D-Bus keeps the order of one connection's messages.
    // Without a service the bus itself answers, after the errors it sent back for the calls
    // to nobody.
    static void roundTrip(bool toTheService = true) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString daemon = QStringLiteral("org.freedesktop.DBus");
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(
            toTheService ? QDBusMessage::createMethodCall(kService, kPath, kService,
                                                          QStringLiteral("GetCapabilities"))
                         : QDBusMessage::createMethodCall(daemon, QStringLiteral("/"), daemon,
                                                          QStringLiteral("GetId"))));
        bool answered = false;
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                         [&answered](QDBusPendingCallWatcher* w) {
                             answered = true;
                             w->deleteLater();
                         });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10'000));
    }

    // The player goes to another program's window, or comes back to the game's.
    static void leave(QWindow& elsewhere) {
        elsewhere.show();
        elsewhere.requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
    }
    static void comeBack(QWidget& window) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }));
    }

    static void pick(Game& game, ListControl& list, std::string_view item) {
        const auto& items = list.list();
        const auto at = std::find(items.begin(), items.end(), item);
        ASSERT_NE(at, items.end()) << item;
        game.input().select(list, static_cast<int>(at - items.begin()));
    }
    static void type(Game& game, TextBox& box, std::string_view text) {
        for (const char c : text) {
            game.input().typeChar(box, static_cast<unsigned char>(c));
        }
    }

    std::unique_ptr<Session> open(const SessionOptions& options, bool notify) {
        Settings settings;
        settings.notify = notify;
        std::ostringstream err;
        auto session = Session::open(options, settings, err, [this] { return realMs_; });
        EXPECT_TRUE(session) << err.str();
        return session;
    }

    // A game of six minutes with 25000 gold, then a Farm ordered.
    static void startAndBuild(Corvalund& game, std::string_view realm) {
        FrmGamestart& setup = game.frmGamestart();
        type(game, setup.txtRuler, "Aldric");
        type(game, setup.txtRealm, realm);
        pick(game, setup.cmbGold, "25000");
        pick(game, setup.cmdDay, "0");
        pick(game, setup.cmdMin, "6");
        game.input().click(setup.cmdStart);
        game.input().click(game.frmMain1().lblBuildings);
        type(game, game.frmBuildingsc().workplaces[0].order, "1");
        game.input().click(game.frmBuildingsc().cmdWorkbuild);
    }

    [[nodiscard]] std::vector<QString> bodies() const {
        std::vector<QString> told;
        for (const Heard& h : fake_.heard) {
            told.push_back(h.body);
        }
        return told;
    }

    FakeNotifications fake_;
    std::unique_ptr<QDBusConnection> service_;
    std::int64_t realMs_ = 0;
};

class Notifications : public Desktop, public ::testing::WithParamInterface<Case> {};

// A six-minute game on the player's own realm, whose name looks like markup: a workplace built,
// a spy mission on the realm itself, orders along the way, then Game Over and a few seconds more.
TEST_P(Notifications, TellTheDesktopOfJobsReportsAndTheEndWhileAway) {
    const Case& c = GetParam();
    fake_.capabilities = c.capabilities;
    auto session = open({}, c.notify);
    ASSERT_TRUE(session);
    session->begin();
    roundTrip();

    Corvalund& game = session->game();
    QWindow elsewhere;
    startAndBuild(game, "<b>Vale</b> & Co");
    QWidget& main = *session->mirror().window(game.frmMain1());
    if (c.away) {
        leave(elsewhere);
    } else {
        comeBack(main);
    }
    game.input().click(game.frmMain1().lblSpy);
    pick(game, game.frmSpy().cmbRealm, "<b>Vale</b> & Co");
    game.input().click(game.frmSpy().cmdSpy);
    pass(*session, 130'000);  // the Farm is built
    pass(*session, 180'000);  // the Scout is back
    pass(*session, 60'000);   // the time is up
    pass(*session, 5'000);
    ASSERT_EQ(game.frmMain1().lblRemaining.text(), "Game Over.");
    roundTrip();

    for (const Heard& h : fake_.heard) {
        EXPECT_EQ(h.app, "Corvalund");
        EXPECT_EQ(h.summary, "Corvalund");
        EXPECT_EQ(h.icon, "corvalund");
        EXPECT_EQ(h.desktopEntry, "org.corvalund.Corvalund");
        EXPECT_EQ(h.imageWidth, 64);
        EXPECT_EQ(h.imageBytes, 64 * 64 * 4);
    }
    const std::vector<QString> told = bodies();
    std::string said;
    for (const QString& b : told) {
        said += "\n  " + b.toStdString();
    }
    ASSERT_EQ(told.size(), c.bodies.size()) << c.what << said;
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_TRUE(told[i].contains(c.bodies[i])) << c.what << said;
    }
    comeBack(main);
}

const QStringList kMarkup{QStringLiteral("body"), QStringLiteral("body-markup")};
const QStringList kPlain{QStringLiteral("body")};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const names[] = {"AwayMarkup", "AwayPlainText", "AtTheWindow", "SettingOff"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    , Notifications,
    ::testing::Values(Case{"away, markup",
                           true,
                           true,
                           kMarkup,
                           {QStringLiteral("Workplace construction done"),
                            QStringLiteral(" &lt;b&gt;Vale&lt;/b&gt; &amp; Co"),
                            QStringLiteral("Game Over.")}},
                      Case{"away, plain text",
                           true,
                           true,
                           kPlain,
                           {QStringLiteral("Workplace construction done"),
                            QStringLiteral(" <b>Vale</b> & Co"), QStringLiteral("Game Over.")}},
                      Case{"at the window", true, false, kMarkup, {}},
                      Case{"setting off", false, true, kMarkup, {}}),
    caseName);

using NotificationsOfAResumedGame = Desktop;

// What the replay of a journal goes through was told in its own time: only what happens after
// the game is taken up again reaches the desktop.
TEST_F(NotificationsOfAResumedGame, TellOnlyWhatHappensAfterTheReplay) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    {
        SessionOptions record;
        record.record = path;
        auto first = open(record, false);
        ASSERT_TRUE(first);
        first->begin();
        startAndBuild(first->game(), "Vale");
        pass(*first, 130'000);  // the Farm is built
        first->endByRequest();
    }
    SessionOptions resume;
    resume.resume = path;
    auto again = open(resume, true);
    ASSERT_TRUE(again);
    QWindow elsewhere;
    leave(elsewhere);
    again->begin();
    leave(elsewhere);
    pass(*again, 240'000);
    ASSERT_EQ(again->game().frmMain1().lblRemaining.text(), "Game Over.");
    roundTrip();
    EXPECT_EQ(bodies(), std::vector<QString>{QStringLiteral("Game Over.")});
    comeBack(*again->mirror().window(again->game().frmMain1()));
}

using NotificationsWithoutAService = Desktop;

// A desktop with no notification service: the game plays on to its end, and says nothing of it.
TEST_F(NotificationsWithoutAService, AreNoError) {
    service_->unregisterService(kService);
    static int warnings = 0;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
            if (type != QtDebugMsg && !message.contains(QLatin1String("does not support"))) {
                ++warnings;
            }
        });
    auto session = open({}, true);
    ASSERT_TRUE(session);
    session->begin();
    QWindow elsewhere;
    startAndBuild(session->game(), "Vale");
    leave(elsewhere);
    pass(*session, 365'000);
    EXPECT_EQ(session->game().frmMain1().lblRemaining.text(), "Game Over.");
    roundTrip(false);
    qInstallMessageHandler(before);
    EXPECT_EQ(warnings, 0);
    comeBack(*session->mirror().window(session->game().frmMain1()));
}

}  // namespace
}  // namespace corvalund::ui

#include "notifications_test.moc"
