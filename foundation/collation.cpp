#include "foundation/collation.h"

#include <unicode/ucol.h>

#include <climits>

namespace corvalund {

namespace {

// One collator for the program; opened at the first comparison.
class RootCollator {
public:
    RootCollator() {
        UErrorCode status = U_ZERO_ERROR;
        // "" is the root collation: no locale's tailoring, and never the default locale's.
        collator_ = ucol_open("", &status);
        if (U_FAILURE(status)) {
            ucol_close(collator_);
            collator_ = nullptr;
            return;
        }
        ucol_setStrength(collator_, UCOL_PRIMARY);
    }
    RootCollator(const RootCollator&) = delete;
    RootCollator& operator=(const RootCollator&) = delete;
    ~RootCollator() { ucol_close(collator_); }

    [[nodiscard]] const UCollator* get() const { return collator_; }

private:
    UCollator* collator_ = nullptr;
};

}  // namespace

int collate(std::string_view a, std::string_view b) {
    static const RootCollator root;
    if (root.get() != nullptr && a.size() <= INT32_MAX && b.size() <= INT32_MAX) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order =
            ucol_strcollUTF8(root.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                             static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status)) {
            return order;
        }
    }
    // Only without ICU's data: code point order, which is still total.
    return a.compare(b);
}

}  // namespace corvalund
