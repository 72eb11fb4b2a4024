/*
 * Sells research points for gold and writes the effects of the lines' progress to labels on other
 * panes. A key release cuts that line's order to the cap and prices all the orders anew. A press
 * of Research repeats both checks, takes the gold, moves the orders into the progress bars and
 * applies the steps. The boxes and bars themselves hold the state, so whatever is needed from the
 * boxes must be read before the press empties them.
 */
#include "research/frm_research.h"

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "funding/frm_fundingc.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {

FrmResearch::FrmResearch(Corvalund& game) : Pane(game, "frmResearch", "Research", 9360, 4530) {
    // The handlers keep a reference to their Row, so rows must not grow, shrink or be replaced
    // while the pane lives.
    for (Row& row : rows) {
        row.box.onKeyUp = [this, &row](int, int) { line_KeyUp(row); };
    }
    cmdResearch.onClick = [this] { cmdResearch_Click(); };
    setDefaultButton(cmdResearch);
}

std::vector<FrmResearch::Row> FrmResearch::makeRows() {
    std::vector<Row> made;
    made.reserve(kResearchLines.size());
    int top = 600;
    for (const ResearchLine& line : kResearchLines) {
        // The member rows is initialised by this call, so only members declared above it may be
        // used here; txtTotal and cmdResearch do not exist yet.
        Frame* f = &frmMilitarystatus;
        Label& caption =
            addValue(std::string(line.box) + "Caption", f, {240, top, 2100, 255}, line.caption);
        made.push_back(Row{
            line,
            caption,
            add<ProgressBar>(line.bar, f, {2460, top, 2040, 240})
                .range(0.0F, static_cast<float>(kResearchCap))
                .labelledBy(caption)
                .named("progress"),
            addValue(line.percent, f, {4560, top, 840, 255}, "0%"),
            addValue(line.totals, f, {5460, top, 1740, 255}, "0"),
            add<TextBox>(line.box, f, {7320, top - 30, 1200, 285})
                .orderBox(6)
                .tip(std::string("Points of ") + line.caption + " to buy, one gold each.")
                .labelledBy(caption)
                .named("points to order"),
        });
        // The nine rows start at 600 to 3120 and the last ends at 3375, inside the frame's height
        // of 3600; a tenth would end at 3690.
        top += 315;
    }
    return made;
}

void FrmResearch::line_KeyUp(Row& row) {
    clamp(row);
    Rup();
}

// With progress at 480000 an order of 30000 becomes 20000; one that lands exactly on the cap
// stays.
void FrmResearch::clamp(Row& row) {
    const double progress = row.bar.value();
    if (row.box.number() + progress > kResearchCap) {
        row.box.setNumber(kResearchCap - progress);
    }
}

void FrmResearch::Rup() {
    double sum = 0;
    for (const Row& row : rows) {
        sum += row.box.number();
    }
    if (strictNumber(corvalund::game(*this).frmMain1().lblGold.text()) >= sum) {
        txtTotal.setText("The total cost is " + NumText(sum) + " gold.");
        cmdResearch.setEnabled(true);
    } else {
        txtTotal.setText("Sorry, you have insufficent gold.");
        cmdResearch.setEnabled(false);
    }
}

void FrmResearch::cmdResearch_Click() {
    // The boxes may hold pasted digits, and the gold may have been spent since the last key
    // release: check the orders against the cap and the gold as they are now.
    for (Row& row : rows) {
        clamp(row);
    }
    Rup();
    if (!cmdResearch.enabled()) {
        return;
    }
    Corvalund& g = corvalund::game(*this);
    double sum = 0;
    for (const Row& row : rows) {
        sum += row.box.number();
    }
    Label& gold = g.frmMain1().lblGold;
    gold.setNumber(gold.number() - sum);
    // The event is filled before the loop below empties the boxes. Each item holds the line's new
    // progress, not the points bought: 40000 with an order of 15000 is recorded as 55000.
    RealmEvent bought = realmEvent(EventKind::Order, Subject::Research);
    for (const Row& row : rows) {
        if (row.box.number() > 0) {
            bought.items.push_back(
                {std::string(row.line.caption), row.bar.value() + row.box.number()});
        }
    }
    bought.gold = -sum;

    for (const int place : kPressOrder) {
        Row& row = rows[static_cast<std::size_t>(place)];
        row.bar.setValue(row.bar.value() + row.box.number());
        const double progress = row.bar.value();
        row.totals.setNumber(progress, "/500000");
        row.percent.setNumber(progress / kResearchCap * 100, "%");
        row.box.setText("");
        applySteps(row);
    }

    double left = 0;
    for (const Row& row : rows) {
        left += row.box.number();
    }
    txtTotal.setText("The total cost is " + NumText(left) + " gold.");
    employmentRecount(g);
    // A press with every box empty buys nothing and is no order.
    if (bought.items.empty()) {
        bought.kind = EventKind::Empty;
    }
    g.events().raise(std::move(bought));
}

// Called for every line on each press, ordered or not. It writes fixed values and adds nothing to
// the old ones, so a repeat gives the same labels. Mana progress of 120000 reaches the steps at
// 50000 and 100000 and ends with income 2000 and 3 gatherers.
void FrmResearch::applySteps(const Row& row) {
    Corvalund& g = corvalund::game(*this);
    const double progress = row.bar.value();
    switch (row.line.effect) {
        case ResearchEffect::ManaStrength:
            for (const ManaStep& step : kManaSteps) {
                if (progress >= step.threshold) {
                    g.frmFundingc().lblManaincome.setText(step.income);
                    g.frmCorvalund().lblGatherers.setNumber(step.gatherers);
                }
            }
            break;
        case ResearchEffect::MiningEfficiency:
            for (const MiningStep& step : kMiningSteps) {
                if (progress >= step.threshold) {
                    g.frmFundingc().lblMiningincome.setText(step.income);
                    // Only the step at 250000 names miners. The 0 of a later step must not
                    // overwrite them: at 300000 the income is 4000 and the miners stay 2.
                    if (step.miners != 0) {
                        g.frmCorvalund().lblMiners.setNumber(step.miners);
                    }
                }
            }
            break;
        case ResearchEffect::ScoutRate:
            if (progress >= kResearchCap) {
                g.frmFundingc().lblPerce.setText("75%");
            }
            break;
        case ResearchEffect::DragonRate:
            if (progress >= kResearchCap) {
                g.frmFundingc().lblPerc.setText("75%");
            }
            break;
        case ResearchEffect::None:
            break;
    }
}

}  // namespace corvalund
