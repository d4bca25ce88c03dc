#include "app/ProcedureAccessible.h"

#include "lesson/DesktopTexts.h"
#include "lesson/Procedure.h"
#include "platform/QtAdapters.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {

constexpr int Steps = 5;
const char StepProperty[] = "procedureCurrentStep";
const char ProcedureProperty[] = "procedureAsList";

int currentStep(const QWidget *memo)
{
    return memo->property(StepProperty).toInt();
}

QString lineText(int step)
{
    return ToQString(StepText(step));
}

class TProcedureList;

// One step's line: a list item of the list the memo reads as.
class TProcedureLine : public QAccessibleInterface {
public:
    TProcedureLine(TProcedureList *list, int step) : m_list(list), m_step(step) {}

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    TProcedureList *m_list;
    int m_step;
};

class TProcedureList : public QAccessibleWidget {
public:
    explicit TProcedureList(QWidget *memo) : QAccessibleWidget(memo, QAccessible::List)
    {
        for (int i = 0; i < Steps; ++i) {
            m_lines[i] = new TProcedureLine(this, i + 1);
            m_ids[i] = QAccessible::registerAccessibleInterface(m_lines[i]);
        }
    }
    ~TProcedureList() override
    {
        for (QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Steps; }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < Steps ? m_lines[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < Steps; ++i)
            if (m_lines[i] == child)
                return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QAccessibleInterface *line : m_lines)
            if (line->rect().contains(x, y))
                return line;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const int step = currentStep(widget());
        return widget()->hasFocus() && step >= 1 && step <= Steps ? m_lines[step - 1] : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value) {
            const int step = currentStep(widget());
            if (step >= 1 && step <= Steps)
                return ToQString(CurrentStepLineText(ToUtf8(lineText(step))));
            return t == QAccessible::Value ? QString() : ToQString(NoStepDrawnText());
        }
        return QAccessibleWidget::text(t);
    }
    // The rest of the text edit's interface (its text and scrolling) is not
    // offered: the lines are what is read.
    void *interface_cast(QAccessible::InterfaceType) override { return nullptr; }

    QWidget *memo() const { return widget(); }

private:
    std::array<TProcedureLine *, Steps> m_lines{};
    std::array<QAccessible::Id, Steps> m_ids{};
};

bool TProcedureLine::isValid() const
{
    return m_list->isValid();
}

QWindow *TProcedureLine::window() const
{
    return m_list->window();
}

QAccessibleInterface *TProcedureLine::parent() const
{
    return m_list;
}

QString TProcedureLine::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return lineText(m_step);
    if (t == QAccessible::Description && currentStep(m_list->memo()) == m_step)
        return ToQString(CurrentStepText());
    return {};
}

// Step k's line is the memo's line 2k - 1: a fifth of the text each, top
// to bottom, is close enough for a reader's highlight box.
QRect TProcedureLine::rect() const
{
    const QRect whole = m_list->rect();
    const int height = whole.height() / Steps;
    return QRect(whole.left(), whole.top() + (m_step - 1) * height, whole.width(), height);
}

QAccessible::State TProcedureLine::state() const
{
    QAccessible::State state;
    state.selectable = true;
    state.readOnly = true;
    if (currentStep(m_list->memo()) == m_step) {
        state.selected = true;
        state.focusable = true;
        state.focused = m_list->memo()->hasFocus();
    }
    return state;
}

QAccessibleInterface *procedureFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->property(ProcedureProperty).toBool())
        return nullptr;
    return new TProcedureList(widget);
}

} // namespace

void MakeProcedureAccessible(QWidget *memo)
{
    static const bool installed = [] {
        QAccessible::installFactory(procedureFactory);
        return true;
    }();
    (void)installed;
    memo->setProperty(ProcedureProperty, true);
    // One made before (a name set while the memo was built) gives way.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(memo);
    if (made && made->role() != QAccessible::List)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void SetCurrentProcedureStep(QWidget *memo, int step)
{
    memo->setProperty(StepProperty, step);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(memo, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    if (step >= 1 && step <= Steps && memo->hasFocus()) {
        QAccessibleEvent focus(memo, QAccessible::Focus);
        focus.setChild(step - 1);
        QAccessible::updateAccessibility(&focus);
    }
}
