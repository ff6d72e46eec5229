// SPDX-License-Identifier: GPL-2.0-or-later
#include "tool/ToolArguments.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "pictures/ScreenRender.h"

namespace quorvane {

// Sorts a command line into flags, valued options and plain arguments as a Subcommand row allows,
// then reads option values as numbers. readInvocation fills an Invocation, which has and value
// then search; has finds options of both kinds, value only those with a value. readNumbers builds
// on value and wholeNumber, and readScreenSettings is a call of it with fixed targets. misuse and
// refuse return the exit status, so a command can report and return in one statement.
bool Invocation::has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end() || values.contains(flag);
}

// Null means the option was not given; "-o=" gives a pointer to an empty string instead. The
// pointer leads into the map and lasts only as long as the Invocation.
const std::string* Invocation::value(std::string_view option) const {
    const auto it = values.find(option);
    return it == values.end() ? nullptr : &it->second;
}

std::optional<Invocation> readInvocation(const Subcommand& sub, const std::vector<std::string>& args,
                                         std::ostream& err) {
    Invocation call;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only the first "--" is swallowed; a later one is kept as a plain argument. A lone "-" is
        // too short to count as an option and is kept as well.
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            // Cuts at the first '=' only, so "--columns=a=b" gives the name --columns and the
            // value a=b. Without '=' the whole argument is the name.
            const std::string option = a.substr(0, a.find('='));
            if (std::find(sub.valued.begin(), sub.valued.end(), option) != sub.valued.end()) {
                if (option.size() < a.size()) {
                    call.values[option] = a.substr(option.size() + 1);
                } else if (i + 1 < args.size()) {
                    // The next argument is taken whatever it looks like, which lets "-o -"
                    // through; "-o --texts" likewise makes --texts the value. The increment keeps
                    // it from being read again.
                    call.values[option] = args[++i];
                } else {
                    misuse(err, "option '" + option + "' needs a value");
                    return std::nullopt;
                }
                continue;
            }
            // Compares the whole argument, not the part before '=', so a flag with a value, such
            // as "--texts=1", is unknown.
            if (std::find(sub.flags.begin(), sub.flags.end(), a) == sub.flags.end()) {
                misuse(err, "unknown option '" + a + "' for " + std::string(sub.name));
                return std::nullopt;
            }
            call.flags.push_back(a);
        } else {
            call.files.push_back(a);
        }
    }
    if (call.files.size() < sub.minFiles) {
        misuse(err, "missing argument; usage: " + std::string(ToolName) + " " + std::string(sub.name) + " " +
                        std::string(sub.arguments));
        return std::nullopt;
    }
    if (call.files.size() > sub.maxFiles) {
        misuse(err, "too many arguments for " + std::string(sub.name));
        return std::nullopt;
    }
    return call;
}

int misuse(std::ostream& err, std::string_view what) {
    err << ToolName << ": " << what << "\nTry '" << ToolName << " --help'.\n";
    return ToolMisuse;
}

int refuse(std::ostream& err, std::string_view what) {
    err << ToolName << ": " << what << "\n";
    return ToolRefused;
}

// "-5" gives -5, while "+5", " 5", "12x", an empty text and a number too large for int give
// nothing. Ranges are left to the caller.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (fault != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// An option not given leaves its target untouched, so a default set beforehand survives. Reading
// stops at the first bad value: its target is emptied, and those before it are already set.
std::optional<std::string> readNumbers(const Invocation& call, std::initializer_list<NumberOption> options) {
    for (const NumberOption& option : options) {
        const std::string* text = call.value(option.name);
        if (text == nullptr) continue;
        *option.into = wholeNumber(*text);
        if (!*option.into) return std::string(option.name) + " takes a whole number, not '" + *text + "'";
    }
    return std::nullopt;
}

std::optional<std::string> readScreenSettings(const Invocation& call, ScreenSettings& settings) {
    return readNumbers(call, {{"--number", &settings.TestedNumber},
                              {"--span", &settings.DrawsToTest},
                              {"--draw", &settings.SelectedDraw}});
}

}  // namespace quorvane
