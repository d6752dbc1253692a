/*
 * Builds a fixed-size window entirely in its constructor: the shared set-up gives it size, colours
 * and position, then labels, a button and a link are placed at pixel coordinates without a layout.
 * The button closes the window, while the link passes a URL to the dialog service, which is held
 * by reference and so must outlive the window. The child widgets belong to the window through Qt
 * parenting.
 */
#include "about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "application_info.h"
#include "arial_font.h"
#include "dialog_service.h"
#include "link_label.h"
#include "secondary_window.h"
#include "ui_resources.h"

TForm2::TForm2(DialogService& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
{
    // Must come before the pixmap below is loaded: a QPixmap whose ":/" path is not registered is
    // simply null, with no error.
    initUiResources();
    SecondaryWindow::setUp(this, "Form2", tr("About"), QSize(308, 226));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(32, 20, 32, 32);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/vocabra.png")));
    Image1->setAccessibleName(tr("Vocabra's icon"));

    Label1 = SecondaryWindow::label(this, "Label1", ApplicationInfo::kNameAndVersion, QPoint(72, 32),
                                    arialFont(16, true));
    // The helper has already set this label to black, so the navy must be applied after it.
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    Label1->setPalette(navy);

    Label5 = new QLabel(tr("Free word frequency counter."), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->move(72, 56);
    Label5->adjustSize();

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(128, 144, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    Label4 = new LinkLabel(ApplicationInfo::kWebSite, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(arialFont(13, true));
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    Label4->setPalette(blue);
    Label4->move(72, 192);
    Label4->adjustSize();
    connect(Label4, &LinkLabel::clicked, this, &TForm2::Label4Click);
}

void TForm2::Button1Click()
{
    close();
}

void TForm2::Label4Click()
{
    // Handed over without waiting; a browser that fails to start is not reported.
    m_dialogs.openUrl(QUrl(ApplicationInfo::kProductPageUrl));
}
