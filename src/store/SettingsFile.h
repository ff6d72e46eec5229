// SPDX-License-Identifier: GPL-2.0-or-later
// SettingsFile: the program's few settings, in a small INI file of its own under
// $XDG_CONFIG_HOME/quorvane/ (by default ~/.config/quorvane/).
//
// It keeps that a message or a question was seen, and the source of updates (UpdateSource).
// A file that cannot be read or written costs only those: QSettings reports that in its
// status and goes on, and setting the source says so.
// Header only, so that tests and benchmarks that start the program can write it as the
// program would.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace quorvane {

// The first-start message about the shipped sample was closed.
inline constexpr const char* SampleNoticeClosedKey = "SampleNoticeClosed";

inline QString settingsFileIn(const QString& configHome) {
    return configHome + QStringLiteral("/quorvane/quorvane.ini");
}

inline QString settingsFile() {
    return settingsFileIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

// Writes the setting that the sample message was closed into the settings file of
// `configHome`, as closing the message does; whether it was written.
inline bool rememberSampleNoticeClosed(const QString& configHome) {
    QSettings settings(settingsFileIn(configHome), QSettings::IniFormat);
    settings.setValue(QString::fromUtf8(SampleNoticeClosedKey), true);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// The first draw saved onto the shipped sample was to be added to it: the question is not
// asked again.
inline constexpr const char* DrawsOntoSampleKey = "DrawsOntoSampleChosen";

inline bool rememberDrawsOntoSample(const QString& configHome) {
    QSettings settings(settingsFileIn(configHome), QSettings::IniFormat);
    settings.setValue(QString::fromUtf8(DrawsOntoSampleKey), true);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

inline bool drawsOntoSampleChosen() {
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QString::fromUtf8(DrawsOntoSampleKey), false).toBool();
}

}  // namespace quorvane
