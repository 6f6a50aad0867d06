// The card list file ("Carrega LISTA").
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::BitBtn15Click() {}

} // namespace fendrik
