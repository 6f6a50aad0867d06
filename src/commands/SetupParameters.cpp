// The "Setup" page: the clock and the operating parameters.
#include "commands/CommandSet.h"

#include "commands/ParameterCaption.h"
#include "core/Conversions.h"
#include "core/SetupPayloads.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace fendrik {

void CommandSet::BitBtn2Click() {
    ControllerLink& l = link();
    StopPollingFirst();

    const CommandControls::Setup& p = m_controls.setup;
    using Row = std::pair<QCheckBox*, std::function<bool()>>;
    const auto always = [](std::function<void()> send) {
        return std::function<bool()>([send] {
            send();
            return true;
        });
    };
    const auto timeRow = [this](QCheckBox* box, const char* comando, QComboBox* field,
                                bool decimos) {
        return Row{box, [=] {
                       return SendSetupTime(QString::fromLatin1(comando), field->currentText(),
                                            decimos, ParameterName(box->text()));
                   }};
    };
    // The order in which the controller takes them; neither the boxes' numbers nor the page's.
    // Each row reads its fields only when its turn comes, and gives false to end the sequence.
    const Row rows[] = {
        {p.CheckBox1, always([&] { EnviaRTC(); })},
        {p.CheckBox3, always([&] { EnviaMsgInicial(CompletaComEspacos(p.Edit28->text(), 11)); })},
        {p.CheckBox7,
         always([&] { EnviaLeitoras(p.ComboBox5->currentText(), p.ComboBox22->currentText()); })},
        {p.CheckBox5, always([&] { EnviaAplicativo(p.ComboBox3->currentText()); })},
        {p.CheckBox9, always([&] { EnviaConfigPorta(p.ComboBox7->currentText()); })},
        {p.CheckBox11, always([&] {
             EnviaCFluxoCatraca(p.ComboBox18->currentText(), p.ComboBox19->currentText());
         })},
        {p.CheckBox4, always([&] { EnviaPosicCatraca(p.ComboBox2->currentText()); })},
        timeRow(p.CheckBox10, "2A", p.ComboBox8, false),
        timeRow(p.CheckBox2, "11", p.ComboBox1, true),
        timeRow(p.CheckBox6, "1F", p.ComboBox4, true),
        timeRow(p.CheckBox8, "22", p.ComboBox6, true),
    };

    for (const auto& row : rows)
        SetCaptionColour(row.first, kCaptionBlack);
    for (const auto& [box, send] : rows) {
        if (!box->isChecked())
            continue;
        if (!send())
            return;
        WaitForReply();
        SetCaptionColour(box, l.RespostaOK ? kCaptionBlue : kCaptionRed);
    }
}

void CommandSet::EnviaRTC() {
    link().Fendrik(QStringLiteral("04"), ClockPayload(m_clock()));
}

void CommandSet::EnviaMsgInicial(const QString& texto) {
    link().Fendrik(QStringLiteral("15"), InitialMessagePayload(texto));
}

void CommandSet::EnviaLeitoras(const QString& l1, const QString& l2) {
    link().Fendrik(QStringLiteral("20"), ReadersPayload(l1, l2));
}

void CommandSet::EnviaAplicativo(const QString& texto) {
    link().Fendrik(QStringLiteral("1E"), ByteHex(ApplicationCode(texto)));
}

void CommandSet::EnviaConfigPorta(const QString& texto) {
    link().Fendrik(QStringLiteral("23"), ByteHex(DoorConfigurationCode(texto)));
}

void CommandSet::EnviaCFluxoCatraca(const QString& entrada, const QString& saida) {
    link().Fendrik(QStringLiteral("0F"), ByteHex(FlowControlByte(entrada, saida)));
}

void CommandSet::EnviaPosicCatraca(const QString& texto) {
    link().Fendrik(QStringLiteral("16"), ByteHex(PositionCode(texto)));
}

// The event period goes in seconds, the three times in tenths. A text that holds no integer
// throws the run-time's conversion error; a value the byte cannot carry is refused here rather
// than sent as a wrong or malformed payload. Either way the sequence ends at this row.
bool CommandSet::SendSetupTime(const QString& comando, const QString& texto, bool decimos,
                               const QString& parametro) {
    const int valor = StrToInt(texto);
    const std::optional<quint8> byte = decimos ? TenthsByte(valor) : EventPeriodByte(valor);
    if (!byte) {
        MostraErro(parametro + (decimos ? QStringLiteral(" deve estar entre 0 e 25 !")
                                        : QStringLiteral(" deve estar entre 0 e 255 !")));
        return false;
    }
    link().Fendrik(comando, ByteHex(*byte));
    return true;
}

} // namespace fendrik
