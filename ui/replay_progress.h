// A replay that takes longer than a moment shows how far it is, in a dialog of its own whose
// Cancel gives it up: the resume of a journal, the history of one.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace corvalund::ui {

class ReplayProgress {
public:
    // label says what is replayed; stop, when given, is asked too (a signal came).
    explicit ReplayProgress(QString label, std::function<bool()> stop = {},
                            QWidget* parent = nullptr);
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;
    ~ReplayProgress();

    // Told after every line, with the bytes played of all; false when the replay is to be
    // given up. The dialog shows after half a second and is redrawn a few times a second.
    bool at(std::size_t played, std::size_t of);

private:
    QString label_;
    std::function<bool()> stop_;
    QWidget* parent_;
    QElapsedTimer since_;
    qint64 shownAt_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace corvalund::ui
