// SPDX-License-Identifier: GPL-2.0-or-later
// UpdateSource: where `update` and Ctrl+U fetch the results from, kept in the settings file:
// the address as the user set it, the import's options for it (ImportOptions' words), and
// what the server last said of the file, for a conditional request.
//
// What the server said is kept only together with a hash of the archive that the update
// left holding the whole download, and is offered again only while the archive still has
// that hash: after an undo, a restore, an entry saved or a refused import, the next update
// fetches the file in full, since "unchanged" would then no longer mean "already imported".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane {

struct UpdateSource {
    QString address;
    QStringList options;  // the import's options, as words
};

// The source set with `source`, or nothing while none is.
std::optional<UpdateSource> storedSource();
// Keeps `source` in place of any before, and forgets what the server said of the old one.
// Whether the settings file was written.
bool storeSource(const UpdateSource& source);
bool clearSource();

struct SourceValidators {
    QByteArray etag;
    QByteArray lastModified;
};

// The validators kept for `address`, while the archive still has the hash they were kept
// with; nothing otherwise.
std::optional<SourceValidators> validatorsFor(const QString& address);
// Keeps `validators` for `address` with the hash of the archive as it is now. Empty
// validators forget any kept.
void rememberValidators(const QString& address, const SourceValidators& validators);
void forgetValidators();

// SHA-256 of the user's archive file as it is on disk, or of the shipped sample while there
// is none.
QByteArray archiveHash();

}  // namespace quorvane
