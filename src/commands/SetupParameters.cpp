// The "Setup" page: the clock and the operating parameters.
#include "commands/CommandSet.h"

#include "commands/SetupPayloads.h"
#include "console/TForm1.h"
#include "console/pages/SetupPage.h"
#include "link/ControllerLink.h"
#include "link/Conversions.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include <functional>

namespace fendrik {

namespace {

// Outcome colours of a parameter's caption: black while unsent, then blue or red.
const QColor kUnsent(0, 0, 0);
const QColor kTaken(0, 0, 255);
const QColor kNotTaken(255, 0, 0);

void SetCaptionColour(QCheckBox* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, colour);
    box->setPalette(palette);
}

// The parameter's name as its caption shows it, without the trailing " =".
QString ParameterName(const QCheckBox* box) {
    QString name = box->text().trimmed();
    if (name.endsWith(u'='))
        name.chop(1);
    return name.trimmed();
}

} // namespace

void CommandSet::BitBtn2Click() {
    ControllerLink& l = link();
    if (l.PoolingAtivo)
        l.ParaPooling();

    const SetupPage& p = *form().setup();
    // The order in which the controller takes them; neither the boxes' numbers nor the page's.
    // Each row reads its fields only when its turn comes, and gives false to end the sequence.
    const std::pair<QCheckBox*, std::function<bool()>> rows[] = {
        {p.CheckBox1, [&] { EnviaRTC(); return true; }},
        {p.CheckBox3,
         [&] {
             EnviaMsgInicial(CompletaComEspacos(p.Edit28->text(), 11));
             return true;
         }},
        {p.CheckBox7,
         [&] {
             EnviaLeitoras(p.ComboBox5->currentText(), p.ComboBox22->currentText());
             return true;
         }},
        {p.CheckBox5, [&] { EnviaAplicativo(p.ComboBox3->currentText()); return true; }},
        {p.CheckBox9, [&] { EnviaConfigPorta(p.ComboBox7->currentText()); return true; }},
        {p.CheckBox11,
         [&] {
             EnviaCFluxoCatraca(p.ComboBox18->currentText(), p.ComboBox19->currentText());
             return true;
         }},
        {p.CheckBox4, [&] { EnviaPosicCatraca(p.ComboBox2->currentText()); return true; }},
        {p.CheckBox10,
         [&] {
             return SendSetupTime(QStringLiteral("2A"), p.ComboBox8->currentText(), false,
                                  ParameterName(p.CheckBox10));
         }},
        {p.CheckBox2,
         [&] {
             return SendSetupTime(QStringLiteral("11"), p.ComboBox1->currentText(), true,
                                  ParameterName(p.CheckBox2));
         }},
        {p.CheckBox6,
         [&] {
             return SendSetupTime(QStringLiteral("1F"), p.ComboBox4->currentText(), true,
                                  ParameterName(p.CheckBox6));
         }},
        {p.CheckBox8,
         [&] {
             return SendSetupTime(QStringLiteral("22"), p.ComboBox6->currentText(), true,
                                  ParameterName(p.CheckBox8));
         }},
    };

    for (const auto& row : rows)
        SetCaptionColour(row.first, kUnsent);
    for (const auto& [box, send] : rows) {
        if (!box->isChecked())
            continue;
        if (!send())
            return;
        l.DelayResposta(l.controls().ComboBox9->currentText());
        SetCaptionColour(box, l.RespostaOK ? kTaken : kNotTaken);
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
