#include "link/ControllerLink.h"

namespace fendrik {

ControllerLink::ControllerLink(const LinkControls& controls, QObject* parent)
    : QObject(parent), m_controls(controls) {}

ControllerLink::~ControllerLink() = default;

bool ControllerLink::FormCreate() { return true; }
void ControllerLink::Fendrik(const QString&, const QString&) {}
void ControllerLink::EnviaComandoUDP(const QString&, const QString&, const QString&,
                                     const QString&) {}
void ControllerLink::AtualizaTXRX() {}
bool ControllerLink::ConectaSocketServer() { return false; }
void ControllerLink::CloseServerSocket() {}
QString ControllerLink::ip_qvenkalo() const { return {}; }
void ControllerLink::novo_ip_para_comunicar() {}
void ControllerLink::BitBtn6Click() {}
QString ControllerLink::StatusPanel1Text() const { return {}; }
QString ControllerLink::CaptionBanner() const { return {}; }
void ControllerLink::WSocketServerDataAvailable() {}
void ControllerLink::TrataRX(const QByteArray&, const QString&) {}
void ControllerLink::Refresh_Status_QVEN(const QString&, bool) {}
void ControllerLink::MostraValorDosInputs(const QString&) {}
void ControllerLink::EnviaConfirmRecReg() {}
void ControllerLink::SpeedButton2Click() {}
void ControllerLink::TimerPoolingTimer() {}
void ControllerLink::FazPooling() {}
void ControllerLink::TimerTOut1Tier() {}
void ControllerLink::ParaPooling() {}
void ControllerLink::meu_sleep(int) {}
void ControllerLink::DelayResposta(const QString&) {}

} // namespace fendrik
