// The card record of the "Cartões" page.
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::Edit53Exit() {}

} // namespace fendrik
