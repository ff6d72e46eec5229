// SPDX-License-Identifier: GPL-2.0-or-later
// HistoryJoin: a history read from a result file, joined to the archive: what the archive
// becomes, what that does in the user's words, or why it is refused.
//
// The file may hold the whole history or only its latest part; draws held by both must
// agree, and the file must reach the archive without a gap. Only `replace` lets a file
// change stored draws or shorten the archive: the archive then becomes exactly the file's
// history. While the user has no archive of their own the file replaces the shipped
// sample, which is constructed, so real results are never joined to it.
//
// It decides only: it reads and writes no file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/DrawRecord.h"
#include "import/FileHistory.h"

namespace quorvane {

struct JoinOptions {
    bool archiveIsSample = false;  // the archive is the shipped sample: the user has none
    bool replace = false;          // the archive is to become exactly the file's history
};

// A stored draw the file holds with other numbers.
struct DrawDifference {
    int draw = 0;
    DrawRecord stored;
    DrawRecord file;
};

inline constexpr std::size_t ListedDifferences = 20;

struct JoinResult {
    bool refused = false;
    // Why, one line each, when refused: the reason first, then any differences.
    std::vector<std::string> refusal;

    // What the join does, when not refused: "adds 12 draws: 663..674, 1997-02-21 to
    // 1997-03-17", "changes nothing", "replaces the archive: 3 draws changed, 201 removed",
    // "replaces the shipped sample with 4,000 draws: 0..3999, ...".
    std::string summary;
    // How the archive after differs from the archive before, draw by draw: draws held by
    // both with other numbers, draws only after, draws only before.
    int added = 0;
    int changed = 0;
    int removed = 0;
    bool replacesSample = false;
    std::vector<DrawRecord> archive;  // the archive after the join; empty when refused

    // The first ListedDifferences stored draws the file holds otherwise, with or without
    // `replace`, and how many more there are.
    std::vector<DrawDifference> differences;
    int moreDifferences = 0;

    // Nothing to write: the file agrees with the archive and adds no draw.
    bool changesNothing() const { return !refused && !replacesSample && added + changed + removed == 0; }
};

JoinResult joinHistory(const std::vector<DrawRecord>& archive, FileHistory file, JoinOptions options = {});

}  // namespace quorvane
