// Writes a settings file for a benchmark run of the real console: the program's own defaults,
// with the values named on the command line in their place, so that the run differs from a
// first start only in what it names.
//
// Run: bench_settings FILE NAME=VALUE...   (an integer value takes a number, an address eight
// upper-case hexadecimal digits, as the file stores them)
#include "core/SettingsFile.h"
#include "core/SettingsValues.h"

#include <QJsonObject>
#include <QString>

#include <cstdio>

using namespace fendrik;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_settings FILE NAME=VALUE...\n");
        return 2;
    }
    QJsonObject settings = DefaultSettings();
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf(u'=');
        const SettingDecl* decl = eq > 0 ? FindSetting(arg.left(eq)) : nullptr;
        if (!decl) {
            std::fprintf(stderr, "bench_settings: %s is no NAME=VALUE of a stored setting\n",
                         argv[i]);
            return 2;
        }
        const QString value = arg.mid(eq + 1);
        bool ok = true;
        switch (decl->kind) {
        case SettingKind::Text:
            settings.insert(QLatin1String(decl->name), value);
            break;
        case SettingKind::Address:
            ok = value.size() == 8 && DecodeAddressText(value).has_value();
            settings.insert(QLatin1String(decl->name), value);
            break;
        case SettingKind::Integer:
            settings.insert(QLatin1String(decl->name), value.toInt(&ok));
            break;
        }
        if (!ok) {
            std::fprintf(stderr, "bench_settings: %s does not hold a value of its kind\n", argv[i]);
            return 2;
        }
    }
    QString error;
    if (!WriteSettingsFile(QString::fromLocal8Bit(argv[1]), settings, &error)) {
        std::fprintf(stderr, "bench_settings: %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}
