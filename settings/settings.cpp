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
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/text.h"

namespace corvalund {

namespace {

// A value this long is no site address and no password.
constexpr std::size_t kLongestValue = 2048;
// A line this long holds no setting: it is skipped without being kept.
constexpr std::size_t kLongestLine = 16 * 1024;
// What is read of a file at most: a settings file of this size is damage, or a trap.
constexpr qint64 kMostRead = qint64{1} << 30;

QString configFile() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/corvalund/corvalund.conf");
}

void cannotRead(const std::string& shown, const std::string& why, std::ostream& warnings) {
    warnings << "corvalund: cannot read the settings file " << shown << ": " << why
             << "; using the default settings\n";
}

// The file, open for reading. Nothing, and not a word, when there is no file; nothing, and the
// reason, when there is one that cannot be read: a player who wrote settings should learn they
// are unused.
std::unique_ptr<QFile> openFile(const QString& path, const std::string& shown,
                                std::ostream& warnings) {
    const QByteArray name = QFile::encodeName(path);
    // Not blocking, so that a pipe put in the file's place is refused instead of waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error != ENOENT || ::lstat(name.constData(), &link) == 0) {
            cannotRead(shown, std::system_category().message(error), warnings);
        }
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotRead(shown, file->errorString().toStdString(), warnings);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        cannotRead(shown, std::system_category().message(errno), warnings);
        return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
        cannotRead(shown, std::system_category().message(EISDIR), warnings);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        cannotRead(shown, "not a plain file", warnings);
        return nullptr;
    }
    return file;
}

// The file's lines one at a time, each without its line break (LF, CR or CRLF). A line longer
// than any setting is read past, never held: one such line costs no memory and no other line.
class LineReader {
public:
    explicit LineReader(QFile& file) : file_(file) {}

    // The next line into line; false at the end of the file or on an error (failed() says).
    // tooLong: the line was longer than kLongestLine, and line is left empty.
    bool next(std::string& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        bool any = false;
        for (;;) {
            if (at_ == chunk_.size() && !fill()) {
                return any;
            }
            if (std::exchange(skipFeed_, false) && chunk_[at_] == '\n') {
                ++at_;
                continue;
            }
            any = true;
            const char* begin = chunk_.constData() + at_;
            const char* end = chunk_.constData() + chunk_.size();
            const char* found =
                std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
            const auto length = static_cast<std::size_t>(found - begin);
            if (!tooLong && line.size() + length > kLongestLine) {
                tooLong = true;
                line.clear();
            }
            if (!tooLong) {
                line.append(begin, length);
            }
            at_ += static_cast<qsizetype>(length);
            if (found != end) {
                skipFeed_ = *found == '\r';
                ++at_;
                return true;
            }
        }
    }
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] bool cutShort() const { return read_ >= kMostRead; }
    [[nodiscard]] QString error() const { return file_.errorString(); }

private:
    bool fill() {
        constexpr qint64 kChunk = 64 * 1024;
        if (read_ >= kMostRead) {
            return false;
        }
        chunk_.resize(kChunk);
        const qint64 n = file_.read(chunk_.data(), std::min(kChunk, kMostRead - read_));
        if (n < 0) {
            failed_ = true;
        }
        chunk_.resize(std::max<qint64>(n, 0));
        at_ = 0;
        read_ += std::max<qint64>(n, 0);
        return n > 0;
    }

    QFile& file_;
    QByteArray chunk_;
    qsizetype at_ = 0;
    qint64 read_ = 0;
    bool skipFeed_ = false;  // the line ended with CR: an LF after it is the same line break
    bool failed_ = false;
};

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
std::optional<std::map<std::string, std::string, std::less<>>> generalValues(
    QFile& file, const std::string& shown, std::ostream& warnings) {
    // A few typos are each worth a line of their own; more are counted.
    constexpr int kUnknownSaid = 3;
    std::map<std::string, std::string, std::less<>> values;
    FaultyLines notText("not UTF-8 text");
    FaultyLines notSetting("neither a [section] nor KEY=VALUE");
    static const std::string kTooLong =
        "longer than any setting (more than " + std::to_string(kLongestLine) + " bytes)";
    FaultyLines tooLong(kTooLong);
    int unknown = 0;
    bool general = true;
    int number = 0;
    LineReader lines(file);
    std::string read;
    bool overlong = false;
    while (lines.next(read, overlong)) {
        std::string_view line = read;
        if (number == 0 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
        }
        line = trimmed(line);
        ++number;
        if (overlong) {
            tooLong.add(number);
            continue;
        }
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
    if (lines.failed()) {
        cannotRead(shown, lines.error().toStdString(), warnings);
        return std::nullopt;
    }
    notText.say(shown, warnings);
    notSetting.say(shown, warnings);
    tooLong.say(shown, warnings);
    if (lines.cutShort()) {
        warnings << "corvalund: the settings file " << shown << " is larger than "
                 << (kMostRead >> 30) << " GiB; what follows is not read\n";
    }
    return values;
}

}  // namespace

Settings readSettings(std::ostream& warnings) {
    Settings settings;
    settings.site = kDefaultSite;
    const QString path = configFile();
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    const std::unique_ptr<QFile> file = openFile(path, shown, warnings);
    if (!file) {
        return settings;
    }
    const auto values = generalValues(*file, shown, warnings);
    if (!values) {
        return settings;
    }
    for (const Key& key : kKeys) {
        if (const auto found = values->find(key.name); found != values->end()) {
            key.take(found->second, settings, warnings);
        }
    }
    return settings;
}

}  // namespace corvalund
