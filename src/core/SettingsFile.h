#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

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
        TooLarge,   // over the size limit, not read: set it aside before replacing it
        Ok,
    };
    Status status = Status::Missing;
    QJsonObject settings;
    QString error; // why it is unreadable, invalid or not read
};

// The calls that put a file's bytes on the disk, with the system's meaning and results. A test
// gives its own to fail as a full disk or a failing device does.
struct FileWriter {
    std::function<ssize_t(int fd, const void* data, size_t size)> write = ::write;
    std::function<int(int fd)> sync = ::fsync;
    std::function<int(int fd)> close = ::close;
};

// Reads only a plain file: a folder, FIFO, socket or device at the path is reported as
// unreadable without being opened, and the file is opened so that no race can make it block.
SettingsFileContent ReadSettingsFile(const QString& path);

// Creates the folder (owner-only) when missing and replaces the file in one step, mode 0600,
// once every byte is written and flushed to the disk. Follows a link to the file that it names,
// so that the link stays. Gives false with the cause when the file could not be written; the
// old file then stays as it was, no temporary file is left, and anything at the path that is
// no plain file is not touched.
bool WriteSettingsFile(const QString& path, const QJsonObject& settings, QString* error,
                       const FileWriter& writer = {});

// Keeps the file beside itself as it is under a new name, so that nothing of the operator's is
// lost when the defaults replace it: the file is renamed, or, when the path is a link, the file
// that it names is copied and the link stays for the defaults to be written through. Gives the
// new name, or an empty text with the cause; a failed copy leaves nothing behind.
QString SetFileAside(const QString& path, QString* error, const FileWriter& writer = {});

} // namespace fendrik
