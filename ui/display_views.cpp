// What only shows: progress bars, the status bar, pictures and lines.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QResource>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/element.h"
#include "ui/element_views.h"
#include "ui/look.h"
#include "ui/mirror.h"

namespace corvalund::ui {

namespace {

class ProgressView final : public QProgressBar, public ElementWidget {
public:
    ProgressView(ProgressBar& bar, Mirror& mirror, QWidget* parent)
        : QProgressBar(parent), ElementWidget(bar, mirror, *this) {
        setTextVisible(false);
        // The model's value is a float: scaled so that fractions still move the bar.
        scale_ = bar.max() - bar.min() <= 100000.0F ? 100.0 : 1.0;
        // The factor is 100 up to a span of 100000, which makes ten million steps, and 1 beyond
        // that, which keeps wide ranges well inside an int. It is chosen once, here; a range set
        // later keeps it.
        setRange(scaled(bar.min()), scaled(bar.max()));
        // Called from this constructor and not from ElementWidget's, because refresh() and
        // restyle() reach this class's versions only once its own constructor body runs. The other
        // views here do the same.
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Value) {
            const auto& bar = static_cast<const ProgressBar&>(*element_);
            // Min and Max are design values, but a Load handler may still set them.
            if (minimum() != scaled(bar.min()) || maximum() != scaled(bar.max())) {
                setRange(scaled(bar.min()), scaled(bar.max()));
            }
            const int want = scaled(bar.value());
            if (value() != want && want == minimum() && isVisible()) {
                // A job's end empties its bar and then hides it, in one event: emptied while
                // shown, it was read out as "0 percent." just before the job's end was said.
                // It is emptied once the event is over, out of sight.
                QTimer::singleShot(0, this, [this] { showValue(); });
                return;
            }
            showValue();
        }
    }
    void restyle() override {
        setStyleSheet(QStringLiteral("QProgressBar { background-color: #262626; border: 1px solid "
                                     "%1; } QProgressBar::chunk { background-color: %2; }")
                          .arg(cssColor(kOutline), cssColor(kOrange)));
    }

private:
    int scaled(float v) const { return static_cast<int>(std::lround(v * scale_)); }
    void showValue() {
        if (element_ != nullptr) {
            const int want = scaled(static_cast<const ProgressBar&>(*element_).value());
            if (value() != want) {
                setValue(want);
            }
        }
    }
    double scale_ = 1.0;
};

// ---- the status bar -------------------------------------------------------------------

QString today() {
    // Read afresh at each call, so the text is right whenever the midnight timer asks for it.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// One label is made for each panel at construction, and refresh() pairs panels with labels by
// position. A date panel's text comes from the clock and not from the model, so the bar also wakes
// itself through midnight_.
class StatusBarView final : public QFrame, public ElementWidget {
public:
    StatusBarView(StatusBar& bar, Mirror& mirror, QWidget* parent)
        : QFrame(parent), ElementWidget(bar, mirror, *this) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(1, 1, 1, 1);
        row->setSpacing(2);
        for (const auto& panel : bar.panelList()) {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setContentsMargins(3, 0, 3, 0);
            // A panel with a width keeps it; the others get a stretch of 1 and share what is left
            // of the row equally.
            if (panel.width > 0) {
                label->setFixedWidth(px(panel.width));
                row->addWidget(label);
            } else {
                row->addWidget(label, 1);
            }
            labels_.push_back(label);
        }
        // One shot at a time: refresh() starts the timer again with a newly measured wait, as the
        // time to the next midnight differs from call to call.
        midnight_.setSingleShot(true);
        connect(&midnight_, &QTimer::timeout, this, [this] { refresh(Prop::Panel); });
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        // changed() has its own check for a missing element, but the timer comes here directly and
        // may fire after detach(). Returning here also leaves the timer stopped.
        if (prop != Prop::Panel || element_ == nullptr) {
            return;
        }
        const auto& panels = static_cast<const StatusBar&>(*element_).panelList();
        bool dated = false;
        // Bounded by both lists, as the labels date from construction while the panels are read
        // from the model now.
        for (std::size_t i = 0; i < panels.size() && i < labels_.size(); ++i) {
            const bool date = panels[i].kind == StatusBar::PanelKind::Date;
            dated = dated || date;
            const QString want = date ? today() : qstr(panels[i].text);
            if (labels_[i]->text() != want) {
                labels_[i]->setText(want);
            }
        }
        if (dated) {
            // The date panel keeps itself current: wake up just after the next midnight.
            const QDateTime now = QDateTime::currentDateTime();
            const QDateTime next(now.date().addDays(1), QTime(0, 0));
            // At 23:59:00 the wait is 60000 + 500 ms; the half second makes sure that the date has
            // changed. The cap is 24 hours and a half second: on a day of 25 hours the timer may
            // fire before midnight, and refresh() then just sets it for the rest. Starting a
            // running timer replaces its wait, so repeated refreshes don't pile up.
            midnight_.start(static_cast<int>(std::min<qint64>(now.msecsTo(next) + 500, 86400500)));
        }
    }
    void restyle() override {
        setAutoFillBackground(true);
        QPalette pal = palette();
        // The bar's ground is a little lighter than the element's own back colour. It shows only
        // because the frame fills its background, set above.
        pal.setColor(QPalette::Window, qcolor(element_->style().backColor).lighter(115));
        setPalette(pal);
        for (QLabel* label : labels_) {
            setTextColour(*label, element_->foreColor());
        }
    }

private:
    std::vector<QLabel*> labels_;
    QTimer midnight_;
};

// ---- pictures and lines ---------------------------------------------------------------

class PictureView final : public QWidget, public ElementWidget {
public:
    // Image, stretching and back colour are copied once, and refresh() does nothing, so a later
    // change of them in the model doesn't show. In return, painting needs no element and still
    // works after detach().
    PictureView(Picture& picture, Mirror& mirror, QWidget* parent)
        : QWidget(parent), ElementWidget(picture, mirror, *this) {
        resource_ = qstr(picture.image());
        stretch_ = picture.stretched();
        back_ = picture.style().backColor;
        showAll();
    }

protected:
    void refresh(Prop /*prop*/) override {}
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.fillRect(rect(), qcolor(back_));
        const qreal ratio = devicePixelRatioF();
        // Compared in device pixels, so a new size and a move to a screen of another scale both
        // draw anew. After a missing or unreadable picture drawn_ stays null, and the next paint
        // tries again.
        if (drawn_.isNull() || drawnFor_ != size() * ratio) {
            draw(ratio);
        }
        if (!drawn_.isNull()) {
            p.drawPixmap(0, 0, drawn_);
        }
    }

private:
    // The picture is drawn once for the widget's size, not at every paint. A bitmap made from
    // the drawing at build time for exactly this size is taken as it is (the banner's lettering
    // is the slowest thing to draw at start-up).
    void draw(qreal ratio) {
        drawnFor_ = size() * ratio;
        drawn_ = QPixmap();
        // A missing picture leaves the dark ground.
        if (resource_.isEmpty() || !QFile::exists(resource_)) {
            return;
        }
        const QString name = QFileInfo(resource_).completeBaseName();
        // For a resource "banner.svg" in a widget of 400 by 60 this looks for
        // ":/assets/rendered/banner-400x60.argb32".
        const QResource rendered(QStringLiteral(":/assets/rendered/%1-%2x%3.argb32")
                                     .arg(name)
                                     .arg(width())
                                     .arg(height()));
        // Four bytes a pixel: 400 by 60 makes 96000. Starting with a qsizetype keeps the whole
        // product in the wider type.
        const qsizetype pixelBytes = qsizetype{4} * width() * height();
        // The bytes are taken as bare pixels, so they must be uncompressed, of exactly this
        // length, and meant for a scale of 1. Otherwise the drawing itself is rendered below.
        if (ratio == 1.0 && rendered.isValid() &&
            rendered.compressionAlgorithm() == QResource::NoCompression &&
            rendered.size() == pixelBytes) {
            // Copied, as a resource's bytes need not be aligned for a QImage to use in place.
            QImage pixels(width(), height(), QImage::Format_ARGB32_Premultiplied);
            // An image that could not be allocated reports 0 bytes and is passed over. Equal sizes
            // also mean rows without padding, so one copy fills them all.
            if (pixels.sizeInBytes() == pixelBytes) {
                std::memcpy(pixels.bits(), rendered.data(), static_cast<std::size_t>(pixelBytes));
                drawn_ = QPixmap::fromImage(std::move(pixels));
                return;
            }
        }
        QSvgRenderer renderer(resource_);
        if (!renderer.isValid()) {
            return;
        }
        // Without stretching, the drawing keeps its own size at the top left: what is larger than
        // the widget is cut off, and what is smaller leaves the ground showing.
        const QSizeF at = stretch_ ? QSizeF(size()) : QSizeF(renderer.defaultSize());
        drawn_ = QPixmap(drawnFor_);
        // The pixmap has device pixels, 150 by 60 for a widget of 100 by 40 at 1.5; with the ratio
        // set, the painter below works in the widget's own units.
        drawn_.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, and the transparency lets the back colour painted
        // first show through.
        drawn_.fill(Qt::transparent);
        QPainter p(&drawn_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(QPointF(0, 0), at));
    }

    QString resource_;
    QPixmap drawn_;
    QSize drawnFor_;
    bool stretch_ = false;
    Color back_ = kGrey;
};

class LineView final : public QWidget, public ElementWidget {
public:
    LineView(Element& line, Mirror& mirror, QWidget* parent)
        : QWidget(parent), ElementWidget(line, mirror, *this) {
        // Clicks go through to whatever lies beneath the line.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // showAll() sets the geometry from the model, so the widening has to come after it.
        showAll();
        // A line along one axis has no extent across it: give it one pixel to be drawn in.
        setGeometry(geometry().x(), geometry().y(), std::max(1, geometry().width()),
                    std::max(1, geometry().height()));
    }

protected:
    void refresh(Prop /*prop*/) override {}
    void restyle() override { update(); }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        // A paint may still come after detach() has cleared the element; the line then falls back
        // to a fixed colour.
        p.setPen(qcolor(element_ != nullptr ? element_->foreColor() : kOrange));
        p.drawLine(0, 0, width() - 1, height() - 1);
    }
};

}  // namespace

// The object is both a QWidget and an ElementWidget. Its Qt parent deletes it, and the caller gets
// the binding half; the same holds for the makers below.
ElementWidget* makeProgressView(ProgressBar& bar, Mirror& mirror, QWidget* parent) {
    return new ProgressView(bar, mirror, parent);
}

ElementWidget* makeStatusBarView(StatusBar& bar, Mirror& mirror, QWidget* parent) {
    return new StatusBarView(bar, mirror, parent);
}

ElementWidget* makePictureView(Picture& picture, Mirror& mirror, QWidget* parent) {
    return new PictureView(picture, mirror, parent);
}

ElementWidget* makeLineView(Element& line, Mirror& mirror, QWidget* parent) {
    return new LineView(line, mirror, parent);
}

}  // namespace corvalund::ui
