#include "app/PracticePanel.h"

#include "lesson/LessonView.h"
#include "platform/AccessibleRoles.h"
#include "platform/QtAdapters.h"
#include "surface/MyImageU.h"

#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

TPracticePanel::TPracticePanel(QWidget *parent, TCommandActions *actions, TInputRunner runInput, TCommandRunner run)
    : QWidget(parent), m_runInput(std::move(runInput)), m_run(std::move(run))
{
    setObjectName(QStringLiteral("PracticePanel"));
    const TPracticeNames names;
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setSpacing(2);
    auto status = [&](const std::string &name, const char *object) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(object));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setAccessibleName(ToQString(name));
        SetAccessibleRole(label, QAccessible::StatusBar);
        rows->addWidget(label);
        return label;
    };
    m_prompt = status(names.Prompt, "PracticePrompt");
    m_judgement = status(names.Judgement, "PracticeJudgement");

    auto *form = new QHBoxLayout;
    form->setSpacing(4);
    rows->addLayout(form);
    auto box = [&](const std::string &name, const char *object, int width) {
        auto *caption = new QLabel(ToQString(name), this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(object));
        edit->setAccessibleName(ToQString(name));
        edit->setFixedWidth(width);
        caption->setBuddy(edit);
        form->addWidget(caption);
        form->addWidget(edit);
        return edit;
    };
    m_x = box(names.X, "PracticeX", 80);
    m_y = box(names.Y, "PracticeY", 80);
    for (QLineEdit *edit : {m_x, m_y}) {
        edit->setToolTip(ToQString(names.Form));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
        connect(edit, &QLineEdit::returnPressed, this, &TPracticePanel::placeTyped);
    }
    m_place = new QPushButton(ToQString(names.Place), this);
    m_place->setObjectName(QStringLiteral("PracticePlace"));
    connect(m_place, &QPushButton::clicked, this, &TPracticePanel::placeTyped);
    form->addWidget(m_place);
    m_showAnswer = new QPushButton(ToQString(CommandInfo(TCommand::ShowAnswer).Label), this);
    m_showAnswer->setObjectName(QStringLiteral("PracticeShowAnswer"));
    m_showAnswer->setToolTip(ToQString(CommandInfo(TCommand::ShowAnswer).Tooltip));
    form->addWidget(m_showAnswer);
    form->addSpacing(12);
    m_name = box(names.Name, "PracticeName", 160);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        const std::string name = ToUtf8(text);
        TCommandInput input;
        input.Text = name;
        m_runInput(TCommand::PracticeName, input);
    });
    m_saveRecord = new QPushButton(ToQString(CommandInfo(TCommand::SaveRecord).Label), this);
    m_saveRecord->setObjectName(QStringLiteral("PracticeSaveRecord"));
    m_saveRecord->setToolTip(ToQString(CommandInfo(TCommand::SaveRecord).Tooltip));
    form->addWidget(m_saveRecord);
    form->addStretch(1);
    // The buttons give their entries' commands, as 開始 and 次 do.
    for (auto [button, command] :
         {std::pair{m_showAnswer, TCommand::ShowAnswer}, std::pair{m_saveRecord, TCommand::SaveRecord}}) {
        if (QAction *action = actions ? actions->Of(command) : nullptr)
            connect(button, &QPushButton::clicked, action, &QAction::trigger);
        else
            connect(button, &QPushButton::clicked, this, [this, command = command] { m_run(command, 0); });
    }
    hide();
}

void TPracticePanel::WatchDrawing(TMyImage *image)
{
    if (m_image == image)
        return;
    m_image = image;
    if (m_image) {
        m_image->installEventFilter(this);
        if (m_on)
            m_image->setFocusPolicy(Qt::StrongFocus);
    }
}

void TPracticePanel::placeTyped()
{
    const std::string x = ToUtf8(m_x->text()), y = ToUtf8(m_y->text());
    TCommandInput input;
    input.X = x;
    input.Y = y;
    m_runInput(TCommand::PlaceTyped, input);
}

// A click or a tap places where it lifts, while a point is asked; the
// press itself (auto-play and the circle stopped) goes its usual way.
// While the button or finger is held the cross-hair follows it, its ring
// and arms reaching out beyond a fingertip.
bool TPracticePanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != m_image || !m_asking ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    const auto &mouse = static_cast<const QMouseEvent &>(*event);
    const bool left = type == QEvent::MouseMove ? (mouse.buttons() & Qt::LeftButton) != 0
                                                 : mouse.button() == Qt::LeftButton;
    if (!left)
        return QWidget::eventFilter(watched, event);
    TCommandInput input;
    input.Mapping = m_image->Mapping();
    input.PixelX = mouse.position().x();
    input.PixelY = mouse.position().y();
    m_runInput(type == QEvent::MouseButtonRelease ? TCommand::Place : TCommand::CrossHairTo, input);
    return type == QEvent::MouseButtonRelease;
}

// The text, and screen readers told it changed.
void TPracticePanel::setStatus(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleDescription(text);
    QAccessibleEvent changed(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void TPracticePanel::Render(const TLessonView &view)
{
    const TPracticeView &practice = view.Practice;
    if (practice.On != m_on) {
        m_on = practice.On;
        setVisible(m_on);
        if (m_image)
            m_image->setFocusPolicy(m_on ? Qt::StrongFocus : Qt::NoFocus);
    }
    m_asking = practice.FormEnabled;
    // Hidden, it shows nothing: it is brought up to date when 練習 comes on.
    if (!m_on)
        return;
    setStatus(m_prompt, ToQString(practice.Prompt));
    setStatus(m_judgement, ToQString(practice.Judgement));
    for (QWidget *widget : {static_cast<QWidget *>(m_x), static_cast<QWidget *>(m_y), static_cast<QWidget *>(m_place)})
        widget->setEnabled(practice.FormEnabled);
    m_showAnswer->setEnabled(view.Of(TCommand::ShowAnswer).Enabled);
    m_saveRecord->setEnabled(view.Of(TCommand::SaveRecord).Enabled);
    m_saveRecord->setVisible(practice.Finished);
    if (m_name->text() != ToQString(practice.Name))
        m_name->setText(ToQString(practice.Name));
}
