#include "core/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fendrik {

namespace {

// Far above any real settings file; a larger one is not read into memory.
constexpr qint64 kMaxFileSize = 1 << 20;
// Links followed to the file, as the system itself follows them.
constexpr int kMaxLinks = 40;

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

// The file that the path names once every link on the way is followed; the path itself when it
// is no link. A relative link is taken from the folder that holds it. The path is not cleaned,
// so that ".." after a linked folder means what it means to the system.
QString FollowLinks(const QString& path) {
    QByteArray current = QFile::encodeName(path);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat found {};
        if (::lstat(current.constData(), &found) != 0 || !S_ISLNK(found.st_mode))
            break;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), target.size());
        if (length <= 0 || length >= target.size())
            break;
        target.truncate(length);
        if (!target.startsWith('/'))
            target.prepend(current.left(current.lastIndexOf('/') + 1));
        current = target;
    }
    return QFile::decodeName(current);
}

// Every byte, however the writer splits them; false with errno at the first failure.
bool WriteAll(const FileWriter& writer, int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = writer.write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC; // nothing more goes in
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

// Flushes the file to the disk and closes it; a full disk or a failing device may report itself
// only here. A file system that cannot sync (EINVAL) has nothing to report. False with errno.
bool SyncAndClose(const FileWriter& writer, int fd) {
    int result = 0;
    do {
        result = writer.sync(fd);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EINVAL) {
        const int cause = errno;
        writer.close(fd);
        errno = cause;
        return false;
    }
    return writer.close(fd) == 0;
}

// Makes a finished rename last through a crash; nothing to undo when it cannot.
void SyncFolderOf(const QByteArray& file) {
    const int slash = file.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? file.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString AsideName(const QString& path, const QString& stamp, int n) {
    return n == 1 ? QStringLiteral("%1.invalid-%2").arg(path, stamp)
                  : QStringLiteral("%1.invalid-%2-%3").arg(path, stamp).arg(n);
}

// A copy of the file that the link names, beside the link under a new name; nothing is left
// when any byte of it could not be written.
QString CopyAside(const QString& path, const QString& stamp, QString* error,
                  const FileWriter& writer) {
    const int source =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (source < 0) {
        *error = qt_error_string(errno);
        return {};
    }
    struct stat opened {};
    if (::fstat(source, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        *error = NotAPlainFile(opened.st_mode);
        ::close(source);
        return {};
    }
    QString aside;
    int fd = -1;
    for (int n = 1; n < 100 && fd < 0; ++n) {
        aside = AsideName(path, stamp, n);
        fd = ::open(QFile::encodeName(aside).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = qt_error_string(errno);
        ::close(source);
        return {};
    }
    bool failed = false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::read(source, block.data(), size_t(block.size()));
        if (length < 0 && errno == EINTR)
            continue;
        if (length == 0)
            break;
        if (length < 0 || !WriteAll(writer, fd, block.left(length))) {
            failed = true;
            break;
        }
    }
    int cause = errno;
    ::close(source);
    if (failed)
        writer.close(fd);
    else if (!SyncAndClose(writer, fd)) {
        failed = true;
        cause = errno;
    }
    if (failed) {
        ::unlink(QFile::encodeName(aside).constData());
        *error = qt_error_string(cause);
        return {};
    }
    return aside;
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
    if (bytes.size() > kMaxFileSize) {
        content.status = Status::TooLarge;
        content.error = QStringLiteral("larger than %1 bytes").arg(kMaxFileSize);
        return content;
    }
    content.status = Status::Invalid;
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

bool WriteSettingsFile(const QString& path, const QJsonObject& settings, QString* error,
                       const FileWriter& writer) {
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
    // a FIFO or a device.
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) == 0) {
        if (const QString why = NotAPlainFile(found.st_mode); !why.isEmpty()) {
            *error = why;
            return false;
        }
    } else if (errno != ENOENT) {
        *error = qt_error_string(errno);
        return false;
    }
    const QByteArray target = QFile::encodeName(FollowLinks(path));
    QByteArray temporary = target + ".new-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return false;
    }
    const auto fail = [&](int cause) {
        ::unlink(temporary.constData());
        *error = qt_error_string(cause);
        return false;
    };
    const QByteArray bytes = QJsonDocument(settings).toJson(QJsonDocument::Indented);
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !WriteAll(writer, fd, bytes)) {
        const int cause = errno;
        writer.close(fd);
        return fail(cause);
    }
    if (!SyncAndClose(writer, fd))
        return fail(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    SyncFolderOf(target);
    return true;
}

QString SetFileAside(const QString& path, QString* error, const FileWriter& writer) {
    const QByteArray name = QFile::encodeName(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    struct stat found {};
    if (::lstat(name.constData(), &found) == 0 && S_ISLNK(found.st_mode))
        return CopyAside(path, stamp, error, writer);
    QString aside;
    for (int n = 1; n < 100 && aside.isEmpty(); ++n) {
        const QString candidate = AsideName(path, stamp, n);
        if (::lstat(QFile::encodeName(candidate).constData(), &found) != 0)
            aside = candidate;
    }
    // Every name is taken: renaming over one would lose a copy kept before.
    if (aside.isEmpty()) {
        *error = qt_error_string(EEXIST);
        return {};
    }
    if (::rename(name.constData(), QFile::encodeName(aside).constData()) != 0) {
        *error = qt_error_string(errno);
        return {};
    }
    return aside;
}

} // namespace fendrik
