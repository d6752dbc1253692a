#include "one_line_validator.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <memory>

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The clipboard's text up to its first line break.
QString clipboardFirstLine()
{
    const QString text = QGuiApplication::clipboard()->text();
    return text.first(std::find_if(text.cbegin(), text.cend(), isBreak) - text.cbegin());
}

} // namespace

QValidator::State OneLineValidator::validate(QString& input, int& position) const
{
    const auto first = std::find_if(input.cbegin(), input.cend(), isBreak);
    if (first == input.cend())
        return Acceptable;
    // The box held no break before, so every break came with the text
    // inserted just before the cursor: that text is cut at its first break.
    const auto cut = static_cast<int>(first - input.cbegin());
    const int end = std::max(position, cut);
    input.remove(cut, end - cut);
    position = cut;
    // A break after the cursor can only come from text set as a whole.
    const auto later = std::find_if(input.cbegin(), input.cend(), isBreak);
    if (later != input.cend())
        input.truncate(static_cast<int>(later - input.cbegin()));
    return Acceptable;
}

bool OneLinePaste::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || edit->isReadOnly())
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        edit->insert(clipboardFirstLine());
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The box's own menu, with its Paste going in as above. Qt names
        // its actions only by their text, its shortcut after a TAB.
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, edit, [edit] { edit->insert(clipboardFirstLine()); });
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}
