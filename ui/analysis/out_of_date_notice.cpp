/*
 * Shows or hides a window's notice and keeps the widgets' accessible descriptions in step; hiding
 * needs the same widgets as showing, or an old description stays behind.
 */
#include "analysis/out_of_date_notice.h"

#include <QAccessible>
#include <QLabel>

void showOutOfDateNotice(QLabel* notice, std::initializer_list<QWidget*> sayingIt)
{
    notice->show();
    for (QWidget* widget : sayingIt)
        widget->setAccessibleDescription(notice->text());
    QAccessibleEvent alert(notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void hideOutOfDateNotice(QLabel* notice, std::initializer_list<QWidget*> sayingIt)
{
    notice->hide();
    for (QWidget* widget : sayingIt)
        widget->setAccessibleDescription(QString());
}
