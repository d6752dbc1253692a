#pragma once

#include <QWidget>

class DialogService;
class LinkLabel;
class QLabel;
class QPushButton;

// The About window: name and version, the icon, a notice, and a link to
// the product's web page.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(DialogService& dialogs, QWidget* parent = nullptr);

    void Button1Click();  // OK
    void Label4Click();   // the web site link

private:
    DialogService& m_dialogs;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Button1 = nullptr;
    LinkLabel* Label4 = nullptr;
};
