#include "platform/Form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// Sets the widget's font to the character height, in pixels, that its
// "pixelHeight" property gives, if it has one.
void applyPixelHeight(QWidget *widget)
{
    const QVariant height = widget->property("pixelHeight");
    if (!height.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
}

} // namespace

TForm::TForm(QWidget *parent) : QWidget(parent) {}

void TForm::Loaded()
{
    // Parents first, so that a child's own height wins over what it inherits.
    applyPixelHeight(this);
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children)
        applyPixelHeight(child);
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->isDefault()) {
            m_defaultButton = button;
            break;
        }
    }
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad's flag: it is Enter all the same.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && held == Qt::NoModifier && m_defaultButton && m_defaultButton->isEnabled()
        && m_defaultButton->isVisible()) {
        m_defaultButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::ShowMaximizedCentred()
{
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
        m_centrePendingFor = size();
    }
    showMaximized();
}

// Runs when the window is back at its normal size with a known frame (the
// frame geometry differs from the client's); until then it waits.
void TForm::centreFrameOnce()
{
    if (m_centrePendingFor.isEmpty() || !isVisible())
        return;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect frame = frameGeometry();
    if (size() != m_centrePendingFor || frame == geometry())
        return;
    m_centrePendingFor = QSize();
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    QRect centred = frame;
    centred.moveCenter(screen->availableGeometry().center());
    if (centred.topLeft() != frame.topLeft())
        move(centred.topLeft());
}

void TForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    centreFrameOnce();
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreFrameOnce();
}

void TForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        centreFrameOnce();
}
