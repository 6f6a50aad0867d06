#include "link/ControllerLink.h"

namespace fendrik {

ControllerLink::ControllerLink(const LinkControls& controls, QObject* parent)
    : QObject(parent), m_controls(controls) {}

ControllerLink::~ControllerLink() = default;

} // namespace fendrik
