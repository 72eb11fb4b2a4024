// The main window: the top bar with the realm's gold, mana, rating, jobless and time left, the
// navigation column with the game links and the version label, the tips line, the status bar.
// It owns the game clock. The child panes appear in its client area.
#pragma once

#include <string>

#include "foundation/screen.h"
#include "game/corvalund.h"

namespace corvalund {

class FrmMain1 final : public Screen {
public:
    explicit FrmMain1(Corvalund& game);

    // The client area inside the window's frame, and the part of it left free by the four
    // bars, where the child panes sit with Top and Left 0.
    static constexpr int kClientWidth = 11580;
    static constexpr int kClientHeight = 7590;
    static constexpr Rect kPaneArea{1605, 1095, kClientWidth - 1605, kClientHeight - 1095 - 630};

    void Load() override;

    // ---- top bar ------------------------------------------------------------------------
    Picture& Picture1 = add<Picture>("Picture1", nullptr, {0, 0, kClientWidth, 1095});
    Picture& Image1 = add<Picture>("Image1", &Picture1, {0, 0, 2710, 1095})
                          .image(":/assets/banner.svg")
                          .stretch();

    Frame& Frame2 = add<Frame>("Frame2", &Picture1, {2830, 60, 3000, 975}).caption("Time");
    Label& lblRemaining = add<Label>("lblRemaining", &Frame2, {120, 420, 2760, 255})
                              .caption("Time Remaining")
                              .bold()
                              .align(Align::Center);
    TickTimer& Timer1 = addTimer("Timer1", false);
    // The clock's state: the seconds left, and scratch cells for the parts of the time left.
    Label& lblTimeleft =
        add<Label>("lblTimeleft", &Frame2, {120, 720, 600, 195}).caption("604801").hidden();
    Label& lblintense = add<Label>("lblintense", &Frame2, {780, 720, 450, 195}).hidden();
    Label& lblhours = add<Label>("lblhours", &Frame2, {1290, 720, 450, 195}).hidden();
    Label& lblMinute = add<Label>("lblMinute", &Frame2, {1800, 720, 450, 195}).hidden();
    Label& lblSec = add<Label>("lblSec", &Frame2, {2310, 720, 450, 195}).hidden();

    Frame& frmMain = add<Frame>("frmMain", &Picture1, {5950, 60, 5510, 975}).caption("Main");
    Label& lblGoldTitle = addHeading("lblGoldTitle", &frmMain, {120, 300, 720, 255}, "Gold");
    Label& lblGold = addValue("lblGold", &frmMain, {840, 300, 1800, 255}, "5000");
    Label& lblManaTitle = addHeading("lblManaTitle", &frmMain, {120, 630, 720, 255}, "Mana");
    Label& lblMana = addValue("lblMana", &frmMain, {840, 630, 1800, 255}, "5000");
    Label& lblScoreTitle = addHeading("lblScoreTitle", &frmMain, {2760, 300, 780, 255}, "Rating");
    Label& lblScore = addValue("lblScore", &frmMain, {3540, 300, 1850, 255}, "0");
    Label& lblJoblessTitle =
        addHeading("lblJoblessTitle", &frmMain, {2760, 630, 780, 255}, "Jobless");
    Label& lblJobless = addValue("lblJobless", &frmMain, {3540, 630, 1850, 255}, "0");

    // ---- left column --------------------------------------------------------------------
    Picture& Picture2 = add<Picture>("Picture2", nullptr, {0, 1095, 1605, kPaneArea.height});

    Frame& Frame1 = add<Frame>("Frame1", &Picture2, {60, 60, 1485, 3660}).caption("Navigation");
    Label& lblOverview = nav("lblOverview", 0, "Overview", "General Stats.");
    Label& lblPostage = nav("lblPostage", 1, "Postage", "Read and send mail.");
    // A screen reader reads a tip as the entry's description; these two say more than theirs
    // ("Funding" for both).
    Label& lblFunding =
        nav("lblFunding", 2, "Funding", "Funding").described("Taxes, income and surveyors.");
    Label& lblHere =
        nav("lblHere", 3, "Hero", "Funding").described("Your hero's skills and training.");
    Label& lblBuildings = nav("lblBuildings", 4, "Buildings", "Buildings");
    Label& lblResearch = nav("lblResearch", 5, "Research", "Research");
    Label& lblUnits = nav("lblUnits", 6, "Military", "Build an army");
    Label& lblSpy = nav("lblSpy", 7, "Spy", "Spy");
    Label& lblMap = nav("lblMap", 8, "Map", "View the world of Corvalund");
    Label& lblOptions = nav("lblOptions", 9, "Options", "Change your current options.");
    Label& lblQuit = nav("lblQuit", 10, "Quit", "Quit Corvalund");

    Frame& Frame3 = add<Frame>("Frame3", &Picture2, {60, 3810, 1485, 1155}).caption("Game Links");
    Label& lblSite = link("lblSite", 0, "Official Site", "Corvalund Home Page");
    Label& lblBug = link("lblBug", 1, "Report Bug", "Report bugs here. :-)");
    Label& lblForum = link("lblForum", 2, "Forum", "Join the Corvalund community");

    Label& lblVersion = add<Label>("lblVersion", &Picture2, {60, 5100, 1485, 255})
                            .caption("v")
                            .bold()
                            .align(Align::Center)
                            .pointer(Pointer::ArrowHourglass);

    // ---- bottom bars --------------------------------------------------------------------
    Picture& Picture3 =
        add<Picture>("Picture3", nullptr, {0, kClientHeight - 630, kClientWidth, 315});
    Label& lblHelp = add<Label>("lblHelp", &Picture3, {120, 30, kClientWidth - 240, 255})
                         .caption("Tips: Coming soon!")
                         .bold();
    StatusBar& StatusBar1 =
        add<StatusBar>("StatusBar1", nullptr, {0, kClientHeight - 315, kClientWidth, 315})
            .panels({{"Current Time", StatusBar::PanelKind::Text, "", 1500},
                     {"Date", StatusBar::PanelKind::Date, "", 1500},
                     {"", StatusBar::PanelKind::Text, "Corvalund Single Player", 3300},
                     {"", StatusBar::PanelKind::Text, "Long live the realm", 0}});

    // Hides the eleven child panes, loading those that are not loaded yet.
    void Hideall();

    void Timer1_Timer();
    // The clock on the wall was set: a status bar that shows a time of day shows the new one.
    void showTimeOfDay();
    void lblVersion_Click();
    void lblQuit_Click();
    // The navigation labels: Hideall, then the label's pane in front.
    void navigate(ScreenId pane);
    // The link labels: the site address followed by the link's path.
    void openLink(const std::string& path);

private:
    // Alt+1 to Alt+9 and Alt+0 open the ten panes in the column's order. Quit has no key: it
    // ends the game without a question, so it is only reached like any other entry.
    static std::string paneKey(int row) {
        return row < 10 ? "Alt+" + std::to_string((row + 1) % 10) : std::string();
    }
    Label& nav(std::string name, int row, std::string caption, std::string tip) {
        return add<Label>(std::move(name), &Frame1, {120, 270 + row * 300, 1245, 285})
            .caption(std::move(caption))
            .tip(std::move(tip))
            .bold()
            .size(9.75F)
            .pointer(Pointer::Cross)
            .shortcut(paneKey(row));
    }
    Label& link(std::string name, int row, std::string caption, std::string tip) {
        return add<Label>(std::move(name), &Frame3, {120, 270 + row * 285, 1245, 255})
            .caption(std::move(caption))
            .tip(std::move(tip))
            .bold()
            .pointer(Pointer::UpArrow);
    }
};

}  // namespace corvalund
