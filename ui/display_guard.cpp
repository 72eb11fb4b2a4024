#include "ui/display_guard.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/outside_text.h"

namespace corvalund::ui {

namespace {

struct Held {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::mutex held_mutex;
std::vector<Held> held;
QtMessageHandler passOn = nullptr;

void release() {
    const QtMessageHandler to = passOn;
    qInstallMessageHandler(to);
    std::vector<Held> messages;
    {
        const std::lock_guard<std::mutex> lock(held_mutex);
        messages.swap(held);
    }
    for (const Held& m : messages) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        to(m.type, context, m.text);
    }
}

// Which display was asked for, as the player set it.
std::string displayNamed() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            names += (names.empty() ? "\"" : " or \"") + printed(value.toStdString()) + "\"";
        }
    }
    return names.empty() ? "(neither DISPLAY nor WAYLAND_DISPLAY is set)" : names;
}

// True when the failure Qt reports is a display that could not be reached, by the messages its
// platforms left before it: X's "could not connect to display", Wayland's failed connection.
bool noDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return true;
    }
    const std::lock_guard<std::mutex> lock(held_mutex);
    for (const Held& m : held) {
        if ((m.category == "qt.qpa.xcb" && m.text.contains(QLatin1String("could not connect"))) ||
            (m.category.starts_with("qt.qpa.wayland") &&
             m.text.contains(QLatin1String("wl_display")))) {
            return true;
        }
    }
    return false;
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && noDisplay()) {
        std::cerr << "corvalund: cannot open the display " << displayNamed()
                  << "; the game needs a graphical desktop (corvalund-script plays without one)"
                  << std::endl;
        // Nothing has started that an orderly end would owe anything.
        std::_Exit(1);
    }
    {
        const std::lock_guard<std::mutex> lock(held_mutex);
        held.push_back({type, context.file != nullptr ? context.file : "", context.line,
                        context.function != nullptr ? context.function : "",
                        context.category != nullptr ? context.category : "", text});
    }
    if (type == QtFatalMsg) {
        release();  // Qt aborts when this returns, as it would have without us
    }
}

}  // namespace

DisplayGuard::DisplayGuard() {
    passOn = qInstallMessageHandler(hold);
}

DisplayGuard::~DisplayGuard() {
    opened();
}

void DisplayGuard::opened() {
    if (passOn != nullptr) {
        release();
        passOn = nullptr;
    }
}

}  // namespace corvalund::ui
