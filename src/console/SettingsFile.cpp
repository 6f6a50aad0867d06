/*
 * Reads, writes and sets aside the per-user settings file. ReadSettingsFile sorts a path into
 * missing, unreadable, invalid or usable, in that order of checks, and hands back the JSON object
 * only in the last case. WriteSettingsFile makes the folder when needed and replaces the file
 * through QSaveFile, so a failed write leaves the old file in place. SetInvalidFileAside renames a
 * bad file to a stamped name beside it.
 */
#include "console/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace fendrik {

namespace {

// Far above any real settings file; a larger one is not read into memory.
constexpr qint64 kMaxFileSize = 1 << 20;

} // namespace

QString DefaultSettingsPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored as the XDG base directory rules require, and so is an
    // empty one.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Quorin/IPFendrik_v16.json");
}

SettingsFileContent ReadSettingsFile(const QString& path) {
    using Status = SettingsFileContent::Status;
    SettingsFileContent content;
    const QFileInfo info(path);
    // A dangling symlink is not missing: exists() follows the link and says no, but isSymLink()
    // says yes, so the open below fails and it is reported as unreadable.
    if (!info.exists() && !info.isSymLink())
        return content;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        content.status = Status::Unreadable;
        content.error = info.isDir() ? QStringLiteral("is a directory") : file.errorString();
        return content;
    }
    // One byte past the limit is asked for, so a file of exactly 1048576 bytes passes while one of
    // 1048577 reads 1048577 bytes and is turned away below.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        content.status = Status::Unreadable;
        content.error = file.errorString();
        return content;
    }
    // From here on every early return leaves the file as Invalid with its own error text.
    content.status = Status::Invalid;
    if (bytes.size() > kMaxFileSize) {
        content.error = QStringLiteral("larger than %1 bytes").arg(kMaxFileSize);
        return content;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        content.error = parse.errorString();
        return content;
    }
    if (!document.isObject()) {
        content.error = QStringLiteral("not a JSON object");
        return content;
    }
    content.status = Status::Ok;
    content.settings = document.object();
    return content;
}

bool WriteSettingsFile(const QString& path, const QJsonObject& settings, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
            return false;
        }
        // Only a folder made here is set to owner-only; a folder that already exists keeps its
        // mode, and parents that mkpath made keep the default one.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(settings).toJson(QJsonDocument::Indented));
    // A failed write above also makes commit fail, so the old file stays whole in either case.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString SetInvalidFileAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = QStringLiteral("%1.invalid-%2").arg(path, stamp);
    // Suffixes -2 to -99 are tried while the name is taken; after that the last name stands, and
    // QFile::rename fails on an existing target, giving an empty text.
    for (int n = 2; QFileInfo::exists(aside) && n < 100; ++n)
        aside = QStringLiteral("%1.invalid-%2-%3").arg(path, stamp).arg(n);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace fendrik
