// A screen reader's text interface over a value it may only read: the value as text, one run of
// attributes over the whole of it (or Orca reads none of it), no selection, nothing to move or
// scroll to. The accessible list's value and an Overview figure are read so.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

namespace corvalund::ui {

class ReadOnlyText : public QAccessibleTextInterface {
public:
    QString text(int start, int end) const override {
        return readOnlyText().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(readOnlyText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    void selection(int /*index*/, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*index*/) override {}
    void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}

protected:
    [[nodiscard]] virtual QString readOnlyText() const = 0;
};

}  // namespace corvalund::ui
