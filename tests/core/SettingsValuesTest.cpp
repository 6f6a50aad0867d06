/*
 * Tests the settings table and the settings file. The table check covers unique names and
 * controls, address defaults that survive a decode and encode, and a few default values. Addresses
 * are stored as eight upper-case hex digits. ReadSettingsFile sorts a file into Missing, Ok,
 * Invalid, TooLarge or Unreadable. WriteSettingsFile writes with owner-only permissions and keeps
 * the old file when a write fails, while SetFileAside moves or copies a file to a free timestamped
 * '.invalid-' name. A FileWriter lets the write, flush and close calls be replaced so that they
 * fail on purpose.
 */
#include "core/SettingsValues.h"
#include "core/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace fendrik;

namespace {

// Builds the four octet texts of one address.
std::array<QString, 4> Octets(const char* a, const char* b, const char* c, const char* d) {
    return {QString(a), QString(b), QString(c), QString(d)};
}

} // namespace

TEST(SettingsTable, EachValueAndControlOnceAndTheDefaultsMatchTheirKinds) {
    QSet<QString> names, controls;
    for (const SettingDecl& decl : Settings()) {
        SCOPED_TRACE(decl.name);
        EXPECT_FALSE(names.contains(decl.name));
        names.insert(decl.name);
        for (const char* control : decl.controls) {
            // A null entry in controls is an unused slot and is skipped.
            if (!control)
                continue;
            EXPECT_FALSE(controls.contains(control)) << control;
            controls.insert(control);
        }
        if (decl.kind == SettingKind::Address) {
            // An address default must come back unchanged after decoding and encoding, so it must
            // already be in the stored eight-digit form.
            EXPECT_EQ(EncodeAddressText(*DecodeAddressText(QString(decl.defaultText))),
                      QString(decl.defaultText));
        }
    }
    EXPECT_EQ(controls.size(), 40 - 9 + 9 * 4);
    // The startup switch must be the last entry of the table.
    EXPECT_STREQ(Settings().back().name, kStartupSwitch);
    const QJsonObject defaults = DefaultSettings();
    EXPECT_EQ(defaults.size(), kSettingCount);
    EXPECT_EQ(defaults.value("MsgInic").toString(), "**QUORIN** ");
    EXPECT_EQ(defaults.value("CfgPorta").toString(),
              QString::fromUtf8("1 porta / L1 = Entrada / L2 = Saída"));
    EXPECT_EQ(defaults.value("chkbox_Broadcast").toInt(), 1);
}

TEST(AddressText, SavesEachOctetAsTwoUpperCaseDigitsOrNothing) {
    const struct {
        const char* name;
        std::array<QString, 4> octets;
        const char* stored; // nullptr: the save fails at this value
    } rows[] = {
        {"controller", Octets("192", "168", "0", "200"), "C0A800C8"},
        {"small octets get a zero", Octets("10", "0", "9", "1"), "0A000901"},
        {"leading zeros typed", Octets("007", "00", "255", "0"), "0700FF00"},
        {"empty field", Octets("192", "168", "", "1"), nullptr},
        {"octet above 255", Octets("192", "168", "1", "300"), nullptr},
        {"256", Octets("256", "0", "0", "0"), nullptr},
        {"negative", Octets("-1", "0", "0", "0"), nullptr},
        {"no number", Octets("1a", "0", "0", "0"), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Encoding gives no value when any octet is empty, not a number, negative or above 255.
        // Otherwise each octet gives two upper-case hex digits, as 200 gives C8.
        const auto text = EncodeAddressText(row.octets);
        if (row.stored)
            EXPECT_EQ(text, QString(row.stored));
        else
            EXPECT_FALSE(text.has_value()) << qPrintable(*text);
    }
}

TEST(AddressText, LoadsEightUpperCaseDigitsOrFails) {
    const struct {
        const char* stored;
        std::array<QString, 4> octets; // empty: the load fails at this value
    } rows[] = {
        {"C0A800C8", Octets("192", "168", "0", "200")},
        {"00000000", Octets("0", "0", "0", "0")},
        {"C0A80112C", Octets("192", "168", "1", "18")}, // only eight characters are read
        {"C0A80005 tail", Octets("192", "168", "0", "5")},
        {"", {}},
        {"C0A800", {}},
        {"C0A800C", {}},
        {"c0a800c8", {}},
        {"C0A8 0C8", {}},
        {"C0A8G0C8", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const auto octets = DecodeAddressText(QString(row.stored));
        // A default-constructed array holds null strings, which marks the rows expected to fail.
        if (row.octets[0].isNull())
            EXPECT_FALSE(octets.has_value());
        else
            EXPECT_EQ(octets, row.octets);
    }
}

TEST(SettingsValue, ReadsEachKindAndRefusesTheOtherKind) {
    const QJsonObject settings = QJsonDocument::fromJson(R"({
        "text": "abc", "emptyText": "", "number": 2, "zero": 0, "unsigned": 4294967295,
        "tooBig": 4294967296, "fraction": 1.5, "numberText": "1", "bool": true, "null": null})")
                                     .object();
    EXPECT_EQ(ReadTextValue(settings, "text"), QString("abc"));
    // A missing key reads as empty text, but a key holding another JSON type gives no value.
    EXPECT_EQ(ReadTextValue(settings, "missing"), QString(""));
    EXPECT_EQ(ReadTextValue(settings, "emptyText"), QString(""));
    for (const char* other : {"number", "bool", "null"})
        EXPECT_FALSE(ReadTextValue(settings, other).has_value()) << other;

    EXPECT_EQ(ReadIntegerValue(settings, "number"), 2);
    EXPECT_EQ(ReadIntegerValue(settings, "zero"), 0);
    // Integers are taken from 0 up to 4294967295. A larger number, a fraction, numeric text, a
    // bool, null or a missing key gives no value, unlike a missing text.
    EXPECT_EQ(ReadIntegerValue(settings, "unsigned"), 4294967295LL);
    for (const char* bad : {"missing", "tooBig", "fraction", "numberText", "bool", "null"})
        EXPECT_FALSE(ReadIntegerValue(settings, bad).has_value()) << bad;
}

TEST(SettingsFile, WritesOwnerOnlyAndReadsBack) {
    QTemporaryDir dir;
    // The two folders above the file do not exist yet, so the write must create them.
    const QString path = dir.path() + "/cfg/Quorin/IPFendrik_v16.json";
    EXPECT_EQ(ReadSettingsFile(path).status, SettingsFileContent::Status::Missing);

    QString error;
    ASSERT_TRUE(WriteSettingsFile(path, DefaultSettings(), &error)) << qPrintable(error);
    const auto content = ReadSettingsFile(path);
    ASSERT_EQ(content.status, SettingsFileContent::Status::Ok);
    EXPECT_EQ(content.settings, DefaultSettings());
    // Owner, group and other bits only (Qt also reports the current user's).
    constexpr int kOwnerGroupOther = 0x7077;
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The file must be readable and writable by its owner only, and the folder it created must
    // also be searchable by the owner.
    EXPECT_EQ(QFile::permissions(path) & kOwnerGroupOther, owner);
    EXPECT_EQ(QFile::permissions(dir.path() + "/cfg/Quorin") & kOwnerGroupOther,
              owner | QFileDevice::ExeOwner);
}

TEST(SettingsFile, TellsInvalidFromUnreadable) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray content;
        SettingsFileContent::Status status;
    } rows[] = {
        {"cut short", "{\"Delay\": \"500\"", SettingsFileContent::Status::Invalid},
        {"array", "[1, 2]", SettingsFileContent::Status::Invalid},
        {"empty", "", SettingsFileContent::Status::Invalid},
        {"empty object", "{}", SettingsFileContent::Status::Ok},
        // The size limit, 1 MiB: a file of that size is read, a larger one is not.
        {"1 MiB", "{" + QByteArray((1 << 20) - 2, ' ') + "}", SettingsFileContent::Status::Ok},
        {"a byte more", "{" + QByteArray((1 << 20) - 1, ' ') + "}",
         SettingsFileContent::Status::TooLarge},
    };
    const QString path = dir.path() + "/s.json";
    // Each row overwrites the same file, then checks the status for those bytes alone.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.content);
        file.close();
        EXPECT_EQ(ReadSettingsFile(path).status, row.status);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{}");
    file.close();

    QString error;
    // SetFileAside moves the file to a new name and returns it. The old path is gone and the moved
    // file keeps its bytes.
    const QString aside = SetFileAside(path, &error);
    ASSERT_FALSE(aside.isEmpty()) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{}");

    // A folder at the settings path counts as Unreadable, not Missing or Invalid.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.json"));
    EXPECT_EQ(ReadSettingsFile(dir.path() + "/folder.json").status,
              SettingsFileContent::Status::Unreadable);
}

// When every name for setting a file aside is taken, the file stays where it is: renaming it
// over one of them would lose a copy kept before.
TEST(SettingsFile, SettingAsideTakesNoNameThatIsTaken) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/s.json";
    const auto write = [](const QString& name, const QByteArray& bytes) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(path, "new"));
    // Every name of this second and the next, whichever the call falls in.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // For each second, the names are the bare stamp plus suffixes -2 to -99, 99 names in all.
    for (const QDateTime& at : {now, now.addSecs(1)}) {
        const QString stamp = at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        taken << path + ".invalid-" + stamp;
        for (int n = 2; n < 100; ++n)
            taken << path + ".invalid-" + stamp + "-" + QString::number(n);
    }
    for (const QString& name : taken)
        ASSERT_TRUE(write(name, "kept"));

    QString error;
    // With no free name the call returns empty and sets an error, and neither the file nor any
    // kept copy changes.
    EXPECT_TRUE(SetFileAside(path, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");
    for (const QString& name : taken) {
        QFile kept(name);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept") << name.toStdString();
    }
}

TEST(SettingsFile, WriteNeverReplacesWhatIsNoPlainFile) {
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/fifo.json";
    // A named pipe is made, then a link to it. The write must refuse both with the pipe message
    // and leave each one as it was.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.path() + "/link.json"; // the save writes through a link
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& path : {fifo, link}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(WriteSettingsFile(path, DefaultSettings(), &error));
        EXPECT_EQ(error, "é um pipe nomeado (FIFO), não um arquivo comum");
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A write that fails anywhere before the file is put in place, as a full disk or a failing
// device makes it: the old file stays byte for byte and nothing else is left in its folder.
TEST(SettingsFile, FailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    // failWith returns a callable that, whatever its arguments, sets errno to the given cause and
    // returns -1.
    const auto failWith = [](int cause) {
        return [cause](auto...) {
            errno = cause;
            return -1;
        };
    };
    // A disk with room for so many bytes more.
    const auto fullAfter = [](size_t room) {
        // The room left is shared through the shared_ptr across every call of one writer. A write
        // larger than what remains is cut short, and once nothing remains each call fails with
        // ENOSPC.
        return [left = std::make_shared<size_t>(room)](int fd, const void* data,
                                                       size_t size) -> ssize_t {
            if (*left == 0) {
                errno = ENOSPC;
                return -1;
            }
            const ssize_t written = ::write(fd, data, std::min(size, *left));
            if (written > 0)
                *left -= size_t(written);
            return written;
        };
    };
    // A write that returns 0 makes no progress and is reported as ENOSPC. An fsync failing with
    // EINVAL does not fail the save.
    const struct {
        const char* name;
        FileWriter writer;
        int cause; // 0: the write succeeds
    } rows[] = {
        {"first write", {fullAfter(0), ::fsync, ::close}, ENOSPC},
        {"disk full part-way", {fullAfter(100), ::fsync, ::close}, ENOSPC},
        {"nothing more goes in", {[](auto...) { return ssize_t(0); }, ::fsync, ::close}, ENOSPC},
        {"flush to the disk", {::write, failWith(EIO), ::close}, EIO},
        {"close",
         {::write, ::fsync,
          [](int fd) {
              ::close(fd);
              errno = EDQUOT;
              return -1;
          }},
         EDQUOT},
        {"a file system that cannot flush", {::write, failWith(EINVAL), ::close}, 0},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/IPFendrik_v16.json";
    QJsonObject changed = DefaultSettings();
    changed.insert("Delay", "250");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString error;
        // Each row starts from a freshly written default file, whose bytes are kept to compare
        // after a failed write.
        ASSERT_TRUE(WriteSettingsFile(path, DefaultSettings(), &error));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        const bool written = WriteSettingsFile(path, changed, &error, row.writer);
        EXPECT_EQ(written, row.cause == 0);
        // Only the settings file may remain in the folder, so any temporary file from a failed
        // write must be gone.
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"IPFendrik_v16.json"});
        if (!written) {
            // The error text is the system message for the errno that the failing call set.
            EXPECT_EQ(error, qt_error_string(row.cause));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll().toStdString(), before.toStdString());
            file.close();
        } else {
            EXPECT_EQ(ReadSettingsFile(path).settings, changed);
        }
    }
}

// A link at the settings path: what is set aside is a copy of the file that it names, and the
// link is left for the defaults to be written through.
TEST(SettingsFile, LinkIsKeptAsideAsACopyOfItsFile) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/dotfiles/quorin.json";
    const QString path = dir.path() + "/Quorin/IPFendrik_v16.json";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/dotfiles"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Quorin"));
    // Over one copy block, so that the copy takes more than one read.
    const QByteArray bytes = "[" + QByteArray(100000, ' ') + "]";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // A relative link from the Quorin folder into dotfiles, so the set-aside copy must follow it
    // to the target.
    ASSERT_TRUE(QFile::link("../dotfiles/quorin.json", path));

    // A copy that cannot be written whole is not left half-made: the disk fills up after the
    // first block.
    FileWriter full;
    // The first block goes through and every later one fails with ENOSPC. The block counter is
    // shared by every copy of the lambda.
    full.write = [blocks = std::make_shared<int>(0)](int fd, const void* data,
                                                     size_t size) -> ssize_t {
        if ((*blocks)++ == 0)
            return ::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    };
    QString error;
    // The failed copy leaves no partial file beside the link, and the link still names its target.
    EXPECT_TRUE(SetFileAside(path, &error, full).isEmpty());
    EXPECT_EQ(error, qt_error_string(ENOSPC));
    EXPECT_EQ(QDir(dir.path() + "/Quorin")
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"IPFendrik_v16.json"});
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);

    // With the normal writer the file set aside is a plain file with all of the target's bytes,
    // for owner read and write only. The link stays where it is.
    const QString aside = SetFileAside(path, &error);
    ASSERT_FALSE(aside.isEmpty()) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo(aside).isSymLink());
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == bytes);
    EXPECT_EQ(QFile::permissions(aside) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Writing the defaults goes through the link into the target file.
    ASSERT_TRUE(WriteSettingsFile(path, DefaultSettings(), &error));
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
    EXPECT_EQ(ReadSettingsFile(target).settings, DefaultSettings());
}

TEST(SettingsFile, LivesUnderTheUsersConfigFolder) {
    // XDG_CONFIG_HOME is saved and restored at the end. When set, it gives the folder; when empty,
    // the path falls back to .config in the home folder.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(DefaultSettingsPath(), "/tmp/xdg/Quorin/IPFendrik_v16.json");
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(DefaultSettingsPath(), QDir::homePath() + "/.config/Quorin/IPFendrik_v16.json");
    qputenv("XDG_CONFIG_HOME", saved);
}
