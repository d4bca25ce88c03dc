#include "platform/ReportBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// The widest a line of text grows before it wraps, as message boxes do.
constexpr int PreferredTextWidth = 500;
// Room kept for the window manager's frame around the box.
constexpr int FrameAllowance = 48;

} // namespace

TReportBox::TReportBox(const QString &title, const QString &text, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);

    m_icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize, iconSize));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("ReportText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setText(text);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_text);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_text->setAutoFillBackground(false);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_icon, 0, 0, Qt::AlignTop);
    grid->addWidget(m_scroll, 0, 1);
    grid->addWidget(m_buttons, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    grid->setSizeConstraint(QLayout::SetNoConstraint);
}

void TReportBox::showEvent(QShowEvent *event)
{
    fitToScreen();
    QDialog::showEvent(event);
}

// The text's own size where it fits; otherwise the box takes the available
// area and the text scrolls inside it.
void TReportBox::fitToScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const int natural = m_text->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs, m_text->text()).width();
    const int textWidth = std::max(1, std::min(natural + 2, PreferredTextWidth));
    const int textHeight = m_text->heightForWidth(textWidth);

    // What the box needs besides the text. The text's row is as tall as the
    // taller of the scroll area's hint and the icon; the text is given at
    // least the icon's height, so that the icon is drawn whole beside a
    // line or two of text.
    m_scroll->setMinimumSize(0, 0);
    const QSize scrollHint = m_scroll->sizeHint();
    const int iconHeight = m_icon->sizeHint().height();
    const QSize around = layout()->totalSizeHint() - QSize(scrollHint.width(), std::max(scrollHint.height(), iconHeight));
    const int maxWidth = available.width() - FrameAllowance;
    const int maxHeight = available.height() - FrameAllowance;
    const bool scrolls = textHeight + around.height() > maxHeight;
    const int bar = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int width = std::min(textWidth + bar + around.width(), maxWidth);
    const int height = std::min(std::max(textHeight, iconHeight) + around.height(), maxHeight);
    setMaximumSize(maxWidth, maxHeight);
    resize(width, height);

    QRect frame(QPoint(0, 0), QSize(width, height + FrameAllowance / 2));
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    frame.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : available.center());
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    move(frame.topLeft());
}
