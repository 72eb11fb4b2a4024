// corvalund-script: plays a script against the game on a virtual clock.
#include <fcntl.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "foundation/outside_text.h"
#include "foundation/version.h"
#include "script/driver.h"
#include "script/script_text.h"
#include "settings/settings.h"

namespace {

// A standard stream left closed by the caller would be taken by the next file opened, so that
// the script would be read from, or the output written into, whatever that is. Each gets a
// /dev/null that refuses its direction instead: the read or the write fails and is reported.
void holdClosedStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            (void)open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
}

// --until TIME FILE [--output NEW]: the journal of a moment, written whole or not at all.
int until(const QStringList& files, const std::string& moment, const std::string& output,
          const corvalund::Settings& settings) {
    using namespace corvalund;
    if (files.size() != 1) {
        std::cerr << "corvalund-script: --until takes one journal FILE\n";
        return script::kScriptError;
    }
    const std::string path = files.front().toStdString();
    std::ifstream file(path, std::ios::binary);
    std::error_code ec;
    if (!file || std::filesystem::is_directory(path, ec)) {
        std::cerr << "corvalund-script: cannot read " << path << '\n';
        return script::kScriptError;
    }
    if (output.empty()) {
        return script::until(file, moment, std::cout, std::cerr, settings);
    }
    // As a new game's journal: a file that holds something is never written over.
    if (std::filesystem::exists(output, ec) && !(std::filesystem::is_regular_file(output, ec) &&
                                                 std::filesystem::file_size(output, ec) == 0)) {
        std::cerr << "corvalund-script: " << output
                  << " already exists and is not empty; nothing is written\n";
        return script::kScriptError;
    }
    std::ostringstream text;
    const int status = script::until(file, moment, text, std::cerr, settings);
    if (status != script::kAllHeld) {
        return status;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.close();
    if (!out) {
        std::cerr << "corvalund-script: cannot write " << output << '\n';
        std::filesystem::remove(output, ec);
        return script::kScriptError;
    }
    return script::kAllHeld;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace corvalund;
    holdClosedStandardStreams();
    std::ios::sync_with_stdio(false);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvalund-script"));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(kVersion.major).arg(kVersion.minor).arg(kVersion.revision));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays a Corvalund script on a virtual clock and checks its expectations."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QStringLiteral("Seed every random draw from N and the virtual time."), QStringLiteral("N"));
    const QCommandLineOption timeOption(QStringLiteral("time-of-day"),
                                        QStringLiteral("The time of day at the start (00:00:00)."),
                                        QStringLiteral("HH:MM:SS"));
    const QCommandLineOption untilOption(
        QStringLiteral("until"),
        QStringLiteral("Play the journal FILE up to TIME of play (3600, 1d 04:00, end) and write "
                       "the journal of that moment, for --resume to take up."),
        QStringLiteral("TIME"));
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QStringLiteral("With --until: write the journal into NEW (a new or empty file) rather "
                       "than to standard output."),
        QStringLiteral("NEW"));
    parser.addOption(seedOption);
    parser.addOption(timeOption);
    parser.addOption(untilOption);
    parser.addOption(outputOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The script; standard input if none is given."),
                                 QStringLiteral("[FILE]"));
    // A bad command line is an error of the run (2), not a failed expectation (1).
    if (!parser.parse(QCoreApplication::arguments())) {
        std::cerr << "corvalund-script: " << corvalund::printed(parser.errorText().toStdString())
                  << '\n';
        return script::kScriptError;
    }
    if (parser.isSet(helpOption) || parser.isSet(versionOption)) {
        // Printed here rather than by Qt, which exits with 0 even when the text was lost.
        const QString text = parser.isSet(helpOption)
                                 ? parser.helpText()
                                 : QCoreApplication::applicationName() + QLatin1Char(' ') +
                                       QCoreApplication::applicationVersion() + QLatin1Char('\n');
        std::cout << text.toStdString() << std::flush;
        if (!std::cout) {
            std::cerr << "corvalund-script: the output cannot be written\n";
            return script::kScriptError;
        }
        return 0;
    }

    script::Options options;
    if (parser.isSet(seedOption)) {
        const std::string text = parser.value(seedOption).toStdString();
        std::uint64_t seed = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
            std::cerr << "corvalund-script: --seed takes a whole number from 0 to "
                         "18446744073709551615\n";
            return script::kScriptError;
        }
        options.seed = seed;
    }
    if (parser.isSet(timeOption)) {
        const auto time = script::parseTimeOfDay(parser.value(timeOption).toStdString());
        if (!time) {
            std::cerr << "corvalund-script: --time-of-day takes HH:MM:SS, from 00:00:00 to "
                         "23:59:59\n";
            return script::kScriptError;
        }
        options.timeOfDay = *time;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::cerr << "corvalund-script: one script at a time\n";
        return script::kScriptError;
    }

    if (parser.isSet(outputOption) && !parser.isSet(untilOption)) {
        std::cerr << "corvalund-script: --output goes with --until\n";
        return script::kScriptError;
    }

    const Settings settings = readSettings(std::cerr);
    if (parser.isSet(untilOption)) {
        return until(
            files, parser.value(untilOption).toStdString(),
            parser.isSet(outputOption) ? parser.value(outputOption).toStdString() : std::string(),
            settings);
    }
    if (files.isEmpty()) {
        return script::run(std::cin, std::cout, std::cerr, options, settings);
    }
    // The file's name as the command line has it: bytes that are not UTF-8 would not survive
    // Qt's decoding of it.
    std::string path = files.front().toStdString();
    for (int i = argc - 1; i >= 1; --i) {
        if (QString::fromLocal8Bit(argv[i]) == files.front()) {
            path = argv[i];
            break;
        }
    }
    std::ifstream file(path, std::ios::binary);
    // A folder opens as an empty file, which would pass as a script that checks nothing.
    std::error_code ec;
    if (!file || std::filesystem::is_directory(path, ec)) {
        std::cerr << "corvalund-script: cannot read " << corvalund::printed(path) << '\n';
        return script::kScriptError;
    }
    return script::run(file, std::cout, std::cerr, options, settings);
}
