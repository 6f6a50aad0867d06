#include "console/SettingsStore.h"

#include "console/SettingsValues.h"
#include "console/pages/Controls.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <QtDebug>
#include <exception>

namespace fendrik {

namespace {

using Status = SettingsFileContent::Status;

// The load takes the texts, then the boxes, then the ports; the nine addresses are read first
// but put into their fields last, so that they replace what the "Broadcast" handler wrote.
const char* const kLoadTexts[] = {
    "MsgInic",           "Delay",
    "Leitora_1",         "Leitora_2",
    "Aplicativo",        "CfgPorta",
    "CfgFluxoCatraca_1", "CfgFluxoCatraca_2",
    "PosicCatraca",      "TOutEnvioEventos",
    "TempoAntiPassback", "TempoPassagem",
    "TempoAcionamPorta",
};
const char* const kLoadBoxes[] = {
    "chkbox_IP_Servidor",       "chkbox_Porta_Servidor",    "chkbox_Gateway",
    "chkbox_Mascara",           "chkbox_Broadcast",         "chkbox_DataHora",
    "chkbox_MsgInic",           "chkbox_Leitoras",          "chkbox_Aplicativo",
    "chkbox_CfgPorta",          "chkbox_CfgFluxoCatraca",   "chkbox_PosicCatraca",
    "chkbox_TOutEnvioEventos",  "chkbox_TempoAntiPassback", "chkbox_TempoPassagem",
    "chkbox_TempoAcionamPorta",
};
const char* const kLoadPorts[] = {"Porta_Local", "Porta_Servidor"};
const char* const kServerAddressFields[] = {"Edit9", "Edit10", "Edit11", "Edit12"};

const SettingDecl& Decl(const char* name) {
    const SettingDecl* decl = FindSetting(QString::fromLatin1(name));
    Q_ASSERT(decl);
    return *decl;
}

QLineEdit* EditOf(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

} // namespace

SettingsStore::SettingsStore(QWidget* form, bool& mostraAviso, QString path)
    : m_form(form), m_mostraAviso(mostraAviso), m_path(std::move(path)) {}

QWidget* SettingsStore::control(const char* name) const {
    auto* widget = m_form->findChild<QWidget*>(QLatin1String(name));
    if (!widget) {
        qWarning("settings: the window has no control %s", name);
        throw Failure{};
    }
    return widget;
}

std::optional<QJsonObject> SettingsStore::openExisting() {
    const SettingsFileContent content = ReadSettingsFile(m_path);
    switch (content.status) {
    case Status::Ok:
        return content.settings;
    case Status::Unreadable:
        reportFileError(content.error);
        return std::nullopt;
    case Status::Invalid:
        if (!setAside(content.error))
            return std::nullopt;
        [[fallthrough]];
    case Status::Missing:
        GravaRegistroPadrao();
        return std::nullopt;
    }
    return std::nullopt;
}

void SettingsStore::LeRegistro() {
    const auto settings = openExisting();
    if (!settings)
        return;
    try {
        load(*settings);
        return;
    } catch (const Failure&) {
    } catch (const std::exception& e) {
        // A handler that the load set off failed: that ends the load like a bad value.
        qWarning("settings: load ended by %s", e.what());
    }
    GravaRegistroPadrao();
}

void SettingsStore::load(const QJsonObject& settings) {
    const auto text = [&](const char* name) {
        const auto value = ReadTextValue(settings, QLatin1String(name));
        if (!value)
            throw Failure{};
        QWidget* widget = control(Decl(name).controls[0]);
        QLineEdit* edit = EditOf(widget);
        if (!edit)
            throw Failure{};
        // The length limits bind typing only; a stored text goes in whole.
        controls::LetProgramWrite(edit, *value);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setEditText(*value);
        else
            edit->setText(*value);
    };

    // A missing address reads as an empty text and fails only when it is put into its fields.
    std::vector<std::pair<const SettingDecl*, QString>> addresses;
    for (const SettingDecl& decl : Settings()) {
        if (decl.kind != SettingKind::Address)
            continue;
        auto stored = ReadTextValue(settings, QLatin1String(decl.name));
        if (!stored)
            throw Failure{};
        addresses.emplace_back(&decl, *stored);
    }

    for (const char* name : kLoadTexts)
        text(name);

    for (const char* name : kLoadBoxes) {
        const auto value = ReadIntegerValue(settings, QLatin1String(name));
        if (!value)
            throw Failure{};
        controlAs<QCheckBox>(Decl(name).controls[0])
            ->setChecked(*value != 0); // the box's handler runs only on a change of state
    }

    for (const char* name : kLoadPorts)
        text(name);

    for (const auto& [decl, stored] : addresses) {
        const auto octets = DecodeAddressText(stored);
        if (!octets)
            throw Failure{};
        for (int i = 0; i < 4; ++i)
            controlAs<QLineEdit>(decl->controls[i])->setText((*octets)[i]);
    }

    const auto startup = ReadIntegerValue(settings, QLatin1String(kStartupSwitch));
    if (!startup)
        throw Failure{};
    m_mostraAviso = *startup == 1;

    const bool broadcast = controlAs<QCheckBox>("CheckBox12")->isChecked();
    for (const char* name : kServerAddressFields)
        control(name)->setEnabled(!broadcast);
}

void SettingsStore::GravaRegistro() {
    auto settings = openExisting();
    if (!settings)
        return;
    try {
        collect(*settings);
    } catch (const Failure&) {
    }
    // What was collected before a failure is written; the rest keeps its stored value.
    write(*settings);
}

void SettingsStore::collect(QJsonObject& settings) const {
    for (const SettingDecl& decl : Settings()) {
        if (!decl.controls[0])
            continue; // the start-up switch is written only with the defaults
        const QString name = QLatin1String(decl.name);
        switch (decl.kind) {
        case SettingKind::Text: {
            QLineEdit* edit = EditOf(control(decl.controls[0]));
            if (!edit)
                throw Failure{};
            settings.insert(name, edit->text());
            break;
        }
        case SettingKind::Address: {
            std::array<QString, 4> octets;
            for (int i = 0; i < 4; ++i)
                octets[i] = controlAs<QLineEdit>(decl.controls[i])->text();
            const auto stored = EncodeAddressText(octets);
            if (!stored)
                throw Failure{};
            settings.insert(name, *stored);
            break;
        }
        case SettingKind::Integer: {
            settings.insert(name, controlAs<QCheckBox>(decl.controls[0])->isChecked() ? 1 : 0);
            break;
        }
        }
    }
}

void SettingsStore::GravaRegistroPadrao() {
    SettingsFileContent content = ReadSettingsFile(m_path);
    if (content.status == Status::Unreadable) {
        reportFileError(content.error);
        return;
    }
    if (content.status == Status::Invalid && !setAside(content.error))
        return;
    // Values of other names in the file stay.
    QJsonObject settings = content.status == Status::Ok ? content.settings : QJsonObject();
    const QJsonObject defaults = DefaultSettings();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        settings.insert(it.key(), it.value());
    write(settings);
}

bool SettingsStore::write(const QJsonObject& settings) {
    QString error;
    if (WriteSettingsFile(m_path, settings, &error))
        return true;
    reportFileError(error);
    return false;
}

bool SettingsStore::setAside(const QString& cause) {
    const QString aside = SetInvalidFileAside(m_path);
    if (aside.isEmpty()) {
        reportFileError(cause);
        return false;
    }
    qWarning("settings: %s holds no settings (%s); kept as %s", qPrintable(m_path),
             qPrintable(cause), qPrintable(aside));
    return true;
}

void SettingsStore::reportFileError(const QString& cause) {
    qWarning("settings: %s: %s", qPrintable(m_path), qPrintable(cause));
    if (m_fileErrorShown)
        return;
    m_fileErrorShown = true;
    MostraErro(
        QStringLiteral("Não foi possível ler nem gravar o arquivo de configurações\n%1\n(%2)")
            .arg(m_path, cause));
}

} // namespace fendrik
