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
        Unreadable, // something is there that cannot be read, or is no plain file; it must
                    // not be replaced
        Invalid,    // not a JSON object: set it aside before replacing it
        Ok,
    };
    Status status = Status::Missing;
    QJsonObject settings;
    QString error; // why it is unreadable or invalid
};

// Reads only a plain file: a folder, FIFO, socket or device at the path is reported as
// unreadable without being opened, and the file is opened so that no race can make it block.
SettingsFileContent ReadSettingsFile(const QString& path);

// Creates the folder (owner-only) when missing and replaces the file in one step, mode 0600.
// Gives false with the cause when the file could not be written; the old file then stays, and
// so does anything at the path that is no plain file.
bool WriteSettingsFile(const QString& path, const QJsonObject& settings, QString* error);

// Renames the file beside itself as it is, so that nothing of the operator's is lost when the
// defaults replace it. Gives the new name, or an empty text.
QString SetInvalidFileAside(const QString& path);

} // namespace fendrik
