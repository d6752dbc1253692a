#pragma once

#include <QValidator>

// Keeps a one-line box to one line: what is pasted, dropped or set in it
// goes in up to its first line break, as in a native one-line edit box.
// A list entry taken from such a box then never splits into two lines
// when the list is saved and read back.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};
