// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ImportOptions.h"

#include <algorithm>

namespace quorvane {

// Turns the import's command-line options into HistoryReadOptions. The two name lists decide which
// words are accepted and which take a value; readImportOptionWords sorts raw words by them into
// flags and values, then hands both to readImportOptions, which checks the values and fills the
// options. Either reader returns the message for the first problem it meets, or nothing on
// success.
const std::vector<std::string_view>& importFlagOptions() {
    static const std::vector<std::string_view> flags{"--newest-first", "--oldest-first"};
    return flags;
}

const std::vector<std::string_view>& importValuedOptions() {
    static const std::vector<std::string_view> valued{"--columns", "--date-order", "--date-format"};
    return valued;
}

// Settings not named keep what `options` held. Fields are written as they are checked, so after an
// error the earlier ones may already have changed: a bad --columns still leaves a new dateOrder
// behind.
std::optional<std::string> readImportOptions(const std::vector<std::string>& flags,
                                             const std::map<std::string, std::string, std::less<>>& values,
                                             HistoryReadOptions& options, std::string_view command) {
    const auto has = [&](std::string_view flag) { return std::find(flags.begin(), flags.end(), flag) != flags.end(); };
    if (has("--newest-first") && has("--oldest-first")) return std::string(command) + " takes --newest-first or --oldest-first, not both";
    if (has("--newest-first")) options.undatedOrder = HistoryOrder::NewestFirst;
    if (has("--oldest-first")) options.undatedOrder = HistoryOrder::OldestFirst;
    if (const auto order = values.find("--date-order"); order != values.end()) {
        options.dateOrder = parseDateOrder(order->second);
        if (!options.dateOrder) return "--date-order takes MDY, DMY or YMD, not '" + order->second + "'";
    }
    if (const auto columns = values.find("--columns"); columns != values.end()) {
        if (const std::string why = columnsError(columns->second); !why.empty()) return "--columns: " + why;
        options.columns = columns->second;
    }
    if (const auto format = values.find("--date-format"); format != values.end()) {
        if (const std::string why = dateFormatError(format->second); !why.empty()) return why;
        options.dateFormat = format->second;
    }
    return std::nullopt;
}

std::optional<std::string> readImportOptionWords(const QStringList& words, HistoryReadOptions& options,
                                                 std::string_view command) {
    std::vector<std::string> flags;
    std::map<std::string, std::string, std::less<>> values;
    const std::vector<std::string_view>& flagNames = importFlagOptions();
    const std::vector<std::string_view>& valuedNames = importValuedOptions();
    for (qsizetype i = 0; i < words.size(); ++i) {
        const std::string word = words[i].toStdString();
        const std::size_t equals = word.find('=');
        // Without an '=' this is the whole word, since substr then runs to the end. Only the first
        // '=' splits: "--columns=a=b" gives the value "a=b".
        const std::string name = word.substr(0, equals);
        if (std::find(valuedNames.begin(), valuedNames.end(), name) != valuedNames.end()) {
            if (equals != std::string::npos) {
                values[name] = word.substr(equals + 1);
            } else if (i + 1 < words.size()) {
                // The next word is taken whatever it looks like, so "--columns --newest-first"
                // makes "--newest-first" the value; the increment keeps the loop from reading it
                // again. A repeated option overwrites its earlier value.
                values[name] = words[++i].toStdString();
            } else {
                return name + " needs a value";
            }
        } else if (equals == std::string::npos && std::find(flagNames.begin(), flagNames.end(), word) != flagNames.end()) {
            // Only a bare flag gets here; "--newest-first=1" ends in the error below. Repeats do
            // no harm, as the list is only searched.
            flags.push_back(word);
        } else {
            return "'" + word + "' is no option of the import";
        }
    }
    return readImportOptions(flags, values, options, command);
}

}  // namespace quorvane
