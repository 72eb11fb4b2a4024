// The hot paths of the core, each beside the floor Qt itself sets for the same kind of work:
// the text conversions beside Qt's own number conversions, and every event handler (the
// recount, a tick of each of the seven timers, a navigation click) beside the least the
// window must do to show its result, a label or a pane repainted by Qt.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QFrame>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_game.h"
#include "foundation/numtext.h"
#include "foundation/recount.h"

namespace {

using corvalund::bench::BenchGame;

// ---- numbers held as text -------------------------------------------------------------------

// Field texts as the game holds them: a design value, a NumText decimal, the clock's scratch
// cells and the time left as the player reads it.
const char* const kTexts[] = {"5000", "2.3", "23h", "0d23h59m59s remaining."};

void BM_readNumber(benchmark::State& state) {
    const std::string text = kTexts[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvalund::readNumber(text));
    }
    state.SetLabel(text);
}
BENCHMARK(BM_readNumber)->DenseRange(0, 3);

// Floor: Qt's own text-to-double on the same bytes (no copy).
void BM_floor_QByteArray_toDouble(benchmark::State& state) {
    const std::string text = kTexts[state.range(0)];
    const QByteArray bytes =
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(bytes.toDouble(&ok));
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(text);
}
BENCHMARK(BM_floor_QByteArray_toDouble)->DenseRange(0, 3);

// Values the game writes: gold, a tenth that is not exact in binary, a third.
const double kValues[] = {5000.0, 23 * 0.1, 1.0 / 3.0};
const char* const kValueNames[] = {"5000", "23*0.1", "1/3"};

void BM_NumText(benchmark::State& state) {
    const double v = kValues[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvalund::NumText(v));
    }
    state.SetLabel(kValueNames[state.range(0)]);
}
BENCHMARK(BM_NumText)->DenseRange(0, 2);

// Floor: Qt's own double-to-text with 15 significant digits.
void BM_floor_QByteArray_number(benchmark::State& state) {
    const double v = kValues[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(QByteArray::number(v, 'g', 15));
    }
    state.SetLabel(kValueNames[state.range(0)]);
}
BENCHMARK(BM_floor_QByteArray_number)->DenseRange(0, 2);

// ---- a started game -------------------------------------------------------------------------

// A started game of the longest length with every job running: cheats for gold, mana, homes
// (jobless people to hire) and all units, then one order of each kind placed by click.
std::unique_ptr<BenchGame> runningGame() {
    corvalund::Settings settings;
    settings.cheatPassword = corvalund::bench::kCheatPassword;
    auto g = std::make_unique<BenchGame>(settings);
    if (!g->startGame()) {
        return nullptr;
    }
    g->click("frmMain1", "lblVersion");
    for (const char* cheat : {"Command1", "Command2", "Command5", "Command6"}) {
        g->click("frmCheat", cheat);
    }
    g->click("frmMain1", "lblFunding");
    g->type("frmFundingc", "txtSurvey", "1");
    g->click("frmFundingc", "cmdOrderdk");
    g->click("frmMain1", "lblBuildings");
    g->click("frmBuildingsc", "cmdWorkbuild");
    g->click("frmMain1", "lblUnits");
    g->type("frmUnitsc", "txtScout", "1");
    g->click("frmUnitsc", "cmdTraino");
    g->type("frmUnitsc", "txtWolf", "1");
    g->click("frmUnitsc", "cmdSummono");
    g->click("frmMain1", "lblSpy");
    g->click("frmSpy", "cmdSpy");
    g->click("frmMain1", "lblOverview");
    return g;
}

void BM_employmentRecount(benchmark::State& state) {
    auto g = runningGame();
    if (!g) {
        state.SkipWithError("the game does not start yet");
        return;
    }
    for (auto _ : state) {
        corvalund::employmentRecount(g->game);
    }
}
BENCHMARK(BM_employmentRecount);

struct TimerCase {
    const char* screen;
    const char* timer;
};
const TimerCase kTimers[] = {
    {"frmMain1", "Timer1"},      {"frmFundingc", "Timer1"}, {"frmFundingc", "Timer2"},
    {"frmBuildingsc", "Timer2"}, {"frmUnitsc", "Timer1"},   {"frmUnitsc", "Timer2"},
    {"frmSpy", "Timer2"},
};

// One tick of a timer, its handler called as the scheduler calls it. A job's countdown runs
// through its length and completes again and again, so the figure is the mean over a whole
// countdown, the completing tick included. The clock is wound back now and then so that the
// game never ends under the benchmark.
void BM_tick(benchmark::State& state) {
    const TimerCase& c = kTimers[state.range(0)];
    state.SetLabel(std::string(c.screen) + "." + c.timer);
    auto g = runningGame();
    if (!g) {
        state.SkipWithError("the game does not start yet");
        return;
    }
    auto* timer = dynamic_cast<corvalund::TickTimer*>(g->find(c.screen, c.timer));
    if (timer == nullptr) {
        state.SkipWithError("no such timer yet");
        return;
    }
    if (!timer->running()) {
        state.SkipWithError("its job did not start");
        return;
    }
    corvalund::Element* timeLeft = g->find("frmMain1", "lblTimeleft");
    std::int64_t n = 0;
    for (auto _ : state) {
        timer->fire();
        if (++n == 100000) {
            state.PauseTiming();
            timeLeft->setText("950399");
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_tick)->DenseRange(0, 6);

// Two clicks: to the Buildings pane and back to the overview.
void BM_navigation(benchmark::State& state) {
    auto g = runningGame();
    if (!g) {
        state.SkipWithError("the game does not start yet");
        return;
    }
    corvalund::Element* toBuildings = g->find("frmMain1", "lblBuildings");
    corvalund::Element* toOverview = g->find("frmMain1", "lblOverview");
    for (auto _ : state) {
        toBuildings->click();
        toOverview->click();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_navigation);

// ---- the floor of the window's reaction --------------------------------------------------------

// A label that takes a timer event and shows a new number: what Qt does at least for one tick
// that changes one figure on the screen, the paint included.
class TickLabel final : public QLabel {
public:
    using QLabel::QLabel;
    int n = 0;

protected:
    void timerEvent(QTimerEvent* /*event*/) override {
        setText(QString::number(++n));
        repaint();
    }
};

void BM_floor_label_tick(benchmark::State& state) {
    QWidget window;
    window.resize(780, 541);
    auto* label = new TickLabel("5000", &window);
    label->setGeometry(56, 20, 120, 17);
    window.show();
    QApplication::processEvents();
    QTimerEvent tick(1);
    for (auto _ : state) {
        QApplication::sendEvent(label, &tick);
    }
}
BENCHMARK(BM_floor_label_tick);

// Two pane switches: hide one pane of 40 labels, show the other, painted, and back.
void BM_floor_pane_switch(benchmark::State& state) {
    QWidget window;
    window.resize(780, 541);
    QFrame* panes[2];
    for (QFrame*& pane : panes) {
        pane = new QFrame(&window);
        pane->setGeometry(107, 73, 624, 413);
        auto* layout = new QVBoxLayout(pane);
        for (int i = 0; i < 40; ++i) {
            layout->addWidget(new QLabel(QString("Label %1").arg(i), pane));
        }
    }
    panes[1]->hide();
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            panes[k]->hide();
            panes[1 - k]->show();
            window.repaint();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_floor_pane_switch);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
