// Words a screen reader says without the focus moving: a notification of the History window,
// one pixel without paint under a status bar of its own, so that only its words are read.
#pragma once

#include <QString>
#include <QWidget>

namespace corvalund::ui::history {

class SpokenNotice final : public QWidget {
public:
    explicit SpokenNotice(QWidget& window);
    // Says the words, and keeps them as its name.
    void say(const QString& words);
    [[nodiscard]] const QString& words() const { return words_; }

private:
    QString words_;
};

}  // namespace corvalund::ui::history
