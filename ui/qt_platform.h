// What the game asks of the desktop, on Qt: the message box, the browser, the time of day and a
// fresh random seed.
#pragma once

#include <QUrl>

#include <cstdint>
#include <string>

#include "foundation/platform.h"

namespace corvalund::ui {

class QtPlatform final : public Platform {
public:
    void messageBox(const std::string& text) override;
    void openUrl(const std::string& url) override;
    std::string timeOfDay() override;
    std::uint64_t randomSeed() override;

    // Only a web address with a host is handed to the browser; anything else opens nothing.
    static bool isWebAddress(const QUrl& url);

private:
    std::uint64_t seeds_ = 0;
};

}  // namespace corvalund::ui
