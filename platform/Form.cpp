#include "Form.h"

#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

void ApplyPixelHeight(QWidget *widget)
{
    const QVariant height = widget->property("pixelHeight");
    if (!height.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
}

TForm::TForm(QWidget *parent) : QWidget(parent) {}

void TForm::Loaded()
{
    // Parents first, so that a child's own height wins over what it inherits.
    ApplyPixelHeight(this);
    const auto children = findChildren<QWidget *>();
    for (QWidget *child : children)
        ApplyPixelHeight(child);
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->isDefault()) {
            m_defaultButton = button;
            break;
        }
    }
}

// The form's own height takes effect at once, before the description makes
// the children that inherit it.
bool TForm::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "pixelHeight")
        ApplyPixelHeight(this);
    return QWidget::event(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && m_defaultButton && m_defaultButton->isEnabled()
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
    }
    showMaximized();
}
