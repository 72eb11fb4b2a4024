// The nine research lines, top to bottom as the research pane shows them, and the steps by
// which two of them raise the income. Every line counts from 0 to the cap, one gold a point.
#pragma once

#include <array>

namespace corvalund {

constexpr double kResearchCap = 500000;

enum class ResearchEffect { None, ManaStrength, MiningEfficiency, ScoutRate, DragonRate };

struct ResearchLine {
    const char* caption;
    const char* box;      // the order box
    const char* bar;      // the progress, 0 to the cap
    const char* percent;  // the progress in percent, fractions shown
    const char* totals;   // the progress over the cap
    ResearchEffect effect;
};

inline constexpr std::array<ResearchLine, 9> kResearchLines = {{
    {"Melee Research", "txtMelee", "pgbMelee", "lblMer", "lblMelee", ResearchEffect::None},
    {"Magic Research", "txtMagic", "pgbMagic", "lblMar", "lblMagic", ResearchEffect::None},
    {"Distance Techniques", "txtArch", "pgbArch", "lblDT", "lblArch", ResearchEffect::None},
    {"Mana Strength", "txtMana", "pgbMana", "lblMS", "lblMana", ResearchEffect::ManaStrength},
    {"Mining Efficiency", "txtMine", "pgbMine", "lblMW", "lblMine",
     ResearchEffect::MiningEfficiency},
    {"Transportation", "txtTran", "pgbTran", "lblTR", "lblTran", ResearchEffect::None},
    {"Theivery Skill", "txtThie", "pgbThie", "lblTS", "lblThie", ResearchEffect::None},
    {"Search / Spy", "txtSear", "pgbSear", "lblSS", "lblSear", ResearchEffect::ScoutRate},
    {"Combat Strategy", "txtComb", "pgbComb", "lblCR", "lblComb", ResearchEffect::DragonRate},
}};

// The press applies the lines in this order of their places above: Distance Techniques first.
inline constexpr std::array<int, 9> kPressOrder = {2, 0, 1, 3, 4, 5, 6, 7, 8};

// A step is reached when the progress is at least its threshold; every step reached writes its
// values, so the highest one decides.
struct ManaStep {
    double threshold;
    const char* income;  // frmFundingc.lblManaincome
    int gatherers;       // frmCorvalund.lblGatherers
};

inline constexpr std::array<ManaStep, 10> kManaSteps = {{
    {50000, "1500", 2},
    {100000, "2000", 3},
    {150000, "3000", 4},
    {200000, "4000", 5},
    {250000, "5000", 6},
    {300000, "6000", 7},
    {350000, "7000", 8},
    {400000, "8000", 9},
    {450000, "9000", 10},
    {500000, "10000", 11},
}};

struct MiningStep {
    double threshold;
    const char* income;  // frmFundingc.lblMiningincome
    int miners;          // frmCorvalund.lblMiners, or 0 to leave them
};

inline constexpr std::array<MiningStep, 10> kMiningSteps = {{
    {50000, "1500", 0},
    {100000, "2000", 0},
    {150000, "2500", 0},
    {200000, "3000", 0},
    {250000, "3500", 2},
    {300000, "4000", 0},
    {350000, "4500", 0},
    {400000, "5000", 0},
    {450000, "5500", 0},
    {500000, "6000", 0},
}};

}  // namespace corvalund
