// Single commands and tests, the events page and the raw command.
#include "commands/CommandSet.h"

#include "core/SingleCommandPayloads.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fendrik {

namespace {

void Send(ControllerLink& link, const CommandText& command) {
    link.Fendrik(command.comando, command.dados);
}

void Send(ControllerLink& link, FixedCommand command) {
    Send(link, FixedCommandText(command));
}

// Switches a button off and on again however the operation ends, also when its wait fails.
class DisabledWhileRunning {
public:
    explicit DisabledWhileRunning(QPushButton* button) : m_button(button) {
        m_button->setEnabled(false);
    }
    ~DisabledWhileRunning() { m_button->setEnabled(true); }
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
    QPushButton* m_button;
};

} // namespace

// "Limpa Tela": only the list on screen; the controller keeps its records.
void CommandSet::BitBtn1Click() {
    m_controls.Memo1->clear();
}

// "Libera Acesso"
void CommandSet::BitBtn13Click() {
    Send(link(), FixedCommand::ReleaseAccess);
}

// "Envia Comando": code and data go to the link as typed; the link refuses a code that is not
// two hexadecimal digits. The answer shows on the communication box's RX line.
void CommandSet::BitBtn14Click() {
    const DisabledWhileRunning disabled(m_controls.BitBtn14);
    link().Fendrik(m_controls.Edit54->text(), m_controls.Edit55->text());
    WaitForReply();
}

// "Aciona Buzzer"
void CommandSet::Button1Click() {
    Send(link(), FixedCommand::Buzzer);
}

// "Aciona Display"
void CommandSet::Button2Click() {
    TesteLCD(kDisplayTestText);
}

void CommandSet::TesteLCD(const QString& texto) {
    link().Fendrik(kDisplayCommand, DisplayDataText(texto));
}

// "Reset"
void CommandSet::Button3Click() {
    Send(link(), FixedCommand::Reset);
}

// "Testa Saídas": every press flips the toggle, whatever the controller answers.
void CommandSet::SpeedButton1Click() {
    StopPollingFirst();
    const CommandText command = OutputsTestCommand(saidas_ligadas);
    // Flipped before the send: a press made while this datagram leaves sends the other value.
    saidas_ligadas = !saidas_ligadas;
    Send(link(), command);
}

// "Msg Padrões"
void CommandSet::SpeedButton3Click() {
    Send(link(), FixedCommand::DefaultMessages);
}

// "Limpar Eventos"
void CommandSet::SpeedButton4Click() {
    StopPollingFirst();
    if (!MostraConfirmacao(QStringLiteral("Deseja eliminar todos os registros de eventos ?")))
        return;
    Send(link(), FixedCommand::ClearEvents);
}

// "Limpar Memória"
void CommandSet::SpeedButton6Click() {
    StopPollingFirst();
    if (!MostraConfirmacao(QStringLiteral("Deseja eliminar TODOS os registros da memória ?")))
        return;
    Send(link(), FixedCommand::ClearMemory);
}

// "Solicita INPUTS": the answer sets the input labels through the reply dispatch.
void CommandSet::SpeedButton7Click() {
    Send(link(), FixedCommand::RequestInputs);
}

// "Limpar Alarmes"
void CommandSet::SpeedButton10Click() {
    StopPollingFirst();
    Send(link(), FixedCommand::ClearAlarms);
}

// "Confirmar Evento"
void CommandSet::SpeedButton11Click() {
    StopPollingFirst();
    link().EnviaConfirmRecReg();
}

// "Msg Sistema"
void CommandSet::SpeedButton14Click() {
    Send(link(), FixedCommand::SystemMessage);
}

} // namespace fendrik
