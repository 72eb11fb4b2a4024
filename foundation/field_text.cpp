#include "foundation/field_text.h"

namespace corvalund {

void assignInPlace(std::string& to, std::string_view text) {
    const std::size_t n = text.size();
    if (n <= to.size()) {
        moveBytes(to.data(), text.data(), n);
        to.resize(n);
    } else if (n - to.size() <= 16 && n <= to.capacity()) {
        // Growing by resize calls into the library; push_back stays inline.
        do {
            to.push_back('\0');
        } while (to.size() < n);
        moveBytes(to.data(), text.data(), n);
    } else {
        to.assign(text);
    }
}

void FieldText::grow(std::string_view text) {
    if (const std::size_t n = text.size(); n - text_.size() <= 4 && n <= text_.capacity()) {
        // A number that gains a digit or a suffix: push_back stays inline, where growing by
        // resize calls into the library.
        do {
            text_.push_back('\0');
        } while (text_.size() < n);
        moveBytes(text_.data(), text.data(), n);
    } else {
        text_.assign(text);
    }
}

void FieldText::edit(std::size_t at, std::size_t count, std::string_view text) {
    (void)FieldText::text();  // the edit is of the spelled-out text
    if (at == text_.size() && text.size() == 1) {
        text_.push_back(text.front());  // a typed key
    } else if (at == text_.size()) {
        text_.append(text);
    } else {
        text_.replace(at, count, text);
    }
    forgetNumbers();
}

bool FieldText::writeText(std::string_view digits, std::string_view suffix) {
    char joined[48];
    if (digits.size() + suffix.size() > sizeof joined) {
        return set(std::string(digits) + std::string(suffix));  // no handler writes one so long
    }
    digits.copy(joined, digits.size());
    suffix.copy(joined + digits.size(), suffix.size());
    return set(std::string_view(joined, digits.size() + suffix.size()));
}

void FieldText::spell() const {
    char joined[16 + kLongestSuffix];
    char* const middle = joined + 16;
    const char* const first = detail::writeWhole(middle, static_cast<long long>(written_));
    const std::size_t suffix = text_.copy(middle, kLongestSuffix);  // all of it: no longer
    assignInPlace(text_, {first, static_cast<std::size_t>(middle - first) + suffix});
    unspelled_ = false;
}

bool FieldText::differs(double v, std::string_view suffix) const {
    char joined[16 + kLongestSuffix];
    char* const middle = joined + 16;
    const char* const first = detail::writeWhole(middle, static_cast<long long>(v));
    suffix.copy(middle, suffix.size());
    const std::string_view text(first, static_cast<std::size_t>(middle - first) + suffix.size());
    const std::string& now = FieldText::text();
    return text.size() != now.size() || !sameBytes(text.data(), now.data(), text.size());
}

}  // namespace corvalund
