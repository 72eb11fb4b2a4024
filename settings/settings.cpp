#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "foundation/text.h"

namespace corvalund {

namespace {

// A settings file holds two short lines; anything much bigger is not one.
constexpr qint64 kLargestFile = 64 * 1024;
// A value this long is no site address and no password.
constexpr std::size_t kLongestValue = 2048;

QString configFile() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/corvalund/corvalund.conf");
}

// The file's bytes when it is one we can read as text: readable, small, without NUL bytes,
// UTF-8. Otherwise says why and gives nothing.
std::optional<QByteArray> readText(const QString& path, std::ostream& warnings) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        warnings << "corvalund: cannot read the settings file " << shown
                 << "; using the default settings\n";
        return std::nullopt;
    }
    if (file.size() > kLargestFile) {
        warnings << "corvalund: the settings file " << shown
                 << " is too large to be one; using the default settings\n";
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        warnings << "corvalund: cannot read the settings file " << shown
                 << "; using the default settings\n";
        return std::nullopt;
    }
    if (bytes.contains('\0') || !isValidUtf8(std::string_view(bytes.constData(), bytes.size()))) {
        warnings << "corvalund: the settings file " << shown
                 << " is not a text file; using the default settings\n";
        return std::nullopt;
    }
    return bytes;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isGeneral(std::string_view section) {
    constexpr std::string_view kGeneral = "general";
    if (section.size() != kGeneral.size()) {
        return false;
    }
    for (std::size_t i = 0; i < section.size(); ++i) {
        if ((section[i] | 0x20) != kGeneral[i]) {
            return false;
        }
    }
    return true;
}

// The keys of [General] (and of the lines before any section) with their values, each the
// whole rest of its line after the first '=': blanks at both ends trimmed, then a pair of
// outer quotes removed, and nothing else, so that ';', ',', '#' and quotes inside stay as
// written. Lines starting with ';' or '#' are comments; the last line of a key wins.
std::map<std::string, std::string, std::less<>> generalValues(std::string_view text,
                                                              const std::string& shown,
                                                              std::ostream& warnings) {
    std::map<std::string, std::string, std::less<>> values;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    bool general = true;
    int number = 0;
    int firstBad = 0;
    int bad = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        // A CRLF ending counts as one line break.
        const bool crlf = end != std::string_view::npos && text.substr(end, 2) == "\r\n";
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + (crlf ? 2 : 1));
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            general = isGeneral(trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string_view key = trimmed(line.substr(0, equals));
        if (equals == std::string_view::npos || key.empty()) {
            if (bad++ == 0) {
                firstBad = number;
            }
            continue;
        }
        if (!general) {
            continue;
        }
        std::string_view value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        values.insert_or_assign(std::string(key), std::string(value));
    }
    // One line for all of them: a file of garbage must not flood the terminal.
    if (bad > 0) {
        warnings << "corvalund: line " << firstBad << " of the settings file " << shown
                 << " is neither a [section] nor KEY=VALUE; it is skipped";
        if (bad > 1) {
            warnings << ", and " << bad - 1 << " more such line" << (bad > 2 ? "s" : "");
        }
        warnings << '\n';
    }
    return values;
}

// Why the text is no address the links may open, or nullopt when it is one.
std::optional<std::string> whyNoWebSite(const std::string& text) {
    if (text.empty()) {
        return "is empty";
    }
    if (text.size() > kLongestValue) {
        return "is too long (more than " + std::to_string(kLongestValue) + " bytes)";
    }
    const std::size_t colon = text.find(':');
    const QString scheme = QString::fromStdString(text.substr(0, colon)).toLower();
    if (colon == std::string::npos ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return "is not an http or https address";
    }
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid()) {
        // Qt names the part and the character at fault, then repeats the whole address.
        QString error = url.errorString();
        error.truncate(error.indexOf(QLatin1String("; source was")));
        if (!error.isEmpty()) {
            error[0] = error[0].toLower();
        }
        return "is not a valid address: " + error.toStdString();
    }
    if (url.host().isEmpty()) {
        return "names no host";
    }
    return std::nullopt;
}

bool isPassword(std::string_view text) {
    return text.size() == 8 &&
           text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

void takeSite(const std::string& value, Settings& settings, std::ostream& warnings) {
    if (const auto why = whyNoWebSite(value)) {
        settings.site.reset();
        warnings << "corvalund: the site setting " << *why << "; the links will open nothing\n";
        return;
    }
    settings.site = value;
}

void takePassword(const std::string& value, Settings& settings, std::ostream& warnings) {
    // The password itself is never printed, not even a wrong one.
    if (!isPassword(value)) {
        warnings << "corvalund: the cheat password setting is not eight lowercase letters; "
                    "cheats are off\n";
        return;
    }
    settings.cheatPassword = value;
}

void takeKeepGames(const std::string& value, Settings& settings, std::ostream& warnings) {
    if (value != "true" && value != "false") {
        warnings << "corvalund: the keep_games setting is neither true nor false; games are "
                    "not kept\n";
        return;
    }
    settings.keepGames = value == "true";
}

// Every key the game reads, and what it does with the value; other keys are left alone.
struct Key {
    std::string_view name;
    void (*take)(const std::string& value, Settings& settings, std::ostream& warnings);
};
constexpr Key kKeys[] = {
    {"site", takeSite},
    {"cheat_password", takePassword},
    {"keep_games", takeKeepGames},
};

}  // namespace

Settings readSettings(std::ostream& warnings) {
    Settings settings;
    settings.site = kDefaultSite;
    const QString path = configFile();
    if (!QFileInfo::exists(path)) {
        return settings;
    }
    const auto bytes = readText(path, warnings);
    if (!bytes) {
        return settings;
    }
    const auto values =
        generalValues(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
                      QDir::toNativeSeparators(path).toStdString(), warnings);
    for (const Key& key : kKeys) {
        if (const auto found = values.find(key.name); found != values.end()) {
            key.take(found->second, settings, warnings);
        }
    }
    return settings;
}

}  // namespace corvalund
