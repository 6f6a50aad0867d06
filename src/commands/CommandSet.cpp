/*
 * Constructs the command set over its controls and controller link, and implements the two shared
 * helpers: ending polling and waiting for the link's reply.
 */
#include "commands/CommandSet.h"

#include "link/ControllerLink.h"

#include <QComboBox>

namespace fendrik {

CommandSet::CommandSet(const CommandControls& controls, ControllerLink& link, QObject* parent)
    : QObject(parent), m_controls(controls), m_link(link) {}

void CommandSet::StopPollingFirst() {
    if (m_link.PoolingAtivo)
        m_link.ParaPooling();
}

void CommandSet::WaitForReply() {
    m_link.DelayResposta(m_controls.topBar.ComboBox9->currentText());
}

} // namespace fendrik
