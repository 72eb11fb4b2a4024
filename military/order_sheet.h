// An order sheet of the military pane: a set of catalogue rows priced as the player types,
// paid at the click and delivered whole when its countdown runs out. Training (gold) and
// summoning (mana) are two instances that differ only in their parameters.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/countdown.h"
#include "foundation/element.h"
#include "military/unit_catalogue.h"

namespace corvalund {

class Corvalund;

// The elements of one catalogue row on the military pane.
struct UnitRow {
    const Unit& unit;
    Label& name;
    Label& cost;
    Label& owned;
    TextBox& box;
};

// What sets one order sheet apart from the other.
struct OrderSheetParams {
    Label& (*currency)(Corvalund&);  // the field the order is paid from
    std::string_view pricedEnd;      // ends "The total cost is " + total
    std::string_view shortText;      // the currency does not cover the total
    std::string_view orderName;      // the order as the realm's news names it: "Training"
    std::string_view currencyName;   // " gold", " mana"
};

class OrderSheet {
public:
    OrderSheet(Corvalund& game, const OrderSheetParams& params, std::vector<UnitRow>& rows,
               Frame& sheet, TextBox& costBox, CommandButton& button, CountdownPanel& panel);

    // Prices the boxes into the cost box and enables the button only for an order the
    // currency and the jobless cover.
    void recompute();
    // The button's click: charges the order and starts the countdown.
    void order();
    // The countdown's completion: the ordered units join the realm.
    void deliver();

private:
    [[nodiscard]] double total() const;
    [[nodiscard]] double count() const;

    Corvalund& game_;
    const OrderSheetParams& params_;
    std::vector<UnitRow>& rows_;
    Frame& sheet_;
    TextBox& costBox_;
    CommandButton& button_;
    CountdownPanel& panel_;
};

}  // namespace corvalund
