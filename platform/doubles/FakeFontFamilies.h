#pragma once
// Test double for the installed fonts: the names the test gives. While it lives, it is the
// installed provider.

#include "platform/FontFamilies.h"

namespace platform {

class FakeFontFamilies final : public FontFamilies {
public:
    explicit FakeFontFamilies(QStringList names)
        : names_(std::move(names)), previous_(setFontFamilies(this)) {}
    ~FakeFontFamilies() override { setFontFamilies(previous_); }
    FakeFontFamilies(const FakeFontFamilies&) = delete;
    FakeFontFamilies& operator=(const FakeFontFamilies&) = delete;

    QStringList families() override { return names_; }

private:
    QStringList names_;
    FontFamilies* previous_;
};

} // namespace platform
