/*
 * Keeps a widget's role in a dynamic property, which an accessibility factory reads when Qt builds
 * the widget's interface.
 */
#include "platform/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char RoleProperty[] = "accessibleRoleOfItsOwn";

QAccessibleInterface *widgetWithItsRole(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    // Null leaves widgets without the property to Qt's other factories.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    // The static's initialiser runs once, so repeated calls install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(widgetWithItsRole);
        return true;
    }();
    (void)installed;
    widget->setProperty(RoleProperty, int(role));
    // One made before (a name set while the widget was built) gives way.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    // Qt caches interfaces; dropping this one makes the next query build another from the
    // property.
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
