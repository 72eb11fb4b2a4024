// The journal's reader on any file: opened as `corvalund --resume` opens it, then replayed into a
// game as a resume replays it. No crash and no hang; a refusal names the file and a line of it
// (or says the file cannot be read); a taken journal is its whole lines, and a cut-off last line
// goes from the file; and two replays of the same journal reach the same game, field for field.
// Long waits are made comments first, as for fuzz_script.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/virtual_clock.h"
#include "fuzz/short_waits.h"
#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/resume.h"
#include "script/dump.h"
#include "script/line_player.h"
#include "tests/reliability/player.h"

namespace {

using namespace corvalund;

[[noreturn]] void broken(const char* what, const std::string& journal, const std::string& more) {
    std::fprintf(stderr, "fuzz_journal: %s\n--- journal\n%s\n--- \n%s\n", what, journal.c_str(),
                 more.c_str());
    std::abort();
}

// A game replayed as a resume replays it, headless.
struct Replay {
    explicit Replay(const journal::Head& head)
        : desktop(clock, head.seed),
          tap(desktop),
          game(clock, tap,
               Settings{std::nullopt, head.cheats ? std::optional<std::string>(
                                                        std::string(script::kStandInPassword))
                                                  : std::nullopt}) {}

    journal::Replayed play(const std::string& text) {
        journal::Target target{game, clock, tap, [this] { game.start(); }, [](int /*seconds*/) {}};
        return journal::replay(text, target, [] {});
    }

    VirtualClock clock;
    reliability::ScriptedDesktop desktop;
    journal::PlatformTap tap;
    Corvalund game;
};

const QString& journalPath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("game.cvs"));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t lines = 0;
    const std::string bytes =
        fuzzing::shortWaits(std::string_view(reinterpret_cast<const char*>(data), size), lines);
    const QString& path = journalPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
            std::abort();
        }
    }
    const std::string name = path.toStdString();
    std::string error;
    auto journal = journal::openToResume(path, error);
    if (!journal) {
        unsigned long line = 0;
        char blank = 0;
        const bool atLine =
            error.rfind(name + " line ", 0) == 0 &&
            std::sscanf(error.c_str() + name.size(), " line %lu:%c", &line, &blank) == 2 &&
            blank == ' ' && line >= 1 && line <= std::max<std::size_t>(lines, 1);
        if (!atLine) {
            broken("a refusal does not name the file and one of its lines", bytes, error);
        }
        return 0;
    }
    const std::size_t whole = bytes.rfind('\n') + 1;
    if (journal->text != bytes.substr(0, whole) || journal->cut != (whole < bytes.size())) {
        broken("the journal taken is not the file's whole lines", bytes, journal->text);
    }
    if (!journal::appendAfterWholeLines(*journal, error) ||
        journal->file->size() != static_cast<qint64>(whole)) {
        broken("the cut-off last line did not go from the file", bytes, error);
    }

    Replay first(journal->head);
    const journal::Replayed once = first.play(journal->text);
    if (!once.ok) {
        if (once.line == 0 || once.line > journal->lines || once.error.empty()) {
            broken("a refused line is not one of the journal's", bytes, once.error);
        }
        return 0;
    }
    Replay second(journal->head);
    const journal::Replayed twice = second.play(journal->text);
    std::string a;
    std::string b;
    script::dumpGame(first.game, a);
    script::dumpGame(second.game, b);
    if (!twice.ok || a != b) {
        broken("two replays of one journal reach different games", bytes,
               script::dumpDifference(a, b));
    }
    return 0;
}
