#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <ostream>

#include "foundation/text.h"

namespace corvalund {

namespace {

// A settings file holds two short lines; anything much bigger is not one.
constexpr qint64 kLargestFile = 64 * 1024;
// A value this long is no site address and no password.
constexpr qsizetype kLongestValue = 2048;

QString configFile() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/corvalund/corvalund.conf");
}

// Whether the file is one we can read as text: readable, small, without NUL bytes, UTF-8.
bool readableText(const QString& path, std::ostream& warnings) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        warnings << "corvalund: cannot read the settings file " << shown.toStdString()
                 << "; using the default settings\n";
        return false;
    }
    if (file.size() > kLargestFile) {
        warnings << "corvalund: the settings file " << shown.toStdString()
                 << " is too large to be one; using the default settings\n";
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0') || !isValidUtf8(std::string_view(bytes.constData(), bytes.size()))) {
        warnings << "corvalund: the settings file " << shown.toStdString()
                 << " is not a text file; using the default settings\n";
        return false;
    }
    return true;
}

// The key's value when it is a plain text of sensible length; `present` tells if it is there.
std::optional<QString> textValue(const QSettings& file, const QString& key, bool& present) {
    present = file.contains(key);
    const QVariant value = file.value(key);
    // A value with commas reads as a list, "@Variant(...)" as some other type: neither is text.
    if (!present || value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    QString text = value.toString();
    if (text.toUtf8().size() > kLongestValue) {
        return std::nullopt;
    }
    return text;
}

bool isWebSite(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool isPassword(const QString& text) {
    if (text.size() != 8) {
        return false;
    }
    for (const QChar c : text) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z')) {
            return false;
        }
    }
    return true;
}

}  // namespace

Settings readSettings(std::ostream& warnings) {
    Settings settings;
    settings.site = kDefaultSite;
    const QString path = configFile();
    if (!QFileInfo::exists(path)) {
        return settings;
    }
    if (!readableText(path, warnings)) {
        return settings;
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        warnings << "corvalund: the settings file " << QDir::toNativeSeparators(path).toStdString()
                 << " cannot be read; using the default settings\n";
        return settings;
    }

    bool present = false;
    const auto site = textValue(file, QStringLiteral("site"), present);
    if (site && isWebSite(*site)) {
        settings.site = site->toStdString();
    } else if (present) {
        settings.site.reset();
        warnings << "corvalund: the site setting is not an http or https address; the links "
                    "will open nothing\n";
    }

    const auto password = textValue(file, QStringLiteral("cheat_password"), present);
    if (password && isPassword(*password)) {
        settings.cheatPassword = password->toStdString();
    } else if (present) {
        warnings << "corvalund: the cheat password setting is not eight lowercase letters; "
                    "cheats are off\n";
    }
    return settings;
}

}  // namespace corvalund
