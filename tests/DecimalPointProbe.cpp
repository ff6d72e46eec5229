// SPDX-License-Identifier: GPL-2.0-or-later
// Prints the C library's decimal point once the locale of its environment is in force, as
// a program sees it that calls setlocale(LC_ALL, "") at start-up (Qt does). The locale
// tests run it with exactly the environment they give the program: Qt follows LANG even
// where the C library lacks the locale, so only this tells whether a comma locale is
// really there to be tested.
#include <clocale>
#include <cstdio>

int main() {
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::puts("(the locale of the environment is missing)");
        return 1;
    }
    std::puts(std::localeconv()->decimal_point);
    return 0;
}
