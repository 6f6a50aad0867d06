// The IP filter datagram ("Filtros de IP").
#include "commands/CommandSet.h"

namespace fendrik {

void CommandSet::BitBtn9Click() {}

} // namespace fendrik
