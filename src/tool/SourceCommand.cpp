// SPDX-License-Identifier: GPL-2.0-or-later
// source [URL [OPTIONS] | --clear]: the address update fetches, with the import's options
// for it, kept in the settings file. No address is built in.
#include <QStringList>
#include <ostream>

#include "fetch/SourceAddress.h"
#include "store/ImportOptions.h"
#include "store/SettingsFile.h"
#include "store/UpdateSource.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {

// Keeps the address and import options that update falls back on, and shows or clears them.
// importOptionWords turns the options of a command line into words fit for storing; runSource
// saves them beside the address and shownWords quotes them for display. runSource takes its cases
// in order, --clear, no argument, then a URL, and each one returns. Options and address are both
// read successfully before storeSource is called, so a rejected command line leaves the stored
// source as it was.
QStringList importOptionWords(const Invocation& call) {
    QStringList words;
    // The words follow the order of the import's option lists, not the order typed, and a flag
    // given twice yields one word.
    for (std::string_view flag : importFlagOptions()) {
        if (call.has(flag)) words << QString::fromUtf8(flag.data(), static_cast<qsizetype>(flag.size()));
    }
    for (std::string_view option : importValuedOptions()) {
        if (const std::string* value = call.value(option)) {
            // Name and value are joined into a single word, so "--columns LIST" and
            // "--columns=LIST" are stored alike, and a value with a blank in it stays in one
            // piece.
            words << QString::fromUtf8(option.data(), static_cast<qsizetype>(option.size())) + QLatin1Char('=') +
                         QString::fromStdString(*value);
        }
    }
    return words;
}

namespace {

// The words as a shell would take them back: one with anything a shell reads as more than
// a letter (a blank, a quote, $, ;, a bracket...) in quotes.
std::string shownWords(const QStringList& words) {
    static constexpr std::string_view Plain =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=,.:/%+@";
    std::string shown;
    for (const QString& word : words) {
        std::string text = toStd(word);
        // Bytes outside ASCII are not in Plain either, so a word with an accented letter is quoted
        // too.
        if (text.find_first_not_of(Plain) != std::string::npos) {
            std::string quoted = "'";
            // A single quote cannot stand inside single quotes, so each one closes the quoting,
            // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
            for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            text = quoted + "'";
        }
        shown += (shown.empty() ? "" : " ") + text;
    }
    return shown;
}

int runSource(const Invocation& call, std::ostream& out, std::ostream& err) {
    const QStringList words = importOptionWords(call);
    if (call.has("--clear")) {
        if (!call.files.empty() || !words.isEmpty()) return misuse(err, "source --clear takes nothing else");
        if (!clearSource()) return refuse(err, "could not write " + toStd(settingsFile()));
        out << "No source is set now.\n";
        return ToolDone;
    }
    if (call.files.empty()) {
        // Without this check, options given without a URL would be dropped silently and the stored
        // address shown instead.
        if (!words.isEmpty()) return misuse(err, "source takes the import's options only after a URL");
        const std::optional<UpdateSource> source = storedSource();
        if (!source) {
            out << "No source is set. Set one with: " << ToolName << " source URL\n";
            return ToolDone;
        }
        out << toStd(source->address) << "\n";
        if (!source->options.isEmpty()) out << "  with " << shownWords(source->options) << "\n";
        return ToolDone;
    }
    HistoryReadOptions options;
    // The parsed options are not used further: reading them here only proves that they are valid.
    // What gets stored is the words, which update parses again on its own run.
    if (const std::optional<std::string> why = readImportOptions(call.flags, call.values, options, "source")) {
        return misuse(err, *why);
    }
    QString why;
    const std::optional<SourceAddress> address = readSourceAddress(fromArgument(call.files[0]), why);
    if (!address) return misuse(err, toStd(why));
    // The address is stored in the form text() gives, not as typed. update compares the stored
    // address with text() to tell whether it fetched the source itself.
    if (!storeSource({address->text(), words})) return refuse(err, "could not write " + toStd(settingsFile()));
    out << "update fetches " << toStd(address->text());
    if (!words.isEmpty()) out << " with " << shownWords(words);
    out << ".\n";
    return ToolDone;
}

}  // namespace

const Subcommand& sourceCommand() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. With 0 to 1 arguments allowed, runSource has to test files for emptiness before it
    // reads files[0].
    static const Subcommand command{
        "source", "[URL [--newest-first|--oldest-first] [--columns LIST] [--date-order MDY|DMY|YMD] [--date-format FORMAT] | --clear]",
        "Set the address update fetches the results from: the http or https address of\n"
        "a result file (a results page's download link, an open-data service's file),\n"
        "or a local file. Any file import reads will do. The import's options given\n"
        "with it are used for every update. Without an argument: shows the address.\n"
        "--clear forgets it.",
        withImportFlags({"--clear"}), importValuedOptions(), 0, 1,
        runSource,
    };
    return command;
}

}  // namespace quorvane
