/*
 * Checks the conversions between numbers and text: reading a number from the start of a text,
 * writing one with at most 15 significant digits, rounding down and filtering typed keys. Fixed
 * examples stand in tables, and random texts are compared with a second reader made of a regex and
 * strtod. For the round trips a table of values, rounded values and texts is built first and then
 * checked, once in the C locale and once under a locale with a decimal comma. The table must be
 * built before the locale is switched, because printf and strtod, which supply the expected
 * values, follow the locale.
 */
#include "foundation/numtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvalund {
namespace {

// Stands in for infinity throughout: numbers too large to hold are read and written as this value
// with their sign.
constexpr double kMax = std::numeric_limits<double>::max();

// UTF-8 spelled with escapes so the source stays ASCII; keep them as separate literals.
const std::string kArabicThree = "\xD9\xA3";       // U+0663
// Joined to other texts with + because a \x escape takes in every hex digit that follows: \xA1
// with a 5 right after it would be read as \xA15.
const std::string kArabicOne = "\xD9\xA1";         // U+0661
const std::string kFullwidthOne = "\xEF\xBC\x91";  // U+FF11
const std::string kSuperTwo = "\xC2\xB2";          // U+00B2
const std::string kNoBreakSpace = "\xC2\xA0";      // U+00A0

struct ReadCase {
    std::string text;
    double expected;
};

// Compares exactly, without a tolerance: the reader has to find the very double the compiler finds
// for the literal.
void expectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("readNumber(\"" + c.text + "\")");
        const double got = readNumber(c.text);
        EXPECT_EQ(got, c.expected);
        // 0.0 == -0.0 holds, so the sign needs its own check. It tells "-0", which reads as -0.0,
        // from "-", which reads as plain 0.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
    }
}

// Reading stops at the first character that does not fit and keeps what it has: "1,000" gives 1.
// Blanks are skipped, so "1 000" gives 1000. A text that does not begin with a number gives 0.
TEST(ReadNumber, ExamplesOfTheGame) {
    expectReads({
        {"", 0},
        {"Done.", 0},
        {"25%", 25},
        {"12abc", 12},
        {"1,000", 1},
        {"-5", -5},
        {"2.5", 2.5},
        {"1E+15", 1e15},
        {"1 000", 1000},
        {" 7", 7},
        {"6d", 6},
        {"23h", 23},
        {"12h", 12},
        {"007", 7},
        {"12 apples", 12},
        {"20", 20},
        {"3600", 3600},
        {"5000", 5000},
    });
}

// E and D in either case introduce an exponent, but only if digits follow, after one sign at most.
// Otherwise the number ends before the letter: "2D+x" is 2, while "3d2" is 3 times 100. The
// exponent is a whole number, so "1e5.5" stops at the point and gives 1e5. Without a digit in
// front, as in ".e5", the result is 0.
TEST(ReadNumber, ExponentLetters) {
    expectReads({
        {"1e", 1},
        {"1E-", 1},
        {"1E+", 1},
        {"2D+x", 2},
        {"1Ex5", 1},
        {"1ee5", 1},
        {"1E+-5", 1},
        {"3d2", 300},
        {"3D-2", 0.03},
        {"1.5E3", 1500},
        {"2e+0", 2},
        {"5.e2", 500},
        {"1e5.5", 1e5},
        {".e5", 0},
        {"e5", 0},
        {"1E0005", 1e5},
    });
}

// Blank, tab and line feed are dropped even between digits, so "1\t2\n3" is 123. Carriage return
// and no-break space are not among them and end the number: "7\r8" is 7, and "\r7" is 0.
TEST(ReadNumber, BlanksTabsAndLineFeedsAnywhere) {
    expectReads({
        {"1 E 3", 1000},
        {"1E - 3", 0.001},
        {"-1 e +2", -100},
        {"\t\n 42 \n", 42},
        {"1\t2\n3", 123},
        {"- 5", -5},
        {"+ 5", 5},
        {"1 . 5", 1.5},
        {"   ", 0},
        {"\r7", 0},
        {"7\r8", 7},
        {kNoBreakSpace + "7", 0},
        {"6 d", 6},
        {"1 e", 1},
    });
}

// One sign and one point are taken. A second point ends the number, so "1.2.3" is 1.2; a second
// sign leaves no number, so "--5" is 0. Digits may be missing on one side of the point but not on
// both.
TEST(ReadNumber, SignsAndPoints) {
    expectReads({
        {"1.2.3", 1.2}, {".5", 0.5},    {"5.", 5},          {"-.5", -0.5}, {".", 0},
        {"-", 0},       {"+", 0},       {"+-5", 0},         {"--5", 0},    {"-+5", 0},
        {"..5", 0},     {"0.05", 0.05}, {"00012.50", 12.5}, {"+7", 7},     {"5-3", 5},
        {"-0", -0.0},   {"0.", 0},      {"-.", 0},          {"0.1", 0.1},  {"-1e", -1},
    });
}

// Digits of other scripts end the number like a letter would. After "1e" they do not count as an
// exponent either, so the 1 stands alone.
TEST(ReadNumber, OnlyAsciiDigitsAreDigits) {
    expectReads({
        {kArabicThree, 0},
        {kFullwidthOne + kFullwidthOne, 0},
        {"1" + kArabicThree, 1},
        {kSuperTwo, 0},
        {"7" + kArabicOne + "5", 7},
        {"1e" + kArabicThree, 1},
    });
}

// Digits and exponent have to be weighed together before the range is applied: a 1 with 400 zeros
// and E-400 is exactly 1, though the digits alone would saturate. An exponent of 23 digits
// overflows the integer types and still has to give the largest double or a zero with the sign
// kept. 4.9E-324 rounds to the smallest double, 2E-324 lies below half of it and gives 0.
TEST(ReadNumber, SaturatesBeyondTheDoubleRange) {
    const std::string zeros(400, '0');
    expectReads({
        {"1E308", 1e308},
        {"1.7976931348623157E308", kMax},
        {"1.8E308", kMax},
        {"-1E400", -kMax},
        {"1D99999999999999999999999", kMax},
        {"-1e-99999999999999999999999", -0.0},
        {"1E-400", 0},
        {"4.9E-324", std::numeric_limits<double>::denorm_min()},
        {"2E-324", 0},
        {"1" + zeros, kMax},
        {"0." + zeros + "1", 0},
        {"1" + zeros + "E-400", 1},
        {"0." + zeros + "1E+401", 1},
        {"0e99999", 0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    });
}

// A plain reference: drop the blanks, match the grammar with a regex, let strtod convert.
double referenceRead(const std::string& text) {
    std::string clean;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            clean += c;
        }
    }
    // The exponent group is optional as a whole, so "1e+" matches as "1". The two alternatives
    // demand a digit before or after the point, which rejects "." and "-.". Static, because
    // compiling it for each of the 20000 random texts would be slow.
    static const std::regex number("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][+-]?[0-9]+)?");
    std::smatch match;
    if (!std::regex_search(clean, match, number)) {
        return 0;
    }
    std::string literal = match.str();
    for (char& c : literal) {
        // strtod knows e as the exponent letter but not d, and would stop in front of it.
        c = (c == 'D' || c == 'd') ? 'e' : c;
    }
    const double value = std::strtod(literal.c_str(), nullptr);  // only called in the C locale
    // On overflow strtod returns infinity, where readNumber gives the largest double.
    return std::isinf(value) ? std::copysign(kMax, value) : value;
}

TEST(ReadNumber, AgreesWithAReferenceOnRandomTexts) {
    const std::vector<std::string> pieces = {"0", "1", "5", "9",  "+",  "-", ".", "e",         "E",
                                             "d", "D", " ", "\t", "\n", "x", ",", kArabicThree};
    // The fixed seed repeats the same texts from run to run. Another standard library may draw
    // others, since the distributions are not laid down by the standard.
    std::mt19937 engine(1234);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // Counts pieces, not bytes: the Arabic digit is one piece of two bytes. Length 0 gives the
    // empty text.
    std::uniform_int_distribution<int> length(0, 24);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int k = length(engine); k > 0; --k) {
            text += pieces[pick(engine)];
        }
        SCOPED_TRACE("readNumber(\"" + text + "\")");
        const double got = readNumber(text);
        // ASSERT leaves the test at the first mismatch, and the trace names the text that caused
        // it.
        ASSERT_TRUE(std::isfinite(got));
        ASSERT_EQ(got, referenceRead(text));
    }
}

struct TextCase {
    double value;
    std::string expected;
};

// 999999999999999 is the largest whole number written plainly; 1e15 would need a sixteenth digit
// and takes the exponent form.
TEST(NumText, ExamplesOfTheGame) {
    const std::vector<TextCase> cases = {
        {2.5, "2.5"},       {23 * 0.1, "2.3"},
        {-0.5, "-0.5"},     {1.0 / 3, "0.333333333333333"},
        {1e15, "1E+15"},    {999999999999999, "999999999999999"},
        {100000, "100000"}, {-3, "-3"},
        {0, "0"},           {0.1, "0.1"},
        {120, "120"},       {300, "300"},
        {3599, "3599"},     {59, "59"},
        {5000, "5000"},     {20000, "20000"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumText(c.value), c.expected);
    }
}

// The form is chosen after rounding, not before. 999999999999999.9 rounds up to sixteen digits and
// becomes "1E+15", and 0.000099999999999999995 rounds to 0.0001 and stays plain. The same rounding
// hides binary remainders: 0.1 + 0.2 is stored as 0.30000000000000004 and written "0.3".
TEST(NumText, RoundsToFifteenDigitsFirst) {
    const std::vector<TextCase> cases = {
        {999999999999999.9, "1E+15"},
        {-999999999999999.9, "-1E+15"},
        {999999999999999.4, "999999999999999"},
        {1000000000000001, "1E+15"},
        {123456789012345.67, "123456789012346"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"},
        {3 * 0.0001, "0.0003"},
        {0.000099999999999999995, "0.0001"},
        {12345.678, "12345.678"},
        {1e14, "100000000000000"},
        {-1234.5, "-1234.5"},
        {0.30000000000000004 * 100, "30"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumText(c.value), c.expected);
    }
}

// On the small side 0.0001 is still plain and 1e-5 is not. The exponent has a sign and at least
// two digits, as in "1E-05", or three where needed. Values without a text of their own are mapped:
// NaN and -0.0 to "0", the infinities to the largest double.
TEST(NumText, ExponentFormForLargeAndTinyMagnitudes) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<TextCase> cases = {
        {1.5e16, "1.5E+16"},
        {9007199254740992.0, "9.00719925474099E+15"},
        {kMax, "1.79769313486232E+308"},
        {-kMax, "-1.79769313486232E+308"},
        {1e100, "1E+100"},
        {1.23e-100, "1.23E-100"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {-0.0, "0"},
        {std::nan(""), "0"},
        {inf, "1.79769313486232E+308"},
        {-inf, "-1.79769313486232E+308"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumText(c.value), c.expected);
    }
}

// Differs from cutting off the fraction below zero: -2.3 gives -3, and even -1e-300 gives -1. The
// value -9.5e18 does not fit a 64-bit integer, so a detour through one would fail.
TEST(Int, RoundsTowardMinusInfinity) {
    const std::vector<std::pair<double, double>> cases = {
        {2.7, 2},
        {-2.3, -3},
        {2.3 + 1000, 1002},
        {-0.5, -1},
        {5, 5},
        {-5, -5},
        {0, 0},
        {1e300, 1e300},
        {-1e-300, -1},
        {0.9999999999999999, 0},
        {999999.999, 999999},
        // Around 2^52, where a double stops holding fractions.
        {4503599627370495.5, 4503599627370495},
        {-4503599627370495.5, -4503599627370496},
        {4503599627370497.0, 4503599627370497},
        {-9.5e18, -9.5e18},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(NumText(value));
        EXPECT_EQ(Int(value), expected);
        EXPECT_EQ(Int(value), std::floor(value)) << "the same as floor";
    }
    // NaN is unequal to itself, so it cannot stand in the table, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(Int(std::nan(""))));
    EXPECT_EQ(Int(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

TEST(DigitFilter, KeepsOnlyDigitsAndBackspace) {
    // A discarded key comes back as 0. '/' and ':' are the neighbours of '0' and '9' in ASCII and
    // catch a range that is off by one.
    const std::vector<int> discarded = {'a',
                                        '-',
                                        '.',
                                        ' ',
                                        '/',
                                        ':',
                                        'E',
                                        13,
                                        3,
                                        22,
                                        24,
                                        0,
                                        -1,
                                        0xE9 /* e acute */,
                                        0x663 /* Arabic three */,
                                        0xFF11 /* fullwidth one */,
                                        0x1F600};
    for (int key : discarded) {
        SCOPED_TRACE(key);
        EXPECT_EQ(digitFilter(key), 0);
    }
    std::vector<int> kept = {8};
    for (int key = '0'; key <= '9'; ++key) {
        kept.push_back(key);
    }
    for (int key : kept) {
        SCOPED_TRACE(key);
        EXPECT_EQ(digitFilter(key), key);
    }
}

// The round-trip table: integers, multiples of 0.1 and random doubles from a fixed seed.
std::vector<double> roundTripValues() {
    std::vector<double> values;
    // 4001 whole numbers, and as many multiples of 0.1 from -200 to 200, many of which carry a
    // binary remainder that the rounding has to remove.
    for (int k = -2000; k <= 2000; ++k) {
        values.push_back(k);
        values.push_back(k * 0.1);
    }
    // Runs from 1 to 1e22. The neighbours p - 1 and p + 1 lie where the number of digits changes:
    // for 1e15, p - 1 is written with fifteen digits and p as "1E+15".
    for (double p = 1; p < 1e23; p *= 10) {
        values.insert(values.end(), {p, -p, p - 1, p + 1, p * 0.5, 1 / p});
    }
    values.insert(values.end(),
                  {9007199254740992.0, 999999999999999.9, kMax, -kMax,
                   std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min()});
    std::mt19937_64 engine(20240611);
    std::uniform_real_distribution<double> plain(-1e6, 1e6);
    std::uniform_real_distribution<double> mantissa(1, 10);
    // The mantissa stays below 10, so 307 keeps the product under 1e308 and finite. The lower end
    // reaches into the subnormal doubles.
    std::uniform_int_distribution<int> exponent(-320, 307);
    for (int n = 0; n < 3000; ++n) {
        values.push_back(plain(engine));
        values.push_back(mantissa(engine) * std::pow(10.0, exponent(engine)));
        // Reads 64 random bits as a double, which spreads the values over the whole exponent
        // range. Some patterns are NaN or infinity and are left out.
        const auto bits = std::bit_cast<double>(static_cast<std::uint64_t>(engine()));
        if (std::isfinite(bits)) {
            values.push_back(bits);
        }
    }
    return values;
}

// The value rounded to 15 significant digits, worked out by printf and strtod (C locale only).
// Near the largest double the rounding goes past it ("1.79769313486232E+308"), so saturate.
double roundedTo15(double x) {
    char buffer[64];
    // One digit before the point and 14 after it make 15. The longest result, such as
    // "-1.79769313486232e+308", has 22 characters and fits the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    const double value = std::strtod(buffer, nullptr);
    return std::isinf(value) ? std::copysign(kMax, value) : value;
}

// What a value has to give under whatever locale is in effect: its text, and the double that
// reading the text returns.
struct RoundTrip {
    double value;
    double rounded;
    std::string text;
};

// Built while the C locale is in effect, so the printf oracle and the texts are locale-free.
std::vector<RoundTrip> roundTripTable() {
    std::vector<RoundTrip> table;
    for (double x : roundTripValues()) {
        table.push_back({x, roundedTo15(x), NumText(x)});
    }
    return table;
}

// Writes each value anew under the current locale and compares it with the stored text, then reads
// it back. Reading gives the rounded value, not the original, and writing that again must give the
// same text, so a second pass changes nothing.
void checkRoundTrips(const std::vector<RoundTrip>& table) {
    // Plain form: up to 15 digits before the point, no leading zeros, no zero at the end of the
    // fraction. Exponent form: one digit other than 0 before the point. The point is a literal
    // one, so a decimal comma fails here.
    static const std::regex shape(
        "-?(0|[1-9][0-9]{0,14})(\\.[0-9]*[1-9])?"
        "|-?[1-9](\\.[0-9]*[1-9])?E[+-][0-9]{2,3}");
    for (const RoundTrip& r : table) {
        const std::string text = NumText(r.value);
        SCOPED_TRACE(text);
        ASSERT_EQ(text, r.text);
        ASSERT_TRUE(std::regex_match(text, shape));
        const double back = readNumber(text);
        ASSERT_EQ(back, r.rounded);
        ASSERT_EQ(NumText(back), text);
        ASSERT_EQ(strictNumber(text), back);
    }
}

TEST(NumText, RoundTripsThroughReadNumber) {
    checkRoundTrips(roundTripTable());
}

// Restores the C and C++ global locales however the test ends.
class LocaleGuard {
public:
    // With nullptr setlocale only asks for the current name. The answer is copied, since a later
    // setlocale may overwrite the buffer it points to.
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() {
        // The C++ locale goes first: setting a named one also sets the C locale, so the saved C
        // name has to be put back last.
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, saved_.c_str());
    }
    // A copy would restore the locales a second time, at a moment of its own.
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    // Switches both locales to name; false if it is not installed.
    static bool use(const char* name) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            return false;
        }
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
            // The C locale alone is switched; that is what printf-style code would see.
        }
        return true;
    }

private:
    std::string saved_;
    // A default-constructed std::locale is a copy of the global one at that moment, so the guard
    // has to exist before use() is called.
    std::locale savedCpp_;
};

TEST(NumText, RoundTripsTheSameUnderACommaDecimalLocale) {
    // Has to come before the switch below; afterwards printf and strtod would work with a comma.
    const std::vector<RoundTrip> table = roundTripTable();
    LocaleGuard guard;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        // An installed name is not enough: the decimal point really in effect is looked at, and
        // the next name is tried if it is no comma.
        if (LocaleGuard::use(name) && std::localeconv()->decimal_point[0] == ',') {
            SCOPED_TRACE(name);
            checkRoundTrips(table);
            return;
        }
    }
    // Still run under a named non-classic locale, but say clearly that the point was not tested.
    if (LocaleGuard::use("C.UTF-8")) {
        checkRoundTrips(table);
    }
    GTEST_SKIP() << "no comma-decimal locale installed (tried de_DE.UTF-8, fr_FR.UTF-8); "
                    "generate de_DE.UTF-8 with the locales package to run this test";
}

// Holds for texts that are not clean numbers too: "Done." and "" give 0 from both functions, and
// "6d" gives 6.
TEST(StrictNumber, EqualsReadNumber) {
    const std::vector<std::string> texts = {"120", "300",   "3599",    "59",    "5000", "0", "-3",
                                            "2.3", "1E+15", "1.5E-07", "Done.", "",     "6d"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(strictNumber(text), readNumber(text));
    }
}

}  // namespace
}  // namespace corvalund
