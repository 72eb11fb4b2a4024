/*
 * Copies figures, names and running jobs out of the controls of whichever screens are loaded into
 * plain structs. The three readers share one pattern: ask loadedForm for a screen, skip its block
 * when that gives null, and so leave the struct's defaults in place. The owned array is one flat
 * run of workplaces, then unit buildings, then units; readFigures fills it and ownedKindName names
 * its slots, so the two must keep the same order.
 */
#include "game/realm_figures.h"

#include "buildings/frm_buildingsc.h"
#include "buildings/unit_buildings.h"
#include "buildings/workplaces.h"
#include "foundation/countdown.h"
#include "funding/frm_fundingc.h"
#include "game/corvalund.h"
#include "intel/frm_spy.h"
#include "military/frm_unitsc.h"
#include "military/unit_catalogue.h"
#include "research/frm_research.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"
#include "shell/frm_optionsc.h"

namespace corvalund {

namespace {

// The header gives these sizes as plain numbers, while the loops and offsets below index the
// tables with them. A table that grows or shrinks without its constant stops the build here
// instead of shifting slots or reading past an end.
static_assert(kWorkplaces.size() == kWorkplaceKinds);
static_assert(kUnitBuildings.size() == kUnitBuildingKinds);
static_assert(kUnits.size() == kUnitKinds);

// The screen if it is loaded: reading a figure never loads a pane (its Load would run).
template <class Form>
Form* loadedForm(Corvalund& game, ScreenId id) {
    // The cast is unchecked, so Form and id must name the same screen; a mismatched pair would
    // still compile.
    return static_cast<Form*>(game.loaded(id));
}

}  // namespace

std::string_view ownedKindName(std::size_t kind) {
    if (kind < kWorkplaceKinds) {
        return kWorkplaces[kind].place;
    }
    // Each step takes off the size of the group just passed, leaving an index within the next
    // table. For kind 20, 20 - 12 = 8 is past the seven unit buildings, and 8 - 7 = 1 is the
    // second unit. Kind 49 ends as 30, outside the units, and gives an empty name.
    kind -= kWorkplaceKinds;
    if (kind < kUnitBuildingKinds) {
        return kUnitBuildings[kind].shown;
    }
    kind -= kUnitBuildingKinds;
    return kind < kUnitKinds ? kUnits[kind].name : std::string_view();
}

RealmFigures readFigures(Corvalund& game) {
    RealmFigures f;
    if (auto* main = loadedForm<FrmMain1>(game, kMain1)) {
        f.mainWindow = true;
        f.gold = main->lblGold.number();
        f.mana = main->lblMana.number();
        f.rating = main->lblScore.number();
        f.jobless = main->lblJobless.number();
        f.timeLeft = main->lblTimeleft.number();
    }
    if (auto* overview = loadedForm<FrmCorvalund>(game, kCorvalund)) {
        f.people = overview->lblPeople.number();
        f.employed = overview->lblEmployed.number();
        f.jobs = overview->lblJobs.number();
        f.military = overview->lblMilitarysize.number();
        f.miners = overview->lblMiners.number();
        f.gatherers = overview->lblGatherers.number();
        f.otherJobs = overview->lblMisc.number();
        f.unemploymentRate = overview->lblUnemploymentrate.number();
    }
    if (auto* buildings = loadedForm<FrmBuildingsc>(game, kBuildingsc)) {
        f.homes = buildings->lblHomes.number();
        f.costPerHome = buildings->txtCostph.number();
        for (std::size_t i = 0; i < kWorkplaceKinds; ++i) {
            const double owned = buildings->workplaces[i].owned.number();
            f.owned[i] = owned;
            // The total covers workplaces only; the unit buildings counted below are not added to
            // it.
            f.workplaces += owned;
        }
        for (std::size_t i = 0; i < kUnitBuildingKinds; ++i) {
            const CommandButton& button = buildings->unitBuildings[i].button;
            // A unit building has no count of its own, so its button tells: 1 needs it both
            // disabled and reading "Done". Changing that caption in the pane would turn the figure
            // to 0.
            f.owned[kWorkplaceKinds + i] = !button.enabled() && button.text() == "Done" ? 1 : 0;
        }
    }
    if (auto* funding = loadedForm<FrmFundingc>(game, kFundingc)) {
        f.surveyors = funding->lblSurvey.number();
    }
    if (auto* units = loadedForm<FrmUnitsc>(game, kUnitsc)) {
        for (const auto* rows : {&units->trainRows, &units->summonRows}) {
            for (const UnitRow& row : *rows) {
                // The row's place in its list does not matter: the distance from the start of
                // kUnits gives the catalogue index. This needs row.unit to refer to the element of
                // kUnits itself, as a copy would give a meaningless distance. The third catalogue
                // entry gives 2 and lands in slot 12 + 7 + 2 = 21.
                const auto unit = static_cast<std::size_t>(&row.unit - kUnits.data());
                f.owned[kWorkplaceKinds + kUnitBuildingKinds + unit] = row.owned.number();
            }
        }
    }
    if (auto* research = loadedForm<FrmResearch>(game, kResearch)) {
        for (const FrmResearch::Row& row : research->rows) {
            // Rows are found by their effect, so their order in the pane is free; rows with other
            // effects are passed over.
            if (row.line.effect == ResearchEffect::ManaStrength) {
                f.manaStrength = row.totals.number();
            } else if (row.line.effect == ResearchEffect::MiningEfficiency) {
                f.miningEfficiency = row.totals.number();
            }
        }
    }
    // These two come from the game's events, not from a pane's fields, so they are filled in even
    // when no screen is loaded.
    f.letters = game.events().ordersOf(Subject::Letter);
    f.parcels = game.events().ordersOf(Subject::Parcel);
    return f;
}

RealmNames readNames(Corvalund& game) {
    RealmNames names;
    if (auto* options = loadedForm<FrmOptionsc>(game, kOptionsc)) {
        names.ruler = options->txtRuler.text();
        names.realm = options->txtRealm.text();
    }
    if (auto* overview = loadedForm<FrmCorvalund>(game, kCorvalund)) {
        names.difficulty = overview->lblDifficulty.text();
    }
    if (auto* main = loadedForm<FrmMain1>(game, kMain1)) {
        names.remaining = main->lblRemaining.text();
    }
    return names;
}

std::vector<RunningJob> runningJobs(Corvalund& game) {
    std::vector<RunningJob> jobs;
    // The timer decides whether a job is running; a panel whose timer is off is left out whatever
    // its count label still shows.
    const auto add = [&jobs](const CountdownPanel& panel) {
        if (panel.timer.enabled()) {
            jobs.push_back({panel.job(), panel.count.number()});
        }
    };
    if (auto* funding = loadedForm<FrmFundingc>(game, kFundingc)) {
        add(funding->training);
    }
    if (auto* buildings = loadedForm<FrmBuildingsc>(game, kBuildingsc)) {
        add(buildings->construction);
    }
    if (auto* units = loadedForm<FrmUnitsc>(game, kUnitsc)) {
        // Training and summoning have a panel each, so both can be listed at once.
        add(units->training);
        add(units->summoning);
    }
    if (auto* spy = loadedForm<FrmSpy>(game, kSpy)) {
        add(spy->spying);
    }
    return jobs;
}

}  // namespace corvalund
