// Where a player clicks: the centre of each element the running-cost measurement clicks, in
// pixels of its top-level window, taken from the game's own window laid out on the offscreen
// platform. Prints "SCREEN.ELEMENT X Y" lines, so that the clicks follow the layout.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/corvalund.h"
#include "ui/mirror.h"
#include "ui/qt_platform.h"
#include "ui/real_time_clock.h"

namespace {

bool print(corvalund::Game& game, corvalund::ui::Mirror& mirror, const char* screen,
           const char* name) {
    corvalund::Screen* s = game.loaded(screen);
    corvalund::Element* e = s != nullptr ? s->find(name) : nullptr;
    QWidget* w = e != nullptr ? mirror.widget(*e) : nullptr;
    if (w == nullptr) {
        std::fprintf(stderr, "bench_ui_points: no widget for %s.%s\n", screen, name);
        return false;
    }
    const QPoint p = w->mapTo(w->window(), w->rect().center());
    std::printf("%s.%s %d %d\n", screen, name, p.x(), p.y());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);

    corvalund::ui::RealTimeClock scheduler;
    corvalund::ui::QtPlatform platform(scheduler);
    corvalund::Settings settings;
    settings.cheatPassword = "benchmrk";
    corvalund::Corvalund game(scheduler, platform, settings);
    corvalund::ui::Mirror mirror(game);
    scheduler.run();
    game.start();
    QApplication::processEvents();
    bool ok = print(game, mirror, "frmGamestart", "txtRuler") &&
              print(game, mirror, "frmGamestart", "txtRealm");

    game.element("frmGamestart", "txtRuler").setText("Ann");
    game.element("frmGamestart", "txtRealm").setText("Vale");
    game.element("frmGamestart", "cmdStart").click();
    QApplication::processEvents();
    ok = ok && print(game, mirror, "frmMain1", "lblVersion") &&
         print(game, mirror, "frmMain1", "lblOverview") &&
         print(game, mirror, "frmMain1", "lblBuildings");
    game.element("frmMain1", "lblVersion").click();
    QApplication::processEvents();
    ok = ok && print(game, mirror, "frmCheat", "Command7");
    return ok ? 0 : 1;
}
