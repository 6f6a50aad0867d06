// The IP filter datagram ("Filtros de IP").
#include "commands/CommandSet.h"

#include "core/NetworkPayloads.h"
#include "link/ControllerLink.h"

#include <QLineEdit>

namespace fendrik {

// Unframed and unciphered, to the filter port, with no reply and none of the link's
// bookkeeping (flags, counters, the TX line).
void CommandSet::BitBtn9Click() {
    std::array<OctetTexts, kFilterAddresses> addresses;
    const auto& rows = m_controls.filtros;
    for (int row = 0; row < kFilterAddresses; ++row)
        for (int i = 0; i < 4; ++i)
            addresses[row][i] = rows[row][i]->text();
    // Every field is converted before the socket is touched.
    const QByteArray datagram = DatagramaFiltroIP(addresses);

    // A socket failure reaches the error box once the socket is closed again.
    m_link.SendThroughClientSocket(datagram, m_link.ip_para_comunicar, m_link.ports().filterPort);
}

} // namespace fendrik
