#include "commands/CommandSet.h"

namespace fendrik {

CommandSet::CommandSet(TForm1& form, ControllerLink& link, QObject* parent)
    : QObject(parent), m_form(form), m_link(link) {}

} // namespace fendrik
