// Reception of the controller's datagrams and the dispatch on the reply code.
#include "link/ControllerLink.h"

namespace fendrik {

void ControllerLink::WSocketServerDataAvailable() {}
void ControllerLink::TrataRX(const QByteArray&, const QString&) {}
void ControllerLink::Refresh_Status_QVEN(const QString&, bool) {}
void ControllerLink::MostraValorDosInputs(const QString&) {}
void ControllerLink::EnviaConfirmRecReg() {}

} // namespace fendrik
