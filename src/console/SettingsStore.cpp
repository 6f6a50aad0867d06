/*
 * Carries the main window's entries to and from the settings file. LeRegistro reads the file
 * through openExisting and fills the controls in load; a value it cannot take makes
 * replaceByDefaults set the file aside and write the defaults. GravaRegistro starts from the
 * stored object and writes over it what collect reads from the controls. GravaRegistroPadrao reads
 * the file again and writes the defaults over it, or sets it aside first when it holds no
 * settings. m_keepFile stops every later save once a bad file could not be set aside, and
 * m_fileErrorShown limits the error boxes to one per run.
 */
#include "console/SettingsStore.h"

#include "console/pages/Controls.h"
#include "core/SettingsValues.h"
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
// Each box is stored as an integer; any value other than 0 checks it.
const char* const kLoadBoxes[] = {
    "chkbox_IP_Servidor",       "chkbox_Porta_Servidor",    "chkbox_Gateway",
    "chkbox_Mascara",           "chkbox_Broadcast",         "chkbox_DataHora",
    "chkbox_MsgInic",           "chkbox_Leitoras",          "chkbox_Aplicativo",
    "chkbox_CfgPorta",          "chkbox_CfgFluxoCatraca",   "chkbox_PosicCatraca",
    "chkbox_TOutEnvioEventos",  "chkbox_TempoAntiPassback", "chkbox_TempoPassagem",
    "chkbox_TempoAcionamPorta",
};
// The ports come after the boxes, so they replace what the boxes' handlers may have written.
const char* const kLoadPorts[] = {"Porta_Local", "Porta_Servidor"};
// The four fields that are disabled while the "Broadcast" box is checked.
const char* const kServerAddressFields[] = {"Edit9", "Edit10", "Edit11", "Edit12"};

// Every name in the tables above must be declared in Settings(); the assertion checks it in debug
// builds only.
const SettingDecl& Decl(const char* name) {
    const SettingDecl* decl = FindSetting(QString::fromLatin1(name));
    Q_ASSERT(decl);
    return *decl;
}

// Why the load could not take a value, as the operator is told.
QString Named(const char* name, const char* what) {
    // For example Named("Delay", "não é um texto") gives: o valor "Delay" não é um texto.
    return QStringLiteral("o valor \"%1\" %2").arg(QLatin1String(name), QString::fromUtf8(what));
}

const char* const kNotASettingsFile = "não é um arquivo de configurações";
const char* const kTooLarge = "é grande demais para um arquivo de configurações (mais de 1 MiB)";

// The last sentence says whether the defaults took the file's place, by defaultsWritten.
QString KeptAsideNotice(const QString& path, const QString& aside, const QString& cause,
                        bool defaultsWritten) {
    return QStringLiteral("Não foi possível carregar as configurações do arquivo\n%1\n"
                          "Motivo: %2.\n\nO arquivo foi guardado como\n%3")
               .arg(path, cause, aside) +
           (defaultsWritten ? QStringLiteral("\ne os valores padrão foram gravados em seu lugar.")
                            : QStringLiteral("."));
}

// The file stays as it is for the whole run: the defaults are not written over it, nor is it
// saved at the close.
QString LeftAsItIsNotice(const QString& path, const QString& cause, const QString& asideError) {
    return QStringLiteral(
               "Não foi possível carregar as configurações do arquivo\n%1\n"
               "Motivo: %2.\n\nNão foi possível guardar uma cópia dele (%3); por isso "
               "o arquivo foi deixado como está e nada será gravado nele nesta execução.")
        .arg(path, cause, asideError);
}

// A combo box gives its line edit, which is null when the box is not editable; the callers then
// throw a Failure.
QLineEdit* EditOf(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

} // namespace

SettingsStore::SettingsStore(QWidget* form, bool& mostraAviso, QString path)
    : m_form(form), m_mostraAviso(mostraAviso), m_path(std::move(path)) {}

// The Failure carries no cause, so LeRegistro names the value being loaded when this is thrown.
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
    case Status::TooLarge:
    case Status::Missing:
        // The defaults are written here, so the caller has nothing to load or to save over.
        GravaRegistroPadrao(); // sets an invalid file aside first
        return std::nullopt;
    }
    return std::nullopt;
}

void SettingsStore::LeRegistro() {
    const auto settings = openExisting();
    if (!settings)
        return;
    // load sets this before each step, so a failure with no cause can still name the value it
    // happened on.
    const char* current = "";
    QString cause;
    try {
        load(*settings, current);
        // A full load writes nothing: the file already holds these values.
        return;
    } catch (const Failure& failure) {
        cause = failure.cause;
    } catch (const std::exception& e) {
        // Any other failure of the load ends it like a bad value. (The handlers that the load
        // sets off catch their own failures and show them; the load then goes on.)
        qWarning("settings: load ended by %s", e.what());
    }
    // For example, a control that is missing while "Delay" loads gives: o valor "Delay" não pôde
    // ser carregado.
    if (cause.isEmpty())
        cause = Named(current, "não pôde ser carregado");
    // The loaded object goes on, so stored names that the defaults do not cover keep their values
    // in the new file.
    replaceByDefaults(*settings, cause);
}

void SettingsStore::load(const QJsonObject& settings, const char*& current) {
    // Tells a missing name apart from one of the wrong kind in the messages below.
    const auto has = [&](const char* name) { return settings.contains(QLatin1String(name)); };
    const auto textValue = [&](const char* name) {
        const auto value = ReadTextValue(settings, QLatin1String(name));
        if (!value)
            throw Failure{Named(name, "não é um texto")};
        return *value;
    };
    const auto text = [&](const char* name) {
        current = name;
        const QString value = textValue(name);
        QWidget* widget = control(Decl(name).controls[0]);
        QLineEdit* edit = EditOf(widget);
        if (!edit)
            throw Failure{};
        // The length limits bind typing only; a stored text goes in whole.
        controls::LetProgramWrite(edit, value);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setEditText(value);
        else
            edit->setText(value);
    };
    const auto integer = [&](const char* name) {
        current = name;
        const auto value = ReadIntegerValue(settings, QLatin1String(name));
        if (!value)
            throw Failure{
                // Both cases stop the load at the first box or switch that cannot be read.
                Named(name, has(name) ? "não é um número inteiro" : "não foi encontrado")};
        return *value;
    };

    // A missing address reads as an empty text and fails only when it is put into its fields.
    std::vector<std::pair<const SettingDecl*, QString>> addresses;
    // The addresses are only read here, so a value that is not a text stops the load before any
    // control changes.
    for (const SettingDecl& decl : Settings()) {
        if (decl.kind != SettingKind::Address)
            continue;
        current = decl.name;
        addresses.emplace_back(&decl, textValue(decl.name));
    }

    for (const char* name : kLoadTexts)
        text(name);

    for (const char* name : kLoadBoxes) {
        const qint64 value = integer(name);
        controlAs<QCheckBox>(Decl(name).controls[0])
            ->setChecked(value != 0); // the box's handler runs only on a change of state
    }

    for (const char* name : kLoadPorts)
        text(name);

    for (const auto& [decl, stored] : addresses) {
        current = decl->name;
        const auto octets = DecodeAddressText(stored);
        if (!octets) {
            // A missing name, an empty text and a text that is not an address each get their own
            // cause.
            throw Failure{Named(decl->name, !has(decl->name)   ? "não foi encontrado"
                                            : stored.isEmpty() ? "está vazio"
                                                               : "não é um endereço válido")};
        }
        // The four octets go in order into the four fields that the address is declared with.
        for (int i = 0; i < 4; ++i)
            controlAs<QLineEdit>(decl->controls[i])->setText((*octets)[i]);
    }

    // Only a stored 1 turns the switch on; 0, 2 or -1 all turn it off.
    m_mostraAviso = integer(kStartupSwitch) == 1;

    // Any failure from here on names the broadcast box.
    current = "chkbox_Broadcast";
    const bool broadcast = controlAs<QCheckBox>("CheckBox12")->isChecked();
    // Done after the addresses, so the fields end up enabled or disabled to match the box whatever
    // the load wrote into them.
    for (const char* name : kServerAddressFields)
        control(name)->setEnabled(!broadcast);
}

void SettingsStore::GravaRegistro() {
    // Set when a bad file could not be set aside: that file stays untouched for the rest of the
    // run.
    if (m_keepFile)
        return;
    // The save goes over the stored object, so names the window does not hold keep their stored
    // values.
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
        // A setting with no control is skipped here.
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
            // The four fields are joined into one stored text; text that does not make an address
            // ends the collection there.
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
            // A setting read as an integer is stored as 1 or 0 from its check box.
            settings.insert(name, controlAs<QCheckBox>(decl.controls[0])->isChecked() ? 1 : 0);
            break;
        }
        }
    }
}

void SettingsStore::GravaRegistroPadrao() {
    // The file is read anew, so this can run on its own as well as from openExisting.
    const SettingsFileContent content = ReadSettingsFile(m_path);
    switch (content.status) {
    case Status::Unreadable:
        reportFileError(content.error);
        return;
    case Status::Invalid:
    case Status::TooLarge:
        qWarning("settings: %s holds no settings (%s)", qPrintable(m_path),
                 qPrintable(content.error));
        // An empty object goes in: a file that holds no settings has no values worth keeping
        // beside the defaults.
        replaceByDefaults(
            {},
            QString::fromUtf8(content.status == Status::TooLarge ? kTooLarge : kNotASettingsFile));
        return;
    case Status::Missing:
    case Status::Ok:
        // A missing file gives an empty object here, so it gets the defaults alone.
        writeDefaults(content.settings);
        return;
    }
}

// The defaults win for each name they hold and other names stay: a file with "Delay" and a name of
// its own gets the default "Delay" and keeps the other name.
bool SettingsStore::writeDefaults(QJsonObject settings) {
    const QJsonObject defaults = DefaultSettings();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        settings.insert(it.key(), it.value());
    return write(settings);
}

void SettingsStore::replaceByDefaults(const QJsonObject& settings, const QString& cause) {
    QString asideError;
    const QString aside = SetFileAside(m_path, &asideError, m_writer);
    if (aside.isEmpty()) {
        // From now on GravaRegistro returns at once, so the file that failed to load is not
        // written over at the close.
        m_keepFile = true;
        qWarning("settings: %s not kept aside (%s), left as it is (%s)", qPrintable(m_path),
                 qPrintable(asideError), qPrintable(cause));
        showFileError(LeftAsItIsNotice(m_path, cause, asideError));
        return;
    }
    qWarning("settings: %s kept as %s (%s)", qPrintable(m_path), qPrintable(aside),
             qPrintable(cause));
    // A failed write has already shown its box through write; the notice then leaves out that the
    // defaults were written.
    const bool written = writeDefaults(settings);
    ShowNotice(KeptAsideNotice(m_path, aside, cause, written));
}

bool SettingsStore::write(const QJsonObject& settings) {
    QString error;
    if (WriteSettingsFile(m_path, settings, &error, m_writer))
        return true;
    // The old file stays as it was when the write fails.
    reportFileError(error);
    return false;
}

void SettingsStore::reportFileError(const QString& cause) {
    qWarning("settings: %s: %s", qPrintable(m_path), qPrintable(cause));
    showFileError(
        QStringLiteral("Não foi possível ler nem gravar o arquivo de configurações\n%1\n(%2)")
            .arg(m_path, cause));
}

void SettingsStore::showFileError(const QString& text) {
    // Later errors are still logged by their callers, but only the first one shows a box.
    if (m_fileErrorShown)
        return;
    m_fileErrorShown = true;
    MostraErro(text);
}

} // namespace fendrik
