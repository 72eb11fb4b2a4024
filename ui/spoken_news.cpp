/*
 * Builds each spoken line afresh from the event handed in and from what the game shows at the
 * moment of the call, keeping nothing in between. The kind of an event decides whether its words
 * are composed here, with figures and countdown added, or its own text is used, or nothing is
 * said. An empty string means there is nothing to say.
 */
#include "ui/spoken_news.h"

#include <array>
#include <string_view>

#include "foundation/numtext.h"
#include "foundation/realm_events.h"
#include "game/corvalund.h"
#include "game/realm_figures.h"

namespace corvalund::ui {

namespace {

// Empty words stay empty, so silence never becomes a lone full stop; the test also keeps back()
// off an empty string.
std::string sentence(std::string_view words) {
    std::string s(words);
    if (!s.empty() && s.back() != '.') {
        s += '.';
    }
    return s;
}

// A subject missing from this list gets no gold figure. None is also in paidInMana, so an event is
// followed by Gold or by Mana, never both.
bool paidInGold(const RealmEvent& event) {
    switch (event.subject) {
        case Subject::Homes:
        case Subject::UnitBuilding:
        case Subject::Workplaces:
        case Subject::Surveyors:
        case Subject::Training:
        case Subject::Research:
        case Subject::Parcel:
        case Subject::Gold:
            return true;
        default:
            return false;
    }
}

bool paidInMana(const RealmEvent& event) {
    return event.subject == Subject::Summoning || event.subject == Subject::ManaStock;
}

// What an order or a cheat changed on the top bar (and in the homes row), as it reads now.
std::string figuresAfter(const RealmEvent& event, Corvalund& game) {
    const RealmFigures figures = readFigures(game);
    std::string said;
    if (figures.mainWindow) {
        if (paidInGold(event)) {
            said += " Gold " + NumText(figures.gold) + ".";
        }
        if (paidInMana(event)) {
            said += " Mana " + NumText(figures.mana) + ".";
        }
    }
    // Tested apart from mainWindow: the homes figures depend on their own screen being loaded, and
    // can be said when the gold is not.
    if (event.subject == Subject::Homes && game.loaded(kBuildingsc) != nullptr) {
        said += " Homes " + NumText(figures.homes) + ", Cost / Home " +
                NumText(figures.costPerHome) + ".";
    }
    return said;
}

// " Surveyor training, 120 seconds remaining.": the countdown the order started, said last.
std::string countdownStarted(const RealmEvent& event) {
    if (event.countdown.empty()) {
        return {};
    }
    return " " + event.countdown + ", " + NumText(event.seconds) + " seconds remaining.";
}

// The order's sentence without its countdown, which is said last with its seconds.
std::string orderWords(const RealmEvent& event) {
    // A copy, so that the caller's event keeps the countdown for countdownStarted.
    RealmEvent bare = event;
    bare.countdown.clear();
    return sentence(eventSentence(bare));
}

}  // namespace

std::string spokenNews(const RealmEvent& event, Corvalund& game) {
    switch (event.kind) {
        case EventKind::Refusal:
        case EventKind::Income:
            return {};
        case EventKind::Order:
        case EventKind::Cheat:
            // Only the first piece starts without a space; the others bring their own or are
            // empty, so they join as they are.
            return orderWords(event) + figuresAfter(event, game) + countdownStarted(event);
        case EventKind::Empty:
            return orderWords(event) + countdownStarted(event);
        case EventKind::Start:
        case EventKind::Done:
        case EventKind::Report:
        case EventKind::Over:
            break;
    }
    return sentence(event.text);
}

std::string spokenTopBar(Corvalund& game) {
    const RealmFigures figures = readFigures(game);
    if (!figures.mainWindow) {
        return {};
    }
    std::string said = "Gold " + NumText(figures.gold) + ", Mana " + NumText(figures.mana) +
                       ", Rating " + NumText(figures.rating) + ", Jobless " +
                       NumText(figures.jobless) + ". ";
    if (game.over()) {
        return said + "Game Over.";
    }
    // The cast drops any fraction of a second.
    auto left = static_cast<long long>(figures.timeLeft);
    // Largest first, as each unit takes its share and leaves the remainder to the next.
    static constexpr std::array<std::pair<long long, std::string_view>, 4> kUnits{{
        {86400, "day"},
        {3600, "hour"},
        {60, "minute"},
        {1, "second"},
    }};
    std::string time;
    for (const auto& [length, unit] : kUnits) {
        const long long n = left / length;
        left %= length;
        // Units of zero are skipped: 3600 gives "1 hour", 90061 "1 day 1 hour 1 minute 1 second".
        // Seconds are said even at zero when nothing precedes them, so 0 gives "0 seconds".
        if (n > 0 || (length == 1 && time.empty())) {
            time += NumText(static_cast<double>(n)) + " " + std::string(unit) +
                    (n == 1 ? "" : "s") + " ";
        }
    }
    return said + time + "remaining.";
}

std::string spokenCountdowns(Corvalund& game) {
    std::string said;
    for (const RunningJob& job : runningJobs(game)) {
        said += (said.empty() ? "" : " ") + job.job + ", " + NumText(job.secondsLeft) +
                " seconds remaining.";
    }
    return said.empty() ? "No job running." : said;
}

}  // namespace corvalund::ui
