// What a screen reader says of the realm: each piece of its news as a short sentence with the
// figures it changed, the top bar read out, and the jobs counting down. Plain text, read from
// the screens as they stand; reading never loads a screen.
#pragma once

#include <string>

namespace corvalund {
class Corvalund;
struct RealmEvent;
}  // namespace corvalund

namespace corvalund::ui {

// "Homes: 2 bought for 2000 gold. Gold 3000. Homes 4, Cost / Home 1200.", "Surveyors: 3
// ordered for 6000 gold. Gold 4000. Surveyor training, 120 seconds remaining.", "Surveyor
// training done."; empty for news the player hears another way (a refusal is a message box).
[[nodiscard]] std::string spokenNews(const RealmEvent& event, Corvalund& game);

// The top bar: "Gold 5000, Mana 5000, Rating 0, Jobless 0. 23 hours 59 minutes 58 seconds
// remaining."
[[nodiscard]] std::string spokenTopBar(Corvalund& game);

// The jobs counting down, each with its seconds left ("Surveyor training, 37 seconds
// remaining."), or "No job running."
[[nodiscard]] std::string spokenCountdowns(Corvalund& game);

}  // namespace corvalund::ui
