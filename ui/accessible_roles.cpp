#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "secondary/link_label.h"

namespace {

// A link: its name is its text, and "press" follows it.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel* link)
        : QAccessibleWidget(link, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && own.isEmpty())
            return static_cast<LinkLabel*>(widget())->text();
        return own;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<LinkLabel*>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

// The first Qt class `object` derives from.
const QMetaObject* qtBase(const QObject* object)
{
    const QMetaObject* type = object->metaObject();
    while (type && !QByteArray(type->className()).startsWith('Q'))
        type = type->superClass();
    return type;
}

QAccessibleInterface* programRoles(const QString& key, QObject* object)
{
    // Asked first for the object's own class, which is the one to answer;
    // Qt's own classes keep what Qt gives them.
    if (!object || !object->isWidgetType() || key != QLatin1String(object->metaObject()->className()) ||
        key.startsWith(u'Q'))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* link = qobject_cast<LinkLabel*>(widget))
        return new AccessibleLink(link);
    if (widget->isWindow() && qtBase(widget) == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(programRoles);
        return true;
    }();
    Q_UNUSED(installed);
}
