// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

#include "commands/ParameterCaption.h"
#include "core/NetworkPayloads.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace fendrik {

namespace {

using Fields = std::vector<const QLineEdit*>;

Fields AsFields(const std::array<QLineEdit*, 4>& octets) {
    return Fields(octets.begin(), octets.end());
}

// The data of an address command: the four octet fields as they read now.
QString OctetsData(const std::array<QLineEdit*, 4>& octets) {
    return AddressData(
        {octets[0]->text(), octets[1]->text(), octets[2]->text(), octets[3]->text()});
}

// The error text for the first field that the controller cannot take, or an empty text when
// every field fits. Octet fields are named by their place in the address.
QString FirstFieldOutOfRange(const QString& caption, const Fields& fields, int highest) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (FitsRange(fields[i]->text(), highest))
            continue;
        QString field = ParameterName(caption);
        if (fields.size() > 1)
            field += QStringLiteral(" (%1º octeto)").arg(i + 1);
        return QStringLiteral("%1 deve ser um número de 0 a %2 ! Nada foi enviado.")
            .arg(field)
            .arg(highest);
    }
    return {};
}

} // namespace

void CommandSet::BitBtn4Click() {
    const CommandControls::Rede& rede = m_controls.rede;
    const struct {
        QCheckBox* box;
        void (CommandSet::*send)();
        Fields fields;
        int highest;
    } parameters[] = {
        {rede.CheckBox13, &CommandSet::Muda_IP_host, AsFields(rede.serverAddress), kOctetMax},
        {rede.CheckBox15, &CommandSet::Muda_PORTA_host, {rede.Edit20}, kPortMax},
        {rede.CheckBox16, &CommandSet::Muda_IP_Gateway, AsFields(rede.gateway), kOctetMax},
        {rede.CheckBox17, &CommandSet::Muda_Mascara, AsFields(rede.mask), kOctetMax},
    };

    // Every value is checked before the first datagram: a refusal found at its turn would leave
    // the controller holding the earlier parameters without the reset that commits them.
    for (const auto& p : parameters) {
        if (!p.box->isChecked())
            continue;
        const QString refusal = FirstFieldOutOfRange(p.box->text(), p.fields, p.highest);
        if (!refusal.isEmpty()) {
            MostraErro(refusal);
            return;
        }
    }

    StopPollingFirst();
    for (const auto& p : parameters)
        SetCaptionColour(p.box, kCaptionBlack);

    // A box is read when its turn comes: the operator may uncheck it during an earlier wait.
    for (const auto& p : parameters) {
        if (!p.box->isChecked())
            continue;
        m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
        WaitForReply();
        (this->*p.send)();
        WaitForReply();
        SetCaptionColour(p.box, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);
    }

    bool anyChecked = false;
    for (const auto& p : parameters)
        anyChecked = anyChecked || p.box->isChecked();
    if (!anyChecked)
        return;
    WaitForReply();
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
}

void CommandSet::Muda_IP_host() {
    m_link.Fendrik(QStringLiteral("2B"), OctetsData(m_controls.rede.serverAddress));
}

void CommandSet::Muda_PORTA_host() {
    m_link.Fendrik(QStringLiteral("2D"), PortData(m_controls.rede.Edit20->text()));
}

void CommandSet::Muda_IP_Gateway() {
    m_link.Fendrik(QStringLiteral("2E"), OctetsData(m_controls.rede.gateway));
}

void CommandSet::Muda_Mascara() {
    m_link.Fendrik(QStringLiteral("2F"), OctetsData(m_controls.rede.mask));
}

void CommandSet::SpeedButton9Click() {
    const CommandControls::Rede& rede = m_controls.rede;
    const QString refusal =
        FirstFieldOutOfRange(rede.Label6->text(), AsFields(rede.newAddress), kOctetMax);
    if (!refusal.isEmpty()) {
        MostraErro(refusal);
        return;
    }
    if (!MostraConfirmacao(QStringLiteral("Deseja alterar o IP da controladora ?")))
        return;
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
    WaitForReply();
    MudaIP();
}

void CommandSet::MudaIP() {
    const CommandControls::Rede& rede = m_controls.rede;
    SetCaptionColour(rede.Label6, kCaptionBlack);
    m_link.Fendrik(QStringLiteral("29"), OctetsData(rede.newAddress));
    WaitForReply();
    SetCaptionColour(rede.Label6, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);

    // The reset goes to the old address, still the target; the new one is taken even when the
    // change went unanswered.
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
    const CommandControls::TopBar& top = m_controls.topBar;
    top.Edit1->setText(rede.newAddress[0]->text());
    top.Edit3->setText(rede.newAddress[1]->text());
    top.Edit18->setText(rede.newAddress[2]->text());
    top.Edit19->setText(rede.newAddress[3]->text());
    m_link.novo_ip_para_comunicar();
}

void CommandSet::CheckBox12Click() {
    const CommandControls::Rede& rede = m_controls.rede;
    const auto& fields = rede.serverAddress;
    const bool broadcast = rede.CheckBox12->isChecked();
    for (QLineEdit* field : fields)
        field->setEnabled(!broadcast);
    // Each change overwrites what the operator typed.
    const char* const typed[] = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QLatin1String(broadcast ? "255" : typed[i]));
    if (!broadcast)
        fields[0]->setFocus();
}

} // namespace fendrik
