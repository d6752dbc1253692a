// The Preferences page: the range check on the length bounds and the exact
// length option, which works by writing the bounds.
#include <QCheckBox>
#include <QComboBox>

#include "dialog_service.h"
#include "integer_conversion.h"
#include "main_window.h"

namespace {

void setComboText(QComboBox* box, const QString& text)
{
    // Keeps the list's highlighted item in step with the text; neither call
    // counts as a pick.
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
}

int boundValue(const QComboBox* box)
{
    return vocabra::StrToInt(box->currentText().toStdString());
}

} // namespace

void TForm1::applyExactLength()
{
    const QString length = ComboBox3->currentText();
    CheckBox1->setChecked(true);
    setComboText(ComboBox1, length);
    setComboText(ComboBox2, length);
}

void TForm1::CheckBox2Click()
{
    if (CheckBox2->isChecked())
        applyExactLength();
    else
        CheckBox1->setChecked(false);
}

void TForm1::ComboBox3Select()
{
    if (CheckBox2->isChecked())
        applyExactLength();
}

void TForm1::ComboBox1Select()
{
    const int lower = boundValue(ComboBox1);
    const int upper = boundValue(ComboBox2);
    if (lower > upper) {
        m_dialogs.information(this, tr("invalid range!"));
        setComboText(ComboBox1, QStringLiteral("2"));
    }
    // Unchecking runs CheckBox2Click, which turns the length filter off.
    if (CheckBox2->isChecked())
        CheckBox2->setChecked(false);
}

void TForm1::ComboBox2Select()
{
    const int upper = boundValue(ComboBox2);
    const int lower = boundValue(ComboBox1);
    if (upper < lower) {
        m_dialogs.information(this, tr("invalid range!"));
        setComboText(ComboBox2, QStringLiteral("20"));
    }
    if (CheckBox2->isChecked())
        CheckBox2->setChecked(false);
}
