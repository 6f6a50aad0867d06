// The "Setup" page: the clock and the operating parameters.
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::BitBtn2Click() {}

} // namespace fendrik
