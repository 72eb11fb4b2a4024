/*
 * Turns the realm's weightier events into desktop notifications over D-Bus. The constructor draws
 * the icon once, registers the image type, starts listening and asks the service what it can show;
 * the answer comes later through the event loop and settles bodyMarkup_. From then on happened()
 * filters each event by kind, connection and away_(), and sends one Notify call built from the
 * stored icon and flag.
 */
#include "ui/desktop_notifier.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QVariantMap>

#include <utility>

#include "foundation/outside_text.h"

namespace corvalund::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The icon of the installed game, by its name in the icon theme.
const QString kIconName = QStringLiteral("corvalund");
const QString kDesktopEntry = QStringLiteral("org.corvalund.Corvalund");
constexpr int kIconSize = 64;

// The "image-data" hint: raw RGBA pixels, (iiibiiay) on the bus.
struct NotificationImage {
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray pixels;
};

QDBusArgument& operator<<(QDBusArgument& out, const NotificationImage& image) {
    out.beginStructure();
    // The order of the fields is the wire format and must match operator>> below.
    out << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
        << image.channels << image.pixels;
    out.endStructure();
    return out;
}

// qDBusRegisterMetaType() needs both directions, though images are only sent here.
const QDBusArgument& operator>>(const QDBusArgument& in, NotificationImage& image) {
    in.beginStructure();
    in >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
        image.channels >> image.pixels;
    in.endStructure();
    return in;
}

QByteArray iconPixels() {
    QSvgRenderer svg(QStringLiteral(":/assets/icon.svg"));
    if (!svg.isValid()) {
        return {};
    }
    QImage image(kIconSize, kIconSize, QImage::Format_RGBA8888);
    // A new QImage holds undefined pixels; without this they would show through wherever the
    // drawing is empty.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    // The byte array copies the pixels, so they outlive the local image: 64 * 64 * 4 = 16384
    // bytes.
    return {reinterpret_cast<const char*>(image.constBits()),
            static_cast<qsizetype>(image.sizeInBytes())};
}

bool worthTelling(EventKind kind) {
    // A kind not named here raises no notification.
    return kind == EventKind::Done || kind == EventKind::Report || kind == EventKind::Over;
}

}  // namespace

}  // namespace corvalund::ui

// The macro specializes a Qt template and must stand at global scope, hence the namespace closed
// above and reopened below.
Q_DECLARE_METATYPE(corvalund::ui::NotificationImage)

namespace corvalund::ui {

bool awayFromTheGame() {
    return QApplication::activeWindow() == nullptr;
}

DesktopNotifier::DesktopNotifier(RealmEvents& events, QDBusConnection bus,
                                 std::function<bool()> away)
    : bus_(std::move(bus)), away_(std::move(away)), icon_(iconPixels()) {
    // Must come before the first notification, or QtDBus could not marshal the image.
    qDBusRegisterMetaType<NotificationImage>();
    events.listen(*this);
    askCapabilities();
}

void DesktopNotifier::askCapabilities() {
    if (!bus_.isConnected()) {
        return;
    }
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                            QStringLiteral("GetCapabilities"));
    // Owned by the notifier, so an answer that comes after its end calls nothing.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* answered) {
                const QDBusPendingReply<QStringList> reply = *answered;
                if (reply.isValid()) {
                    // Without a valid answer the flag stays true and bodies go on being escaped.
                    bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
                }
                answered->deleteLater();
            });
}

void DesktopNotifier::happened(const RealmEvent& event) {
    if (!worthTelling(event.kind) || !bus_.isConnected() || !away_()) {
        return;
    }
    const QString text = QString::fromStdString(displayed(event.text));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), kDesktopEntry);
    if (!icon_.isEmpty()) {
        // Rows follow each other without padding, so the stride is 64 * 4 = 256 bytes.
        hints.insert(QStringLiteral("image-data"),
                     QVariant::fromValue(NotificationImage{kIconSize, kIconSize, kIconSize * 4,
                                                           true, 8, 4, icon_}));
    }
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // 0 replaces no earlier notification, and -1 leaves the time on show to the service.
    notify << QStringLiteral("Corvalund") << 0U << kIconName << QStringLiteral("Corvalund")
           << (bodyMarkup_ ? text.toHtmlEscaped() : text) << QStringList() << hints << -1;
    // Sent without waiting for an answer: no service, or a slow one, costs the game nothing.
    bus_.send(notify);
}

}  // namespace corvalund::ui
