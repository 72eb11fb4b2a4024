/*
 * Gives the whole application the Fusion style, a default font and a dark palette, which widgets
 * use where they set nothing of their own.
 */
#include "ui/look.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace corvalund::ui {

void applyLook(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);

    QPalette pal;
    const QColor grey = qcolor(kGrey);
    const QColor dim(0x8A, 0x8A, 0x8A);
    pal.setColor(QPalette::Window, grey);
    pal.setColor(QPalette::WindowText, Qt::white);
    // darker(130) divides the grey's brightness by 1.3 and lighter(130), used for buttons below,
    // multiplies it by 1.3, so both shades follow kGrey.
    pal.setColor(QPalette::Base, grey.darker(130));
    pal.setColor(QPalette::AlternateBase, grey);
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::Button, grey.lighter(130));
    pal.setColor(QPalette::ButtonText, Qt::white);
    pal.setColor(QPalette::Highlight, qcolor(kOrange));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    // Setting a role without a group writes it for all groups, so the disabled shades must come
    // after the white ones.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, dim);
    pal.setColor(QPalette::Disabled, QPalette::Text, dim);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, dim);
    app.setPalette(pal);
}

}  // namespace corvalund::ui
