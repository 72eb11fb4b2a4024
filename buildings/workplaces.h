// The twelve workplaces, in the order every computation visits them and the pane shows them:
// what one costs, how many it employs, and the names of its owned field and order box.
#pragma once

#include <array>

namespace corvalund {

struct Workplace {
    const char* place;
    int cost;
    int employs;
    const char* description;
    const char* owned;  // label: how many the realm owns
    const char* order;  // order box: how many to build
};

inline constexpr std::array<Workplace, 12> kWorkplaces{{
    {"School", 15000, 20, "A place for the children to get an education.", "lblSchool",
     "txtSchool"},
    {"Farm", 10000, 10, "A place where food is grown, and animals raised.", "lblFarm", "txtFarm"},
    {"Fishery", 20000, 20, "A place where fish is prepared for the market.", "lblFishery",
     "txtFishery"},
    {"Granary", 5000, 5, "A place where food is prepared for the market.", "lblGranary",
     "txtGranary"},
    {"Health", 60000, 40, "A place where people can get medical attention.", "lblHealth",
     "txtHealth"},
    {"Firehouse", 10000, 5, "Where a crew is availible to fight fires.", "lblFirehouse",
     "txtFirehouse"},
    {"Factory", 20000, 30, "Where people make items for the shops.", "lblFactory", "txtFactory"},
    {"Food Market", 15000, 50, "Where various foods are sold to the people.", "lblMarket",
     "txtMarket"},
    {"Theatre", 80000, 100, "A place for entertainment, plays, operas, skits.", "lblTheatre",
     "txtTheatre"},
    {"Shop", 10000, 10, "Where various items are sold to the people.", "lblShop", "txtShop"},
    {"Tavern", 20000, 20, "Where people go for a drink and a good drink.", "lblTavern",
     "txtTavern"},
    {"Inn", 30000, 10, "Where people go for a nice rest.", "lblInn", "txtInn"},
}};

}  // namespace corvalund
