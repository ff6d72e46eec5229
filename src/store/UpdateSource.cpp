// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/UpdateSource.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>

#include "store/ArchiveStore.h"
#include "store/SettingsFile.h"

namespace quorvane {
namespace {

// Keeps the update source and the server's validators as keys of one ini file, opened afresh by
// the public functions that use it. Storing or clearing a source drops the validators, so they do
// not outlive the address they came with. rememberValidators ties them to an address and to what
// archiveHash() gives at that moment, and validatorsFor hands them back only while both still
// match. So rememberValidators has to run after the archive has reached its final state.
const QString AddressKey = QStringLiteral("Source/Address");
const QString OptionsKey = QStringLiteral("Source/Options");
const QString ValidatedKey = QStringLiteral("Source/ValidatedAddress");
const QString EtagKey = QStringLiteral("Source/ETag");
const QString LastModifiedKey = QStringLiteral("Source/LastModified");
const QString HashKey = QStringLiteral("Source/ArchiveHash");

// QSettings may delay its writes, so the status is read after sync(); before it, NoError could
// stand for a write not yet tried.
bool written(QSettings& settings) {
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void removeValidators(QSettings& settings) {
    for (const QString& key : {ValidatedKey, EtagKey, LastModifiedKey, HashKey}) settings.remove(key);
}

}  // namespace

std::optional<UpdateSource> storedSource() {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString address = settings.value(AddressKey).toString();
    if (address.isEmpty()) return std::nullopt;
    return UpdateSource{address, settings.value(OptionsKey).toStringList()};
}

bool storeSource(const UpdateSource& source) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(AddressKey, source.address);
    if (source.options.isEmpty()) {
        settings.remove(OptionsKey);
    } else {
        settings.setValue(OptionsKey, source.options);
    }
    removeValidators(settings);
    return written(settings);
}

bool clearSource() {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.remove(AddressKey);
    settings.remove(OptionsKey);
    removeValidators(settings);
    return written(settings);
}

QByteArray archiveHash() {
    QFile file(userArchivePath());
    // The fallback has to be chosen before open(), because the file name cannot be changed on an
    // open file.
    if (!file.exists()) file.setFileName(QStringLiteral(":/draws.csv"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A failed open or read gives an empty hash, which validatorsFor and rememberValidators both
    // take as "no match possible".
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
    return hash.result().toHex();
}

std::optional<SourceValidators> validatorsFor(const QString& address) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    if (settings.value(ValidatedKey).toString() != address) return std::nullopt;
    const QByteArray kept = settings.value(HashKey).toByteArray();
    // Without the emptiness test, a missing stored hash would equal the empty hash of an
    // unreadable archive.
    if (kept.isEmpty() || kept != archiveHash()) return std::nullopt;
    SourceValidators validators{settings.value(EtagKey).toByteArray(), settings.value(LastModifiedKey).toByteArray()};
    if (validators.etag.isEmpty() && validators.lastModified.isEmpty()) return std::nullopt;
    return validators;
}

void rememberValidators(const QString& address, const SourceValidators& validators) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // Removing first means that an unreadable archive or two empty validators leave nothing kept,
    // rather than the previous answer. One validator of the two is enough to keep.
    removeValidators(settings);
    const QByteArray hash = archiveHash();
    if (!hash.isEmpty() && (!validators.etag.isEmpty() || !validators.lastModified.isEmpty())) {
        settings.setValue(ValidatedKey, address);
        settings.setValue(EtagKey, validators.etag);
        settings.setValue(LastModifiedKey, validators.lastModified);
        settings.setValue(HashKey, hash);
    }
    settings.sync();
}

void forgetValidators() {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    removeValidators(settings);
    settings.sync();
}

}  // namespace quorvane
