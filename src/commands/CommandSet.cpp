#include "commands/CommandSet.h"

#include "commands/CaptionColour.h"
#include "link/ControllerLink.h"

#include <QComboBox>
#include <QPalette>
#include <QWidget>

namespace fendrik {

CommandSet::CommandSet(const CommandControls& controls, ControllerLink& link, QObject* parent)
    : QObject(parent), m_controls(controls), m_link(link) {}

void CommandSet::StopPollingFirst() {
    if (m_link.PoolingAtivo)
        m_link.ParaPooling();
}

void CommandSet::WaitForReply() {
    m_link.DelayResposta(m_controls.topBar.ComboBox9->currentText());
}

void SetCaptionColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QString ParameterName(const QString& caption) {
    QString name = caption;
    while (!name.isEmpty() && QStringLiteral(" =->").contains(name.back()))
        name.chop(1);
    return name;
}

} // namespace fendrik
