/*
 * Lays out a fixed page of four numbered steps, each a bold heading, a plain sentence and a scaled
 * picture, ending in a button that closes the window. The constructor does all the work, with the
 * file's own picture helper and the label helper shared with the other secondary windows.
 * Positions are absolute, so changing one picture's height means moving everything below it by
 * hand.
 */
#include "help_window.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "application_info.h"
#include "arial_font.h"
#include "secondary_window.h"
#include "ui_resources.h"

namespace {

// The picture is stretched to fill the given rectangle without keeping its proportions, so the
// rectangle should match the image's shape. The parent owns the returned label; callers must not
// delete it.
QLabel* picture(QWidget* parent, const char* name, const QString& resource, const QRect& geometry)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(geometry);
    image->setScaledContents(true);
    image->setPixmap(QPixmap(resource));
    return image;
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent)
{
    // Needed before the first picture is made, since the ":/pictures" paths resolve only once
    // registered.
    initUiResources();
    using SecondaryWindow::label;
    SecondaryWindow::setUp(this, "Form4", tr("Help"), QSize(374, 720));
    const QFont bold = arialFont(13, true);
    const QFont plain = arialFont(13, false);

    Label1 = label(this, "Label1", ApplicationInfo::kNameAndVersion, QPoint(104, 8), bold);
    Label2 = label(this, "Label2", tr("Step1:"), QPoint(16, 32), bold);
    Label3 = label(this, "Label3", tr("Open a text file, write or paste text from clipboard."),
                   QPoint(64, 32), plain);
    // Starts at 56 and is 120 high, so it ends at 176, leaving 24 pixels before the next heading
    // at 200.
    Image1 = picture(this, "Image1", QStringLiteral(":/pictures/help_step1.png"), QRect(64, 56, 248, 120));
    Image1->setAccessibleName(tr("Picture: the Paste From Clipboard and Open text buttons over a text"));
    Label4 = label(this, "Label4", tr("Step2:"), QPoint(16, 200), bold);
    Label5 = label(this, "Label5", tr("Open a list or create your own list."), QPoint(64, 200), plain);
    Image2 = picture(this, "Image2", QStringLiteral(":/pictures/help_step2.png"), QRect(62, 225, 250, 127));
    Image2->setAccessibleName(tr("Picture: the Seek List page, a list opened and words in it"));
    Label6 = label(this, "Label6", tr("Step3:"), QPoint(16, 360), bold);
    Label7 = label(this, "Label7", tr("Select option: list all words or list only word in list."),
                   QPoint(63, 360), plain);
    Image3 = picture(this, "Image3", QStringLiteral(":/pictures/help_step3.png"), QRect(64, 384, 248, 106));
    Image3->setAccessibleName(tr("Picture: the All words and Only Seek List options and the List! button"));
    Label8 = label(this, "Label8", tr("Step4:"), QPoint(16, 512), bold);
    Label9 = label(this, "Label9", tr("Save your work as text file or save as csv (Excel).."),
                   QPoint(64, 512), plain);
    Image4 = picture(this, "Image4", QStringLiteral(":/pictures/help_step4.png"), QRect(64, 536, 248, 136));
    Image4->setAccessibleName(tr("Picture: the listed words over the Save as text, Save as csv (Excel), Copy to Clip and Clear all buttons"));

    Button1 = new QPushButton(tr("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The last picture ends at 536 + 136 = 672 and the button at 688 + 25 = 713, just inside the
    // client height of 720.
    Button1->setGeometry(152, 688, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::Button1Click()
{
    close();
}
