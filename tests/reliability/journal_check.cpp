// Checks a journal left by a killed game: the game taken up from it, as `corvalund --resume`
// takes it up (offscreen, on a copy), must be the game the driver reaches by replaying the
// whole lines of that copy as the taking up left them (with the time of day it set), field for
// field.
//
//   journal_check JOURNAL
// Exits 0 when the two are equal, 1 when they differ (the first difference is printed), 2 when
// the journal could not be replayed or taken up.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "game/corvalund.h"
#include "script/driver.h"
#include "script/dump.h"
#include "ui/session.h"

namespace {

using namespace corvalund;

// The replay of the journal's whole lines by the driver, with no settings of its own.
bool replayed(const QByteArray& journal, std::string& dump) {
    const qsizetype whole = journal.lastIndexOf('\n') + 1;
    std::istringstream in(journal.left(whole).toStdString());
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        script::run(in, out, err, script::Options{}, Settings{}, script::corvalundMaker(),
                    [&dump](const Game& game) { script::dumpGame(game, dump); });
    if (status != script::kAllHeld) {
        std::cerr << "journal_check: the driver refused the journal: " << err.str();
        return false;
    }
    return true;
}

// The game taken up from a copy of the journal, its windows built, before any time passes, and
// the copy as it left it.
bool resumed(const QByteArray& journal, std::string& dump, QByteArray& after) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("game.cvs"));
    QFile file(copy);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(journal) != journal.size()) {
        std::cerr << "journal_check: cannot copy the journal\n";
        return false;
    }
    file.close();
    ui::SessionOptions options;
    options.resume = copy;
    const auto session = ui::Session::open(options, Settings{}, std::cerr, [] { return 0; });
    if (!session) {
        return false;
    }
    session->begin();
    script::dumpGame(session->game(), dump);
    QFile left(copy);
    if (!left.open(QIODevice::ReadOnly)) {
        std::cerr << "journal_check: cannot read the journal taken up\n";
        return false;
    }
    after = left.readAll();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: journal_check JOURNAL\n";
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "journal_check: cannot read " << argv[1] << '\n';
        return 2;
    }
    const QByteArray journal = file.readAll();
    std::string replay;
    std::string resume;
    QByteArray after;
    if (!resumed(journal, resume, after) || !replayed(after, replay)) {
        return 2;
    }
    const std::string difference = script::dumpDifference(replay, resume);
    if (difference.empty()) {
        std::cout << "equal: " << std::count(replay.begin(), replay.end(), '\n') << " fields\n";
        return 0;
    }
    std::cout << "the replay and the resume part at " << difference << '\n';
    return 1;
}
