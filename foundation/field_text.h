// The text a field holds and the number it reads as. Handlers read and write the same few
// fields many times a second, mostly whole numbers, so the text remembers the number it was
// written, rewrites a count's digits in place and spells a number out only when someone reads
// it. Whoever owns the text is told of a change by the setters' result, or by a callback.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numtext.h"
#include "foundation/text.h"

namespace corvalund {

namespace detail {

inline constexpr auto kPowersOfTen = [] {
    std::array<unsigned long long, 16> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

inline unsigned long long magnitude(long long n) {
    return n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
}

// Rewrites in place the digits of the whole number `text` shows as `was` to show `now`, when
// the sign and the number of digits stay: then the text keeps its length, and the leading
// digits the two numbers share (a count down changes one or two) stay as they are. False:
// nothing changed. The text is the number's digits, then suffixSize bytes.
inline bool rewriteDigits(std::string& text, std::size_t suffixSize, long long was, long long now) {
    if ((was < 0) != (now < 0)) {
        return false;
    }
    const std::size_t sign = was < 0 ? 1 : 0;
    const std::size_t digits = text.size() - suffixSize - sign;
    unsigned long long from = magnitude(was);
    unsigned long long to = magnitude(now);
    // Whole numbers below 10^15 have 1 to 15 digits; 0 is the one-digit number below 1.
    if (digits - 1 > 14 || to >= kPowersOfTen[digits] ||
        (digits > 1 && to < kPowersOfTen[digits - 1])) {
        return false;
    }
    // Digit by digit from the last, until the rest of both numbers is the same.
    char* p = text.data() + sign + digits;
    do {
        const unsigned long long high = to / 10;
        *--p = static_cast<char>('0' + (to - high * 10));
        to = high;
        from /= 10;
    } while (from != to);
    return true;
}

}  // namespace detail

// Sets a short text in place, as a field's text is set: a status bar's panel, every second.
void assignInPlace(std::string& to, std::string_view text);

class FieldText {
public:
    FieldText() = default;
    FieldText(const FieldText&) = delete;
    FieldText& operator=(const FieldText&) = delete;

    // The text. A number written since the last call is spelled out here, so read the text
    // again after it is written rather than keeping the reference.
    [[nodiscard]] const std::string& text() const {
        if (unspelled_) {
            spell();
        }
        return text_;
    }
    // readNumber(text()), read once for each text: a handler reads the same field many times.
    [[nodiscard]] double number() const {
        if (!numberKnown_) {
            number_ = readNumber(text());
            numberKnown_ = true;
        }
        return number_;
    }

    // Each setter returns whether the text changed; one that leaves it as it was changes
    // nothing else either.

    // Assigned in place, so a caption rewritten every second keeps its storage.
    bool set(std::string_view text) {
        const std::string& now = FieldText::text();
        if (text.size() == now.size() && sameBytes(text.data(), now.data(), text.size())) {
            return false;
        }
        replace(text);
        return true;
    }
    // set(NumText(v) + suffix). Writing the whole number the text already shows, with the
    // same suffix, is noticed without formatting it; a whole number with a suffix that cannot
    // continue it is known without reading its text back. The digits of a whole number are
    // spelled out when the text is first read: most numbers a tick writes are written again
    // before anyone reads them.
    bool setNumber(double v, std::string_view suffix = {}) {
        bool changes = false;
        if (!shows(v, suffix)) {
            writeNumber(v, suffix, [&changes] { changes = true; });
        }
        return changes;
    }
    // setNumber of a number the text may not show yet (the caller has asked shows()), calling
    // changed() when the text changes: inline, so that the owner of the text tells its front
    // end in the same call.
    template <class Changed>
    void writeNumber(double v, std::string_view suffix, Changed&& changed);
    // Whether the text is the whole number v followed by suffix, as setNumber last wrote it.
    // Inline, as most fields receive the number they already show. The suffix ends text_
    // whether or not the digits are spelled out.
    [[nodiscard]] bool shows(double v, std::string_view suffix) const {
        return suffix.size() < kNotWritten && writtenSuffix_ == suffix.size() && v == written_ &&
               sameBytes(text_.data() + text_.size() - suffix.size(), suffix.data(), suffix.size());
    }
    // The bytes [at, at + count) become text: typing at the end appends. The caller has
    // checked the range and that the text changes.
    void edit(std::size_t at, std::size_t count, std::string_view text);
    // The text at design, whatever it was.
    void design(std::string text) {
        text_ = std::move(text);
        forgetNumbers();
    }

    // set(Joined() << from.text() << suffix). While from shows a whole number it was
    // written, bare, that is setNumber of the number with this suffix: nothing is spelled out
    // to join them, and a count down rewrites a digit in place.
    bool setNumberOf(const FieldText& from, std::string_view suffix) {
        if (from.isBareWhole()) {
            return setNumber(from.whole(), suffix);
        }
        return set(Joined() << from.text() << suffix);
    }
    // Whether the text is a whole number setNumber wrote with no suffix, and that number.
    [[nodiscard]] bool isBareWhole() const { return writtenSuffix_ == 0; }
    [[nodiscard]] double whole() const { return written_; }

    // Joined() << text(), without spelling out a number written unread.
    void joinTo(Joined& joined) const {
        if (!unspelled_) {
            joined << text_;
            return;
        }
        char digits[16];
        const char* const first =
            detail::writeWhole(digits + sizeof digits, static_cast<long long>(written_));
        joined << std::string_view(first, static_cast<std::size_t>(digits + sizeof digits - first))
               << text_;
    }

private:
    static constexpr std::uint8_t kNotWritten = 0xFF;
    // The longest suffix setNumber remembers; every handler's is a character or two.
    static constexpr std::size_t kLongestSuffix = 32;

    // Sets a text known to differ from the present one. In place when it fits, which
    // std::string::assign leaves to a general replace; the new text may be a part of the old
    // one, and so no longer than it: moved before the cut.
    void replace(std::string_view text) {
        if (text.size() <= text_.size()) {
            moveBytes(text_.data(), text.data(), text.size());
            text_.resize(text.size());
        } else {
            grow(text);
        }
        forgetNumbers();
    }
    void grow(std::string_view text);
    // Whether setNumber remembers the number it writes: a whole number, with a suffix no
    // longer than any handler writes.
    [[nodiscard]] static bool remembers(double v, std::string_view suffix) {
        return isPlainWhole(v) && suffix.size() <= kLongestSuffix;
    }
    // set(digits + suffix), for the numbers that are not remembered.
    bool writeText(std::string_view digits, std::string_view suffix);
    void forgetNumbers() {
        numberKnown_ = false;
        writtenSuffix_ = kNotWritten;
        unspelled_ = false;
    }
    // Writes the digits of written_ before the suffix text_ holds.
    void spell() const;
    // number_ after writing the whole number v with this suffix.
    void rememberNumber(double v, std::string_view suffix) {
        if (detail::endsPlainInteger(suffix)) {
            number_ = v + 0.0;  // -0 is written "0", which reads back as +0
            numberKnown_ = true;
        }
    }
    // Whether the text changes to NumText(v) + suffix, a form other than the one remembered.
    [[nodiscard]] bool differs(double v, std::string_view suffix) const;
    // Whether the last byte alone tells the text from any number followed by this suffix: a
    // digit and a suffix, or two suffixes that end apart. NumText never writes an empty text.
    [[nodiscard]] bool endsApart(std::string_view suffix) const {
        if (text_.empty() && !unspelled_) {
            return true;
        }
        const char last = text_.empty() ? '0' : text_.back();
        const bool digit = static_cast<unsigned char>(last - '0') < 10;
        return suffix.empty() ? !digit : last != suffix.back();
    }

    // While unspelled_, the text is NumText(written_) followed by text_, which holds only the
    // suffix; text() spells it out.
    mutable std::string text_;
    mutable bool unspelled_ = false;
    // number_ is readNumber(text_) when numberKnown_.
    mutable bool numberKnown_ = false;
    // Unless kNotWritten, text_ is NumText(written_) followed by its last writtenSuffix_ bytes,
    // written_ being a whole number below 10^15.
    std::uint8_t writtenSuffix_ = kNotWritten;
    mutable double number_ = 0.0;
    double written_ = 0.0;
};

// A text as a part of a caption: Joined() << hours << minutes.
inline Joined& operator<<(Joined& joined, const FieldText& part) {
    part.joinTo(joined);
    return joined;
}
inline Joined& operator<<(Joined&& joined, const FieldText& part) {
    return joined << part;
}

template <class Changed>
void FieldText::writeNumber(double v, std::string_view suffix, Changed&& changed) {
    if (!remembers(v, suffix)) {
        if (writeText(NumChars(v).view(), suffix)) {
            changed();
        }
        return;
    }
    const std::size_t k = suffix.size();
    // The text is NumText(written_) + suffix: any other whole number gives a different one.
    if (writtenSuffix_ == k && sameBytes(text_.data() + text_.size() - k, suffix.data(), k)) {
        if (unspelled_) {
            // Still only the suffix.
        } else if (detail::rewriteDigits(text_, k, static_cast<long long>(written_),
                                         static_cast<long long>(v))) {
            unspelled_ = false;  // a text that is read is kept spelled out, in place
        } else {
            moveBytes(text_.data(), text_.data() + text_.size() - k, k);
            text_.resize(k);
            unspelled_ = true;
        }
    } else if (endsApart(suffix) || differs(v, suffix)) {
        if (k <= text_.size()) {
            moveBytes(text_.data(), suffix.data(), k);
            text_.resize(k);
        } else if (k - text_.size() == 1 && k <= text_.capacity()) {
            text_.push_back('\0');  // a suffix where there was none; resize calls the library
            moveBytes(text_.data(), suffix.data(), k);
        } else {
            assignInPlace(text_, suffix);
        }
        unspelled_ = true;
    } else {
        // The same text in another form: nothing changes.
        written_ = v;
        writtenSuffix_ = static_cast<std::uint8_t>(k);
        rememberNumber(v, suffix);
        return;
    }
    numberKnown_ = false;
    written_ = v;
    writtenSuffix_ = static_cast<std::uint8_t>(k);
    rememberNumber(v, suffix);
    changed();
}

}  // namespace corvalund
