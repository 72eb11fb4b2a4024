#include "settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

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

// The file's bytes. Nothing, and not a word, when there is no file; nothing, and the reason,
// when there is one that cannot be read: a player who wrote settings should learn they are unused.
std::optional<QByteArray> readFile(const QString& path, std::ostream& warnings) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    const auto cannotRead = [&](const std::string& why) {
        warnings << "corvalund: cannot read the settings file " << shown << ": " << why
                 << "; using the default settings\n";
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(path);
    // Not blocking, so that a pipe put in the file's place is refused instead of waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(name.constData(), &link) != 0) {
            return std::nullopt;
        }
        return cannotRead(std::system_category().message(error));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotRead(file.errorString().toStdString());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return cannotRead(std::system_category().message(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return cannotRead(std::system_category().message(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return cannotRead("not a plain file");
    }
    if (status.st_size > kLargestFile) {
        warnings << "corvalund: the settings file " << shown
                 << " is too large to be one; using the default settings\n";
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return cannotRead(file.errorString().toStdString());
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

// A setting that is true or false; anything else leaves it as it was, and says what follows.
void takeFlag(const std::string& value, bool& flag, std::string_view key,
              std::string_view otherwise, std::ostream& warnings) {
    if (value != "true" && value != "false") {
        warnings << "corvalund: the " << key << " setting is neither true nor false; " << otherwise
                 << '\n';
        return;
    }
    flag = value == "true";
}

void takeKeepGames(const std::string& value, Settings& settings, std::ostream& warnings) {
    takeFlag(value, settings.keepGames, "keep_games", "games are not kept", warnings);
}

void takeNotify(const std::string& value, Settings& settings, std::ostream& warnings) {
    takeFlag(value, settings.notify, "notify", "the desktop is not told", warnings);
}

// Every key the game reads, and what it does with the value.
struct Key {
    std::string_view name;
    void (*take)(const std::string& value, Settings& settings, std::ostream& warnings);
};
constexpr Key kKeys[] = {
    {"site", takeSite},
    {"cheat_password", takePassword},
    {"keep_games", takeKeepGames},
    {"notify", takeNotify},
};

// What the warnings show of a key that is no setting: its first characters, with any control
// character (which could move a terminal's cursor or change its colours) shown as '?'.
std::string shownKey(std::string_view key) {
    constexpr std::size_t kShownCharacters = 32;
    std::string shown;
    std::size_t i = 0;
    for (std::size_t count = 0; i < key.size() && count < kShownCharacters; ++count) {
        const std::size_t from = i;
        const char32_t c = nextCodePoint(key, i);
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
                             (c >= 0x2066 && c <= 0x2069);
        shown += control ? std::string_view("?") : key.substr(from, i - from);
    }
    if (i < key.size()) {
        shown += "...";
    }
    return shown;
}

// "site, cheat_password, keep_games and notify".
std::string knownKeys() {
    std::string names;
    const std::size_t count = std::size(kKeys);
    for (std::size_t i = 0; i < count; ++i) {
        names += i == 0 ? "" : i + 1 == count ? " and " : ", ";
        names += kKeys[i].name;
    }
    return names;
}

bool isKnown(std::string_view key) {
    return std::ranges::any_of(kKeys, [key](const Key& known) { return known.name == key; });
}

// The lines of one fault: the first is named, the others counted, so that a file of garbage
// says one line and not thousands.
class FaultyLines {
public:
    explicit FaultyLines(std::string_view what) : what_(what) {}
    void add(int line) {
        if (count_++ == 0) {
            first_ = line;
        }
    }
    void say(const std::string& shown, std::ostream& warnings) const {
        if (count_ == 0) {
            return;
        }
        warnings << "corvalund: the settings file " << shown << ", line " << first_ << ": " << what_
                 << "; it is skipped";
        if (count_ > 1) {
            warnings << ", and " << count_ - 1 << " more such line" << (count_ > 2 ? "s" : "");
        }
        warnings << '\n';
    }

private:
    std::string_view what_;
    int first_ = 0;
    int count_ = 0;
};

// The keys of [General] (and of the lines before any section) with their values, each the
// whole rest of its line after the first '=': blanks at both ends trimmed, then a pair of
// outer quotes removed, and nothing else, so that ';', ',', '#' and quotes inside stay as
// written. Lines starting with ';' or '#' are comments; the last line of a key wins. A line
// that is not text, or no setting, is skipped alone and said; the others still count.
std::map<std::string, std::string, std::less<>> generalValues(std::string_view text,
                                                              const std::string& shown,
                                                              std::ostream& warnings) {
    // A few typos are each worth a line of their own; more are counted.
    constexpr int kUnknownSaid = 3;
    std::map<std::string, std::string, std::less<>> values;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    FaultyLines notText("not UTF-8 text");
    FaultyLines notSetting("neither a [section] nor KEY=VALUE");
    int unknown = 0;
    bool general = true;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        // A CRLF ending counts as one line break.
        const bool crlf = end != std::string_view::npos && text.substr(end, 2) == "\r\n";
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + (crlf ? 2 : 1));
        ++number;
        if (line.find('\0') != std::string_view::npos || !isValidUtf8(line)) {
            notText.add(number);
            continue;
        }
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
            notSetting.add(number);
            continue;
        }
        if (!general) {
            continue;
        }
        if (!isKnown(key)) {
            if (unknown++ < kUnknownSaid) {
                warnings << "corvalund: the settings file " << shown << ", line " << number
                         << ": unknown setting \"" << shownKey(key) << "\" (the settings are "
                         << knownKeys() << "); it is ignored\n";
            }
            continue;
        }
        std::string_view value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        values.insert_or_assign(std::string(key), std::string(value));
    }
    if (unknown > kUnknownSaid) {
        warnings << "corvalund: the settings file " << shown << " has " << unknown - kUnknownSaid
                 << " more unknown setting" << (unknown - kUnknownSaid > 1 ? "s" : "")
                 << "; they are ignored\n";
    }
    notText.say(shown, warnings);
    notSetting.say(shown, warnings);
    return values;
}

}  // namespace

Settings readSettings(std::ostream& warnings) {
    Settings settings;
    settings.site = kDefaultSite;
    const QString path = configFile();
    const auto bytes = readFile(path, warnings);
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
