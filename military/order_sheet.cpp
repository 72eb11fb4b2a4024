/*
 * Takes an order from typed numbers to delivered units: recompute prices the boxes, order charges
 * them and starts the countdown, and deliver runs when it completes. The boxes themselves are the
 * record of the running order, so they must keep their numbers from the click until deliver has
 * read and emptied them.
 */
#include "military/order_sheet.h"

#include <string>

#include "foundation/numtext.h"
#include "foundation/recount.h"
#include "game/corvalund.h"
#include "shell/frm_corvalund.h"
#include "shell/frm_main1.h"

namespace corvalund {

namespace {
constexpr std::string_view kPriced = "The total cost is ";
constexpr std::string_view kWorkersShort = "You have insufficent workers to hire.";
}  // namespace

// Everything but the panel's callback is kept by reference, the parameters and rows included, so
// all of it must outlive the sheet. The callback holds this, so the sheet must not move.
OrderSheet::OrderSheet(Corvalund& game, const OrderSheetParams& params, std::vector<UnitRow>& rows,
                       Frame& sheet, TextBox& costBox, CommandButton& button, CountdownPanel& panel)
    : game_(game),
      params_(params),
      rows_(rows),
      sheet_(sheet),
      costBox_(costBox),
      button_(button),
      panel_(panel) {
    panel_.onComplete = [this] { deliver(); };
}

// Three Scouts at 1100 and one Dragon Knight at 8000 make 11300.
double OrderSheet::total() const {
    double sum = 0;
    for (const UnitRow& row : rows_) {
        sum += row.box.number() * row.unit.cost;
    }
    return sum;
}

double OrderSheet::count() const {
    double sum = 0;
    for (const UnitRow& row : rows_) {
        sum += row.box.number();
    }
    return sum;
}

void OrderSheet::recompute() {
    const double cost = total();
    if (params_.currency(game_).number() >= cost) {
        costBox_.setText(std::string(kPriced) + NumText(cost) + std::string(params_.pricedEnd));
        button_.setEnabled(true);
    } else {
        costBox_.setText(std::string(params_.shortText));
        button_.setEnabled(false);
    }
    // The later checks override the earlier: when both currency and workers are short, the
    // workers' text is the one left showing.
    const double units = count();
    if (game_.frmMain1().lblJobless.number() < units) {
        costBox_.setText(std::string(kWorkersShort));
        button_.setEnabled(false);
    }
    // An empty order costs 0, which any balance from 0 up covers, so it has to be disabled here;
    // its priced text stays.
    if (units < 1) {
        button_.setEnabled(false);
    }
}

void OrderSheet::order() {
    if (!button_.enabled()) {
        return;
    }
    // The button shows the state of the last key release; gold, mana or jobless may have
    // fallen since. Only an order they no longer cover is refused, as recompute refuses it; one
    // that still stands goes ahead with the texts as they are.
    Label& currency = params_.currency(game_);
    // The negated >= is the exact opposite of recompute's test, so a value that compares false
    // both ways is refused in both places.
    if (!(currency.number() >= total()) || game_.frmMain1().lblJobless.number() < count()) {
        recompute();
        return;
    }
    panel_.start(sheet_, &button_);
    const double cost = total();
    currency.setNumber(currency.number() - cost);
    // Compared with its leading space: a change to that text in the parameters would report
    // summoning as training paid in gold.
    const bool summoned = params_.currencyName == " mana";
    RealmEvent ordered =
        realmEvent(EventKind::Order, summoned ? Subject::Summoning : Subject::Training);
    // Rows without units stay out of the news. The cost goes in as a negative amount: two Wolves
    // give mana -10000.
    for (const UnitRow& row : rows_) {
        if (row.box.number() > 0) {
            ordered.items.push_back({std::string(row.unit.name), row.box.number()});
        }
    }
    (summoned ? ordered.mana : ordered.gold) = -cost;
    // Must come before raise, which is handed the event by move.
    panel_.describe(ordered);
    game_.events().raise(std::move(ordered));
}

void OrderSheet::deliver() {
    Label& military = game_.frmCorvalund().lblMilitarysize;
    // count() reads the boxes, so this has to precede the loop that empties them.
    military.setNumber(military.number() + count());
    employmentRecount(game_);
    for (const UnitRow& row : rows_) {
        row.owned.setNumber(row.owned.number() + row.box.number());
        row.box.setText("");
    }
    costBox_.setText(std::string(kPriced) + NumText(total()) + std::string(params_.pricedEnd));
    panel_.panel.setVisible(false);
    sheet_.setVisible(true);
}

}  // namespace corvalund
