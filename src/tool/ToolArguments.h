// SPDX-License-Identifier: GPL-2.0-or-later
// ToolArguments: how every command of quorvane-archive is described and how its arguments
// are read, so that each command can live in a file of its own.
//
// A command is one Subcommand: its name, its help, the options it takes and how many other
// arguments. readInvocation checks the arguments against it; the command's run gets what
// was given and reports through misuse (exit 2) and refuse (exit 1).
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tool/ArchiveTool.h"

namespace quorvane {

struct ScreenSettings;

inline constexpr std::string_view ToolName = "quorvane-archive";

struct Invocation {
    std::vector<std::string> files;  // the arguments that are no option, in order
    std::vector<std::string> flags;
    std::map<std::string, std::string, std::less<>> values;  // of the options that take one; the last given
    bool has(std::string_view flag) const;
    const std::string* value(std::string_view option) const;
};

using Run = int (*)(const Invocation&, std::ostream& out, std::ostream& err);

struct Subcommand {
    std::string_view name;
    std::string_view arguments;  // as the help shows them
    std::string_view help;
    std::vector<std::string_view> flags;
    std::vector<std::string_view> valued;  // options followed by a value ("-o FILE" or "-o=FILE")
    std::size_t minFiles;
    std::size_t maxFiles;
    Run run;
};

// The arguments after the command's name, read as `command` takes them ("--" ends the
// options); nothing, once misuse has told `err` why, when they do not fit.
std::optional<Invocation> readInvocation(const Subcommand& command, const std::vector<std::string>& arguments,
                                         std::ostream& err);

// Writes "quorvane-archive: WHAT" and the hint to the help; returns ToolMisuse.
int misuse(std::ostream& err, std::string_view what);
// Writes "quorvane-archive: WHAT"; returns ToolRefused.
int refuse(std::ostream& err, std::string_view what);

// The whole of `text` as a decimal number, or nothing.
std::optional<int> wholeNumber(const std::string& text);

struct NumberOption {
    std::string_view name;
    std::optional<int>* into;
};

// Reads each of `options` that `call` gives as a whole number; why one is not, or nothing.
std::optional<std::string> readNumbers(const Invocation& call, std::initializer_list<NumberOption> options);

// --number, --span and --draw, as render and figures take them; not yet checked against
// the screen.
std::optional<std::string> readScreenSettings(const Invocation& call, ScreenSettings& settings);

}  // namespace quorvane
