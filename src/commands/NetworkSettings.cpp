// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

#include "commands/CaptionColour.h"
#include "commands/NetworkPayloads.h"
#include "console/TForm1.h"
#include "console/pages/RedePage.h"
#include "console/pages/TopBar.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace fendrik {

void CommandSet::BitBtn4Click() {
    RedePage& rede = *m_form.rede();
    StopPollingFirst();

    const std::pair<QCheckBox*, void (CommandSet::*)()> parameters[] = {
        {rede.CheckBox13, &CommandSet::Muda_IP_host},
        {rede.CheckBox15, &CommandSet::Muda_PORTA_host},
        {rede.CheckBox16, &CommandSet::Muda_IP_Gateway},
        {rede.CheckBox17, &CommandSet::Muda_Mascara},
    };
    for (const auto& [box, send] : parameters)
        SetCaptionColour(box, kCaptionBlack);

    // A box is read when its turn comes: the operator may uncheck it during an earlier wait.
    for (const auto& [box, send] : parameters) {
        if (!box->isChecked())
            continue;
        m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
        WaitForReply();
        (this->*send)();
        WaitForReply();
        SetCaptionColour(box, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);
    }

    bool anyChecked = false;
    for (const auto& [box, send] : parameters)
        anyChecked = anyChecked || box->isChecked();
    if (!anyChecked)
        return;
    WaitForReply();
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
}

void CommandSet::Muda_IP_host() {
    const RedePage& rede = *m_form.rede();
    m_link.Fendrik(QStringLiteral("2B"), AddressData({rede.Edit9->text(), rede.Edit10->text(),
                                                      rede.Edit11->text(), rede.Edit12->text()}));
}

void CommandSet::Muda_PORTA_host() {
    m_link.Fendrik(QStringLiteral("2D"), PortData(m_form.rede()->Edit20->text()));
}

void CommandSet::Muda_IP_Gateway() {
    const RedePage& rede = *m_form.rede();
    m_link.Fendrik(QStringLiteral("2E"), AddressData({rede.Edit2->text(), rede.Edit21->text(),
                                                      rede.Edit22->text(), rede.Edit23->text()}));
}

void CommandSet::Muda_Mascara() {
    const RedePage& rede = *m_form.rede();
    m_link.Fendrik(QStringLiteral("2F"), AddressData({rede.Edit24->text(), rede.Edit25->text(),
                                                      rede.Edit26->text(), rede.Edit27->text()}));
}

void CommandSet::SpeedButton9Click() {
    if (!MostraConfirmacao(QStringLiteral("Deseja alterar o IP da controladora ?")))
        return;
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("09"));
    WaitForReply();
    MudaIP();
}

void CommandSet::MudaIP() {
    RedePage& rede = *m_form.rede();
    SetCaptionColour(rede.Label6, kCaptionBlack);
    m_link.Fendrik(QStringLiteral("29"), AddressData({rede.Edit5->text(), rede.Edit6->text(),
                                                      rede.Edit7->text(), rede.Edit8->text()}));
    WaitForReply();
    SetCaptionColour(rede.Label6, m_link.RespostaOK ? kCaptionBlue : kCaptionRed);

    // The reset goes to the old address, still the target; the new one is taken even when the
    // change went unanswered.
    m_link.Fendrik(QStringLiteral("0E"), QStringLiteral("07"));
    TopBar& top = *m_form.topBar();
    top.Edit1->setText(rede.Edit5->text());
    top.Edit3->setText(rede.Edit6->text());
    top.Edit18->setText(rede.Edit7->text());
    top.Edit19->setText(rede.Edit8->text());
    m_link.novo_ip_para_comunicar();
}

void CommandSet::CheckBox12Click() {
    RedePage& rede = *m_form.rede();
    QLineEdit* const fields[] = {rede.Edit9, rede.Edit10, rede.Edit11, rede.Edit12};
    const bool broadcast = rede.CheckBox12->isChecked();
    for (QLineEdit* field : fields)
        field->setEnabled(!broadcast);
    // Each change overwrites what the operator typed.
    const char* const typed[] = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QLatin1String(broadcast ? "255" : typed[i]));
    if (!broadcast)
        rede.Edit9->setFocus();
}

} // namespace fendrik
