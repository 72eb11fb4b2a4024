// The game's look on Qt: twips to pixels, the style's colours and fonts, the pointers.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>

#include "foundation/element.h"

class QApplication;

namespace corvalund::ui {

// 15 twips to a pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
inline int px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
inline QRect pxRect(const Rect& r) {
    return {px(r.left), px(r.top), px(r.width), px(r.height)};
}

inline QColor qcolor(Color c) {
    return QColor(static_cast<int>((c >> 16U) & 0xFFU), static_cast<int>((c >> 8U) & 0xFFU),
                  static_cast<int>(c & 0xFFU));
}
// "#rrggbb", for style sheets.
inline QString cssColor(Color c) {
    return qcolor(c).name(QColor::HexRgb);
}

inline QString qstr(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string stdstr(const QString& s) {
    return s.toStdString();
}

// The outline of frames and boxes, a mid grey on the dark ground.
constexpr Color kOutline = 0x7F7F7F;

inline QFont styleFont(const Style& style) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(style.fontSize);
    font.setBold(style.bold);
    return font;
}

inline Qt::Alignment qalign(Align a) {
    switch (a) {
        case Align::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Align::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

inline Qt::CursorShape qcursor(Pointer p) {
    switch (p) {
        case Pointer::Cross:
            return Qt::CrossCursor;
        case Pointer::UpArrow:
            return Qt::UpArrowCursor;
        case Pointer::ArrowHourglass:
            return Qt::BusyCursor;
        case Pointer::Default:
            break;
    }
    return Qt::ArrowCursor;
}

// The whole program's look: Arial 8.25 pt and a dark palette, so that what the elements do not
// colour themselves (scroll bars, message boxes, menus) matches the screens.
void applyLook(QApplication& app);

}  // namespace corvalund::ui
