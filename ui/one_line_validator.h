#pragma once

#include <QLineEdit>
#include <QValidator>

#include <limits>

// Keeps a one-line box to one line: what is pasted, dropped or set in it
// goes in up to its first line break, as in a native one-line edit box.
// A list entry taken from such a box then never splits into two lines
// when the list is saved and read back.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

// Pastes the clipboard's first line into a one-line box by Ctrl+V (or the
// platform's paste key) and by the box's context menu as typing goes in,
// so that Undo takes the paste back. Left to the validator, a pasted text
// with a line break makes the box set its text anew, which empties its
// history. A middle-click or a drop still goes through the validator.
class OneLinePaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Lets `edit` take a word of any length, where a plain box would cut it at
// 32,767 characters.
inline void takeAnyLength(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}

// Makes `edit` a box for one list entry: one line of any length.
inline void makeEntryBox(QLineEdit* edit)
{
    edit->setValidator(new OneLineValidator(edit));
    edit->installEventFilter(new OneLinePaste(edit));
    takeAnyLength(edit);
}
