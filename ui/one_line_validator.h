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
    takeAnyLength(edit);
}
