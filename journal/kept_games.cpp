/*
 * Names the journals of kept games, lists them and reads their notes. A file name carries the
 * start time and a counter within that second: keptGameName writes both and keptGames gets them
 * back through startedOf, so the two must agree on the format. The notes pair up likewise,
 * madeFrom searching for the line fromNoteLine builds.
 */
#include "journal/kept_games.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <string>

#include "script/moment.h"
#include "script/script_text.h"

namespace corvalund::journal {

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
// The length of a stamp in kStampFormat: 10 for the date, 1 for '_', 8 for the time. The two
// change together.
constexpr qsizetype kStampLength = 19;

struct Started {
    QDateTime at;
    int n = 1;
};

// "2026-12-25_13-02-11.cvs" or "2026-12-25_13-02-11-2.cvs", else the file's own times.
Started startedOf(const QFileInfo& info) {
    const QString name = info.completeBaseName();
    Started started;
    started.at = QDateTime::fromString(name.left(kStampLength), kStampFormat);
    if (started.at.isValid()) {
        // For "2026-12-25_13-02-11-2" the size is 21, position 19 holds '-' and the text from 20
        // on gives n = 2. Without a suffix n stays 1, the number keptGameName leaves out.
        if (name.size() > kStampLength + 1 && name[kStampLength] == QLatin1Char('-')) {
            started.n = name.mid(kStampLength + 1).toInt();
        }
        return started;
    }
    started.at = info.birthTime();
    // Not every file system records when a file was made.
    if (!started.at.isValid()) {
        started.at = info.lastModified();
    }
    return started;
}

}  // namespace

QString keptGamesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/games");
}

QString keptGameName(const QString& folder, const QDateTime& started, int n) {
    return folder + QLatin1Char('/') + started.toString(kStampFormat) +
           (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + QStringLiteral(".cvs");
}

std::vector<KeptFile> keptGames(const QString& folder) {
    struct Found {
        KeptFile file;
        int n = 1;
    };
    std::vector<Found> found;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList({QStringLiteral("*.cvs")}, QDir::Files)) {
        const Started started = startedOf(info);
        found.push_back({{info.filePath(), started.at, info.lastModified()}, started.n});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.file.started != b.file.started) {
            return a.file.started > b.file.started;
        }
        // Compared as numbers: as text, "-2" would rank above "-10".
        if (a.n != b.n) {
            return a.n > b.n;
        }
        return a.file.path > b.file.path;
    });
    std::vector<KeptFile> games;
    games.reserve(found.size());
    for (Found& f : found) {
        games.push_back(std::move(f.file));
    }
    return games;
}

bool notesGameOver(std::string_view text) {
    // With a line feed on both sides only a whole line matches, not the same words inside a longer
    // one.
    const std::string note = "\n# " + std::string(kGameOverNote) + "\n";
    return text.find(note) != std::string_view::npos;
}

std::string fromNoteLine(std::string_view original, std::int64_t gameMs) {
    return "# from " + script::escaped(original) + " at " + script::momentText(gameMs) + "\n";
}

std::string madeFrom(std::string_view text) {
    constexpr std::string_view kNote = "\n# from ";
    // The leading feed ties the match to the start of a line.
    const std::size_t at = text.rfind(kNote);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t begin = at + 3;  // past the line feed, '#' and the blank
    const std::size_t feed = text.find('\n', begin);
    if (feed == std::string_view::npos) {
        return {};  // cut off while written
    }
    return std::string(text.substr(begin, feed - begin));
}

}  // namespace corvalund::journal
