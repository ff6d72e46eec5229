// SPDX-License-Identifier: GPL-2.0-or-later
// A locale that writes decimals with a comma, put in force in this process for the C
// library and as the C++ global locale for as long as the object lives; the C locale
// comes back after. A locale that is missing on the machine is a fault, not a reason to
// skip: in the C locale every test of locale independence would pass without testing.
#pragma once

#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>

namespace quorvane::testing {

class CommaLocale {
public:
    explicit CommaLocale(const std::string& name) {
        if (std::setlocale(LC_ALL, name.c_str()) == nullptr) {
            fault = "the locale " + name + " is missing (scripts/setup generates it)";
            return;
        }
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
            fault = "the C++ library cannot make the locale " + name;
            return;
        }
        // What the C library's printf writes now, which is what a formatting path that
        // follows the locale would write.
        char half[16];
        std::snprintf(half, sizeof half, "%.1f", 0.5);
        if (std::string(half) != "0,5") fault = "under " + name + " printf writes " + half + ", not 0,5";
    }
    ~CommaLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Empty once the locale is in force; otherwise what went wrong.
    std::string fault;
};

}  // namespace quorvane::testing
