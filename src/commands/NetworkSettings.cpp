// Network settings of the "Rede" page.
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::CheckBox12Click() {}

} // namespace fendrik
