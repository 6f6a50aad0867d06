#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace fendrik {

// Outcome colours of a parameter's caption: black when its operation starts, then blue when the
// controller took it, red otherwise.
inline const QColor kCaptionBlack(0, 0, 0);
inline const QColor kCaptionBlue(0, 0, 255);
inline const QColor kCaptionRed(255, 0, 0);

// The caption's font colour; labels draw with WindowText, some styles draw buttons with
// ButtonText.
void SetCaptionColour(QWidget* widget, const QColor& colour);

// A parameter's name as its caption shows it, without the trailing arrow or " =":
// "GATEWAY ------------------->" gives "GATEWAY".
QString ParameterName(const QString& caption);

} // namespace fendrik
