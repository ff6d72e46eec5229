// SPDX-License-Identifier: GPL-2.0-or-later
// HistoryReader: a result history as users download it (saved from a web page, a
// spreadsheet, another program) turned into the draws it holds, what was understood of
// it, or the faults of its lines.
//
// The file's layout is decided from a sample of its first lines, then every line is read
// with it in one pass:
// - text as TextDecoding gives it; a no-break space counts as a blank; dates written as
//   --date-format tells rewritten year first (DateFormat);
// - the separator a first line "sep=;" names, or else the one under which most sample
//   lines read as draws (ties go to the one FieldSplitting ranks first; blanks are always
//   tried);
// - where the draws begin: the header is the line just before them when it is not itself
//   a draw, or the shape of one; lines before the header, and lines after the last draw,
//   that hold no draw are skipped and counted; a line among the draws that holds none is
//   skipped and counted in a dated file (the dates show a missing draw), and a fault in an
//   undated one, as is any line with a date that is no sound draw;
// - the columns as ColumnChoice decides them, or as --columns tells, in the file's own
//   field numbers (a date told by its first field reads across as many as it takes);
// - dates in any form DateReading reads, the whole file in one order: the one the dates
//   admit; where day and month could be either way round, the one under which every date
//   is a draw date, then the one under which the draws follow each other, then the one
//   under which the file joins the archive (the caller's joinsArchive); otherwise the
//   file is refused and --date-order named;
// - a file read without dates that has a column of dates (DateColumns) is refused: never
//   misdated;
// - with dates, the draws must follow each other (a file may begin at any draw) and the
//   dates tell whether the newest comes first; without, the caller must say;
// - a last line without a line end that reads unlike the lines before it refuses the file
//   as cut short (CutLines).
//
// Memory: the decoded text, the sample, the draws (never more than 18,906 + 1) and the
// faults kept. Nothing is allocated per line in the pass. Not done here: joining the
// history to the archive, or any file access.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ArchiveFormat.h"
#include "import/ColumnChoice.h"
#include "import/DateReading.h"
#include "import/DrawSequence.h"
#include "import/FieldSplitting.h"
#include "import/FileHistory.h"
#include "import/TextDecoding.h"

namespace quorvane {

inline constexpr std::size_t SampleLines = 200;

struct HistoryReadOptions {
    std::optional<HistoryOrder> undatedOrder;  // --oldest-first or --newest-first; dates overrule it
    std::optional<DateOrder> dateOrder;        // --date-order
    std::string columns;                       // --columns as given; empty to decide from the file
    std::string dateFormat;                    // --date-format as given; empty for the forms known
    std::size_t faultLimit = 50;
    // The separator, where the text was written from cells (another kind of file): a cell
    // is never split again, whatever it holds.
    std::optional<Separator> separator;
    // Lines written as the first sound one are read in one scan (LineShape); off, every
    // line is read the general way, which gives the same reading, only slower: for
    // checking that.
    bool oneScan = true;
    // Whether a history joins the archive; asked only to settle a date order that both
    // readings allow.
    std::function<bool(const FileHistory&)> joinsArchive;
};

// --date-order's value: MDY, DMY or YMD, in any letter case.
std::optional<DateOrder> parseDateOrder(std::string_view text);

// What is wrong with a --date-format value, or empty.
std::string dateFormatError(std::string_view text);

// What is wrong with a --columns value whatever the file, or empty: for checking the
// command line before the file is read. The reader checks it again, with the header.
std::string columnsError(std::string_view text);

enum class DateOrderBy {
    Dates,      // the dates admit only one
    Told,       // --date-order
    Header,     // the header names the date's fields: "Month", "Day", "Year" apart
    DrawDates,  // the only reading under which every date is a draw date
    Sequence,   // the only reading under which the draws follow each other
    Archive,    // the only reading under which the file joins the archive
};

struct HistoryUnderstanding {
    // What kind of file it is and what was taken from it, for a file that is not delimited
    // text ("HTML page: tables 2 and 3 of 4 joined, UTF-8"); empty for delimited text.
    std::string kind;
    TextEncoding encoding = TextEncoding::Utf8;
    std::optional<Separator> separator;
    bool drawsFound = false;     // a line of the sample reads as a draw: where they begin is known
    std::size_t headerLine = 0;  // 0: no header
    std::vector<std::string> header;  // its fields
    std::size_t skippedBefore = 0;    // lines before the draws (the header not counted)
    std::size_t skippedAfter = 0;
    std::size_t skippedAmong = 0;     // dated files: lines among the draws that hold none (pages)
    bool separatorByLine = false;     // a first line "sep=;" told it
    std::size_t unendedLine = 0;      // the last line, when it has no line end and reads like the others
    ColumnsBy columnsBy = ColumnsBy::Content;
    std::optional<ColumnNote> date;
    std::vector<ColumnNote> numbers;  // five, or the one holding all five
    std::vector<ColumnNote> ignored;
    std::optional<DateOrder> dateOrder;  // dated files
    DateOrders admittedOrders;           // dated files: the orders every date of the sample admits
    DateOrderBy dateOrderBy = DateOrderBy::Dates;
    DateForm dateForm;  // as the first draw writes its date
    std::string dateFormat;  // --date-format, when the dates were read with it
    bool weekdays = false;
    std::optional<HistoryOrder> order;
    bool orderByDates = false;
    int draws = 0;
    int firstDraw = 0;  // index; with lastDraw only when draws > 0
    int lastDraw = 0;
};

struct HistoryReading {
    FileHistory history;               // empty when refused
    std::vector<ArchiveFault> faults;  // the first faultLimit faults of lines, in line order
    long long moreFaults = 0;          // faults found beyond those
    std::string refusal;               // why the file as a whole cannot be read, beside any faults
    HistoryUnderstanding understood;

    bool refused() const { return !refusal.empty() || !faults.empty() || moreFaults > 0; }
};

// Takes the bytes by value: moved in, UTF-8 is not copied.
HistoryReading readHistory(std::string bytes, const HistoryReadOptions& options = {});

// The first `count` non-blank lines of a file as the reader sees them, "3: TEXT", each
// cut after 100 bytes: for showing the user what the choices of a reading apply to.
inline constexpr std::size_t FirstLinesShown = 8;
std::vector<std::string> firstLinesAsRead(std::string bytes, std::size_t count);

// What was understood, as a few plain lines, each ending in a newline; only what is known
// (a file with no draw in its sample gets the first line alone):
//   text: UTF-8, comma-separated           (or the kind of file, when it is another)
//   header: line 3: Day,Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Bonus
//   skipped: 2 lines before the draws, 1 line after them
//   date: field 2 "Draw Date" (after the weekday in field 1 "Day"), month first (M/D/YYYY)
//   numbers: fields 3-7 "Ball 1" to "Ball 5"; ignored: field 8 "Bonus" (a bonus or extra number)
//   order: newest first, as the dates tell
//   draws: 300, draw 400 on 1995-11-08 to draw 699 on 1997-04-14
// Field numbers are the file's own, from 1, as the separator splits the first draw line.
std::string describeReading(const HistoryUnderstanding& understood);

}  // namespace quorvane
