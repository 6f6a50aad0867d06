// Single commands and tests, the events page and the raw command.
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::BitBtn1Click() {}
void CommandSet::BitBtn13Click() {}
void CommandSet::BitBtn14Click() {}
void CommandSet::Button1Click() {}
void CommandSet::Button2Click() {}
void CommandSet::Button3Click() {}
void CommandSet::SpeedButton1Click() {}
void CommandSet::SpeedButton3Click() {}
void CommandSet::SpeedButton4Click() {}
void CommandSet::SpeedButton6Click() {}
void CommandSet::SpeedButton7Click() {}
void CommandSet::SpeedButton10Click() {}
void CommandSet::SpeedButton11Click() {}
void CommandSet::SpeedButton14Click() {}

} // namespace fendrik
