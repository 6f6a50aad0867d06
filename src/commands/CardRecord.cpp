// The card record of the "Cartões" page.
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::BitBtn8Click() {}
void CommandSet::BitBtn10Click() {}
void CommandSet::BitBtn11Click() {}

void CommandSet::Edit53Exit() {}

} // namespace fendrik
