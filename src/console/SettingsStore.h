#pragma once

#include "core/SettingsFile.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

class QWidget;

namespace fendrik {

// Keeps the operator's entries of the main window from one run to the next in the per-user
// settings file. It finds the stored controls under the form by objectName; setting them runs
// the handlers that the window binds to them, as typing and clicking do.
class SettingsStore {
public:
    // mostraAviso: the start-up switch that the load sets (the link's MostraAviso).
    SettingsStore(QWidget* form, bool& mostraAviso, QString path = DefaultSettingsPath());

    // At show, before the target, the listening port and the disclaimer are taken.
    void LeRegistro();
    // At close, after the listening socket is closed.
    void GravaRegistro();
    // Writes the 41 defaults; run by the two above when the file is missing or unusable.
    void GravaRegistroPadrao();

    const QString& path() const { return m_path; }
    // The calls that write the file and the copy kept aside.
    void setFileWriter(FileWriter writer) { m_writer = std::move(writer); }

private:
    // The first value that the load could not take, and why, in the operator's words; empty
    // when the value being loaded is all that can be named.
    struct Failure {
        QString cause;
    };

    // The settings of a file that holds them. Otherwise nothing: a missing file gets the
    // defaults, and so does an invalid one, kept aside first; an unreadable one is left alone.
    std::optional<QJsonObject> openExisting();
    // current: the name of the value being loaded, to name it when something fails.
    void load(const QJsonObject& settings, const char*& current);
    // Writes the controls into settings in the save order; stops at the first value that
    // cannot be stored.
    void collect(QJsonObject& settings) const;
    QWidget* control(const char* name) const;
    // The control as the kind of widget that its value needs; a Failure otherwise.
    template <typename W> W* controlAs(const char* name) const {
        auto* widget = qobject_cast<W*>(control(name));
        if (!widget)
            throw Failure{};
        return widget;
    }
    // The defaults over the given settings: values of other names stay.
    bool writeDefaults(QJsonObject settings);
    // Keeps the file as it is beside itself, writes the defaults in its place and tells the
    // operator which file was kept and why; a file that cannot be kept aside is left as it is
    // for the run, and the operator told so.
    void replaceByDefaults(const QJsonObject& settings, const QString& cause);
    bool write(const QJsonObject& settings);
    // The file can be neither read nor written: one box per run, naming the file.
    void reportFileError(const QString& cause);
    // The one error box of a run about the file.
    void showFileError(const QString& text);

    QWidget* m_form = nullptr;
    bool& m_mostraAviso;
    QString m_path;
    FileWriter m_writer;
    bool m_fileErrorShown = false;
    // A file that failed to load could not be kept aside: it may hold the operator's settings,
    // which the window holds in part at most, so it is not replaced in this run.
    bool m_keepFile = false;
};

} // namespace fendrik
