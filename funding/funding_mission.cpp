/*
 * Builds one mission column from top to bottom: two rows of title and value, a button, then a
 * locked result box. The screen creates the elements under the names given, and the mission keeps
 * only references to them. No action is attached here.
 */
#include "funding/funding_mission.h"

#include <utility>

#include "foundation/screen.h"

namespace corvalund {

namespace {
// Serves as both the titles' width and the values' offset, so each value starts where its title
// ends.
constexpr int kValueLeft = 1260;
constexpr int kValueWidth = 780;
// The button and result box span a whole row: 1260 + 780 = 2040.
constexpr int kColumnWidth = 2040;
}  // namespace

// The result box is labelled by button, so button must be declared before result in the class,
// whose order decides which is built first.
FundingMission::FundingMission(Screen& screen, const Names& names, Frame& frame, int left,
                               std::string countTitleText, std::string countText,
                               std::string action)
    : rateTitle(screen.addHeading(names.rateTitle, &frame, {left, 300, kValueLeft, 255},
                                  "Success rate:")),
      rate(screen.addValue(names.rate, &frame, {left + kValueLeft, 300, kValueWidth, 255}, "25%")),
      countTitle(screen.addHeading(names.countTitle, &frame, {left, 600, kValueLeft, 255},
                                   std::move(countTitleText))),
      count(screen.addValue(names.count, &frame, {left + kValueLeft, 600, kValueWidth, 255},
                            std::move(countText))),
      button(screen.add<CommandButton>(names.button, &frame, {left, 960, kColumnWidth, 345})
                 .caption(std::move(action))
                 .bold()
                 .back(kOrange)
                 .fore(kBlack)),
      result(screen.add<TextBox>(names.result, &frame, {left, 1440, kColumnWidth, 285})
                 .locked()
                 .labelledBy(button)
                 .named("result")) {}

}  // namespace corvalund
