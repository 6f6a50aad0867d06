#include "commands/CommandSet.h"

namespace fendrik {

CommandSet::CommandSet(TForm1& form, ControllerLink& link, QObject* parent)
    : QObject(parent), m_form(form), m_link(link) {}

void CommandSet::SpeedButton9Click() {}
void CommandSet::BitBtn4Click() {}
void CommandSet::BitBtn2Click() {}
void CommandSet::BitBtn8Click() {}
void CommandSet::BitBtn10Click() {}
void CommandSet::BitBtn11Click() {}
void CommandSet::BitBtn15Click() {}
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
void CommandSet::BitBtn9Click() {}

} // namespace fendrik
