#include "core/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fendrik {

namespace {

// Far above any real settings file; a larger one is not read into memory.
constexpr qint64 kMaxFileSize = 1 << 20;

// Why what lies at the settings path is not taken for the file; empty for a plain file. Opening
// a FIFO for reading waits for a writer, and opening a device may act on it.
QString NotAPlainFile(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("é uma pasta, não um arquivo comum");
    if (S_ISFIFO(mode))
        return QStringLiteral("é um pipe nomeado (FIFO), não um arquivo comum");
    if (S_ISSOCK(mode))
        return QStringLiteral("é um socket, não um arquivo comum");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("é um dispositivo, não um arquivo comum");
    return QStringLiteral("não é um arquivo comum");
}

} // namespace

QString DefaultSettingsPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Quorin/IPFendrik_v16.json");
}

SettingsFileContent ReadSettingsFile(const QString& path) {
    using Status = SettingsFileContent::Status;
    SettingsFileContent content;
    const auto unreadable = [&content](const QString& cause) {
        content.status = Status::Unreadable;
        content.error = cause;
        return content;
    };
    const QByteArray name = QFile::encodeName(path);
    struct stat found {};
    if (::stat(name.constData(), &found) != 0) {
        const int cause = errno;
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0)
            return content;                        // nothing there
        return unreadable(qt_error_string(cause)); // a link that leads nowhere
    }
    if (const QString why = NotAPlainFile(found.st_mode); !why.isEmpty())
        return unreadable(why);
    // Non-blocking, and checked again once open: what was swapped in after the look above
    // is neither waited for nor read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return unreadable(qt_error_string(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const QString why = NotAPlainFile(opened.st_mode);
        ::close(fd);
        return unreadable(why);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable(file.errorString());
    }
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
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
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    // The save replaces the file by renaming over it, which would put a plain file in place of
    // a FIFO or a device; the save follows a link to its target.
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) == 0) {
        if (const QString why = NotAPlainFile(found.st_mode); !why.isEmpty()) {
            *error = why;
            return false;
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(settings).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString SetInvalidFileAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = QStringLiteral("%1.invalid-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(aside) && n < 100; ++n)
        aside = QStringLiteral("%1.invalid-%2-%3").arg(path, stamp).arg(n);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace fendrik
