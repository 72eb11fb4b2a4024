// The script driver on any input: no crash and no hang, exit status 0, 1 or 2, a bad line
// always a clear "error line N: ..." naming a line of the script, a failed expect never passed
// as success. Waits are kept short so that each run stays fast: a wait beyond one game day, or
// beyond one game day in all, is turned into a comment before the script is played.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/short_waits.h"
#include "script/driver.h"
#include "script/script_text.h"
#include "tests/reliability/player.h"

namespace {

[[noreturn]] void broken(const char* what, const std::string& script, const std::string& out,
                         const std::string& err) {
    std::fprintf(stderr, "fuzz_script: %s\n--- script\n%s\n--- out\n%s\n--- err\n%s\n", what,
                 script.c_str(), out.c_str(), err.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t lines = 0;
    const std::string script = corvalund::fuzzing::shortWaits(
        std::string_view(reinterpret_cast<const char*>(data), size), lines);
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    corvalund::script::Options options;
    options.seed = 1;
    const int status =
        corvalund::script::run(in, out, err, options, corvalund::reliability::playSettings());
    const std::string printed = out.str();
    const std::string errors = err.str();
    const bool failLine =
        printed.rfind("FAIL line ", 0) == 0 || printed.find("\nFAIL line ") != std::string::npos;
    switch (status) {
        case corvalund::script::kAllHeld:
        case corvalund::script::kExpectFailed:
            if (!errors.empty()) {
                broken("a run without an error wrote to standard error", script, printed, errors);
            }
            if (failLine != (status == corvalund::script::kExpectFailed)) {
                broken("the exit status does not match the FAIL lines", script, printed, errors);
            }
            break;
        case corvalund::script::kScriptError: {
            unsigned long number = 0;
            char rest = 0;
            if (std::sscanf(errors.c_str(), "error line %lu:%c", &number, &rest) != 2 ||
                rest != ' ' || number == 0 || number > lines ||
                errors.find('\n') != errors.size() - 1) {
                broken("an error is not one \"error line N: ...\" line", script, printed, errors);
            }
            break;
        }
        default:
            broken("an exit status other than 0, 1 and 2", script, printed, errors);
    }
    return 0;
}
