/*
 * Builds short English sentences from the text of realm events and from the labels of whichever
 * screens are loaded. News of an order is taken apart first: a trailing countdown is set aside,
 * the amounts named in the rest choose which figures are appended, and the countdown goes back on
 * the end. The other two entry points work from the game's state alone. Nothing is kept between
 * calls, so the figures are those the labels show at that moment.
 */
#include "ui/spoken_news.h"

#include <array>
#include <string_view>

#include "buildings/frm_buildingsc.h"
#include "foundation/numtext.h"
#include "foundation/realm_events.h"
#include "funding/frm_fundingc.h"
#include "game/corvalund.h"
#include "intel/frm_spy.h"
#include "military/frm_unitsc.h"
#include "shell/frm_main1.h"

namespace corvalund::ui {

namespace {

// The screen if it is loaded: reading a figure never loads a pane (its Load would run).
template <class Form>
Form* loadedForm(Corvalund& game, ScreenId id) {
    // The cast is unchecked: id must be the one that belongs to Form. A null stays null, which
    // callers take as not loaded.
    return static_cast<Form*>(game.loaded(id));
}

// Whether the words name an amount of the currency, "2000 gold": an order paid from it.
bool paysIn(std::string_view words, std::string_view currency) {
    for (std::size_t at = words.find(currency); at != std::string_view::npos;
         at = words.find(currency, at + 1)) {
        // In "2000 gold" the match is at 5, with a space at 4 and a digit at 3. Characters below
        // '0' wrap to large unsigned values, so one comparison tests for a digit; at >= 2 keeps
        // both indexes inside the text.
        const bool afterNumber =
            at >= 2 && words[at - 1] == ' ' && static_cast<unsigned char>(words[at - 2] - '0') < 10;
        const std::size_t end = at + currency.size();
        const bool wordEnds = end == words.size() || words[end] == ' ' || words[end] == ',';
        if (afterNumber && wordEnds) {
            return true;
        }
    }
    return false;
}

// Empty words stay empty, so no lone full stop is spoken.
std::string sentence(std::string_view words) {
    std::string s(words);
    if (!s.empty() && s.back() != '.') {
        s += '.';
    }
    return s;
}

// What an order changed on the top bar (and in the homes row), as it reads now.
std::string figuresAfter(std::string_view order, Corvalund& game) {
    // Each piece starts with a space because it follows a sentence already closed.
    std::string said;
    if (auto* main = loadedForm<FrmMain1>(game, kMain1)) {
        if (paysIn(order, "gold")) {
            said += " Gold " + main->lblGold.text() + ".";
        }
        if (paysIn(order, "mana")) {
            said += " Mana " + main->lblMana.text() + ".";
        }
    }
    auto* buildings = loadedForm<FrmBuildingsc>(game, kBuildingsc);
    if (buildings != nullptr && order.starts_with("Homes: ")) {
        said += " Homes " + buildings->lblHomes.text() + ", Cost / Home " +
                buildings->txtCostph.text() + ".";
    }
    return said;
}

std::string remaining(const CountdownPanel& panel) {
    return panel.job() + ", " + panel.count.text() + " seconds remaining.";
}

}  // namespace

std::string spokenNews(const RealmEvent& event, Corvalund& game) {
    switch (event.kind) {
        case EventKind::Refusal:
            return {};
        case EventKind::Order: {
            // "...; Surveyor training, 120 seconds": the countdown the order started is said
            // last, with the seconds it has left.
            std::string_view order = event.text;
            std::string countdown;
            // "3 ordered for 6000 gold; Surveyor training, 120 seconds" splits at the last "; ".
            // The cut also leaves "gold" at the end of the order, where paysIn accepts it; a
            // semicolon after it would not count as a word end.
            if (const std::size_t cut = order.rfind("; ");
                cut != std::string_view::npos && order.ends_with(" seconds")) {
                countdown = " " + std::string(order.substr(cut + 2)) + " remaining.";
                order = order.substr(0, cut);
            }
            return sentence(order) + figuresAfter(order, game) + countdown;
        }
        case EventKind::Start:
        case EventKind::Done:
        case EventKind::Report:
        case EventKind::Over:
            break;
    }
    return sentence(event.text);
}

std::string spokenTopBar(Corvalund& game) {
    auto* main = loadedForm<FrmMain1>(game, kMain1);
    if (main == nullptr) {
        return {};
    }
    std::string said = "Gold " + main->lblGold.text() + ", Mana " + main->lblMana.text() +
                       ", Rating " + main->lblScore.text() + ", Jobless " +
                       main->lblJobless.text() + ". ";
    if (game.over()) {
        return said + "Game Over.";
    }
    auto left = static_cast<long long>(main->lblTimeleft.number());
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
        // 86398 gives no day, then 23 hours, 59 minutes and 58 seconds. Zero units are left out,
        // except that seconds are said when nothing else was, so 0 reads "0 seconds".
        if (n > 0 || (length == 1 && time.empty())) {
            time += NumText(static_cast<double>(n)) + " " + std::string(unit) +
                    (n == 1 ? "" : "s") + " ";
        }
    }
    return said + time + "remaining.";
}

std::string spokenCountdowns(Corvalund& game) {
    std::string said;
    const auto add = [&said](const CountdownPanel& panel) {
        // A panel whose timer is stopped has no job to tell.
        if (panel.timer.enabled()) {
            said += (said.empty() ? "" : " ") + remaining(panel);
        }
    };
    if (auto* funding = loadedForm<FrmFundingc>(game, kFundingc)) {
        add(funding->training);
    }
    if (auto* buildings = loadedForm<FrmBuildingsc>(game, kBuildingsc)) {
        add(buildings->construction);
    }
    if (auto* units = loadedForm<FrmUnitsc>(game, kUnitsc)) {
        add(units->training);
        add(units->summoning);
    }
    if (auto* spy = loadedForm<FrmSpy>(game, kSpy)) {
        add(spy->spying);
    }
    return said.empty() ? "No job running." : said;
}

}  // namespace corvalund::ui
