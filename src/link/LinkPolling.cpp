// Polling, its time-out and the reply wait.
#include "link/ControllerLink.h"

namespace fendrik {

void ControllerLink::SpeedButton2Click() {}
void ControllerLink::TimerPoolingTimer() {}
void ControllerLink::FazPooling() {}
void ControllerLink::TimerTOut1Tier() {}
void ControllerLink::ParaPooling() {}
void ControllerLink::meu_sleep(int) {}
void ControllerLink::DelayResposta(const QString&) {}

} // namespace fendrik
