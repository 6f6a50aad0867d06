#pragma once

#include "link/ControllerLink.h"
#include "link/LinkControls.h"

#include <QWidget>
#include <memory>

namespace fendrik::test {

// Free-standing controls with their names and design values, and a link working on them; the
// top bar points at a loopback test controller, never at the default target.
class LinkFixture {
public:
    explicit LinkFixture(const QString& controllerIp = QStringLiteral("127.0.0.2"));
    ~LinkFixture();

    // Sets the top bar's four fields (text as typed) without taking them as target.
    void setTopBar(const QString& a, const QString& b, const QString& c, const QString& d);
    // Sets the top bar from a dotted address and takes it as target, as "Aplicar" does.
    void aimAt(const QString& dottedIp);

    QWidget root; // parent of every control; its caption is the window caption
    LinkControls controls;
    std::unique_ptr<ControllerLink> link;
};

} // namespace fendrik::test
