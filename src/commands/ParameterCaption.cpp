/*
 * Colours parameter captions by outcome and strips their trailing decoration so that error
 * messages can name the parameter.
 */
#include "commands/ParameterCaption.h"

#include <QPalette>
#include <QWidget>

namespace fendrik {

void SetCaptionColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QString ParameterName(const QString& caption) {
    QString name = caption;
    // Trailing spaces, '=', '-' and '>' go one at a time: "PORTA =" gives "PORTA", and a caption
    // made only of these gives an empty name.
    while (!name.isEmpty() && QStringLiteral(" =->").contains(name.back()))
        name.chop(1);
    return name;
}

} // namespace fendrik
