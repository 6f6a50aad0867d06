// Sending, the local address and the target.
#include "link/ControllerLink.h"

namespace fendrik {

bool ControllerLink::FormCreate() { return true; }
void ControllerLink::Fendrik(const QString&, const QString&) {}
void ControllerLink::EnviaComandoUDP(const QString&, const QString&, const QString&,
                                     const QString&) {}
void ControllerLink::WSocketClientSessionConnected(int) { ClienteConectado = true; }
void ControllerLink::AtualizaTXRX() {}
bool ControllerLink::ConectaSocketServer() { return false; }
void ControllerLink::CloseServerSocket() {}
QString ControllerLink::ip_qvenkalo() const { return {}; }
void ControllerLink::novo_ip_para_comunicar() {}
void ControllerLink::BitBtn6Click() {}
QString ControllerLink::StatusPanel1Text() const { return {}; }
QString ControllerLink::CaptionBanner() const { return {}; }

} // namespace fendrik
