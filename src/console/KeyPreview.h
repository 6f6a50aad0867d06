#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace fendrik {

// Lets a window see every character typed into its controls before the focused control does,
// and swallow it by setting it to 0. Tab and Backtab move the focus and are not shown.
class KeyPreview : public QObject {
public:
    using Handler = std::function<void(QChar& key)>;

    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
    Handler m_handler;
};

} // namespace fendrik
