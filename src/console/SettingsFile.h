#pragma once

#include <QJsonObject>
#include <QString>

// The per-user settings file: one JSON object of named values, replaced atomically on every
// write and readable by its owner only.
namespace fendrik {

// $XDG_CONFIG_HOME/Quorin/IPFendrik_v16.json, else ~/.config/Quorin/IPFendrik_v16.json.
QString DefaultSettingsPath();

struct SettingsFileContent {
    enum class Status {
        Missing,    // no file: the caller writes the defaults
        Unreadable, // the file exists but cannot be read; it must not be replaced
        Invalid,    // not a JSON object: set it aside before replacing it
        Ok,
    };
    Status status = Status::Missing;
    QJsonObject settings;
    QString error; // why it is unreadable or invalid
};

SettingsFileContent ReadSettingsFile(const QString& path);

// Creates the folder (owner-only) when missing and replaces the file in one step, mode 0600.
// Gives false with the cause when the file could not be written; the old file then stays.
bool WriteSettingsFile(const QString& path, const QJsonObject& settings, QString* error);

// Renames a file that holds no settings object beside itself, so that nothing of the
// operator's is lost when the defaults replace it. Gives the new name, or an empty text.
QString SetInvalidFileAside(const QString& path);

} // namespace fendrik
