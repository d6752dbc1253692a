/*
 * Measures on rendered pictures whether text stays readable under a dark palette, and checks that
 * LongTextDelegate paints long texts just as the plain delegate does. The colour tests grab a
 * window as an image, turn a control's rectangle into window coordinates with inWindow() and let
 * textContrast() work out the ratio, which must reach kMinimumContrast. That ratio comes from
 * contrastRatio(), which has a test of its own with fixed values. The application palette is
 * shared by all tests, so cleanup() puts the default back after each row.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>
#include <map>

#include "long_text_delegate.h"
#include "readable_colours.h"
#include "window_fixture.h"

using readable_colours::contrastRatio;

namespace {

// A dark theme as desktops hand it to Qt programs.
QPalette darkPalette()
{
    // Without a colour group, setColor() sets the active, inactive and disabled colours alike, so
    // the result does not depend on whether the window is active.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The contrast of the text drawn in `area` of `image`: its most common
// colour is the background, the pixel that stands out most is the text.
double textContrast(const QImage& image, const QRect& area)
{
    // The area is in widget coordinates and is used directly as image pixels, so it has to lie
    // inside the image and the picture needs a pixel ratio of 1. QRect's right() and bottom() are
    // the last pixels inside, hence the <= in both loops.
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    // 1.0 is the lowest possible ratio, so an area of a single colour, where no text was drawn,
    // fails the callers' checks. Smoothed glyph edges give weaker ratios and are passed over by
    // taking the best one.
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, contrastRatio(QColor(colour), QColor(background)));
    return best;
}

// The rectangle of `widget` (or of part of it) in the window's picture.
QRect inWindow(const QWidget* widget, const QWidget* window, const QRect& part)
{
    // The part is relative to the widget, and mapTo() needs the window to be a parent of it. Table
    // cells are therefore passed with the grid's viewport, whose coordinates visualRect() uses.
    return QRect(widget->mapTo(window, part.topLeft()), part.size());
}

} // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void textStaysReadableUnderADarkPalette_data();
    void textStaysReadableUnderADarkPalette();
    void theDefaultPaletteKeepsTheDesignedLook();
    void aboutAndHelpTextStaysReadableUnderADarkPalette_data();
    void aboutAndHelpTextStaysReadableUnderADarkPalette();
    void longTextsLookAsWhole_data();
    void longTextsLookAsWhole();
    void paintedPartKeepsWholeCharacters_data();
    void paintedPartKeepsWholeCharacters();
    // Also runs after a failed row, so a dark palette cannot leak into the next one.
    void cleanup() { QApplication::setPalette(QPalette()); }
};

void ReadabilityTest::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // 21 is the highest ratio, (1 + 0.05) / (0 + 0.05). The swapped pair below shows that the
    // order of the arguments does not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same grey") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    // The grey that falls just short of 4.5 against white.
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::newRow("maroon on white") << QColor(0x80, 0, 0) << QColor(Qt::white) << 10.95;
    // The designed colour of the status line is maroon, which stands out at 10.95 on white but
    // almost vanishes on a dark window.
    QTest::newRow("maroon on dark grey") << QColor(0x80, 0, 0) << QColor(0x35, 0x35, 0x35) << 1.12;
    QTest::newRow("navy on white") << QColor(0, 0, 0x80) << QColor(Qt::white) << 16.01;
}

void ReadabilityTest::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The qualified name is needed because the test slot of the same name hides the function
    // inside this class. The tolerance covers the rounding of the expected values and is still
    // small enough to tell 4.478 from 4.5.
    QVERIFY2(std::abs(readable_colours::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(readable_colours::contrastRatio(a, b))));
}

void ReadabilityTest::textStaysReadableUnderADarkPalette_data()
{
    // The two rows take different paths: the controls are either created under the dark palette or
    // have to react when it changes.
    QTest::addColumn<bool>("darkFromTheStart");
    QTest::newRow("dark from the start") << true;
    QTest::newRow("switched to dark while running") << false;
}

void ReadabilityTest::textStaysReadableUnderADarkPalette()
{
    QFETCH(bool, darkFromTheStart);
    if (darkFromTheStart)
        QApplication::setPalette(darkPalette());
    WindowFixture f;
    f.setMemoText(QStringLiteral("four four four four three three three two two one"));
    f.control<QPushButton>("Button5")->click();
    if (!darkFromTheStart)
        QApplication::setPalette(darkPalette());
    // Lets the palette change reach the controls before the picture is taken.
    QApplication::processEvents();

    const QImage picture = f.form1->grab().toImage();
    auto* grid = f.control<QTableView>("StringGrid1");
    const QAbstractItemModel* model = grid->model();
    // Both kinds of row: the base rows and the alternate ones.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Trimming two pixels on each side keeps grid lines and neighbouring cells from being
            // measured as text.
            const QRect cell = grid->visualRect(model->index(row, column)).adjusted(2, 2, -2, -2);
            const double contrast = textContrast(picture, inWindow(grid->viewport(), f.form1.get(), cell));
            QVERIFY2(contrast >= readable_colours::kMinimumContrast,
                     qPrintable(QStringLiteral("row %1 column %2: %3").arg(row).arg(column).arg(contrast)));
        }
    }

    auto* status = f.control<QLabel>("Label4");
    // Four, three, two and one occurrences add up to 10 words, and the four different words fill
    // the four rows measured above.
    QCOMPARE(status->text(), QStringLiteral("space separated words: 10"));
    const double statusContrast = textContrast(picture, inWindow(status, f.form1.get(), status->rect()));
    QVERIFY2(statusContrast >= readable_colours::kMinimumContrast, qPrintable(QString::number(statusContrast)));

    auto* list = f.control<QPushButton>("Button5");
    const QRect caption = list->rect().adjusted(40, 6, -40, -6);  // inside the bevel
    const double listContrast = textContrast(picture, inWindow(list, f.form1.get(), caption));
    QVERIFY2(listContrast >= readable_colours::kMinimumContrast, qPrintable(QString::number(listContrast)));
}

void ReadabilityTest::theDefaultPaletteKeepsTheDesignedLook()
{
    WindowFixture f;
    // A copy of the palette, which stays as it is when the application's palette is switched below
    // and so serves for both comparisons.
    const QPalette standard = QApplication::palette();
    auto* status = f.control<QLabel>("Label4");
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    // No box of its own: the status line stands on the window's background.
    QVERIFY(!status->autoFillBackground());
    QCOMPARE(status->palette().color(QPalette::Window), standard.color(QPalette::Window));

    auto* list = f.control<QPushButton>("Button5");
    QCOMPARE(list->palette().color(QPalette::ButtonText), QColor(0x00, 0x00, 0x80));
    QCOMPARE(list->palette().color(QPalette::Button), standard.color(QPalette::Button));

    const QPalette grid = f.control<QTableView>("StringGrid1")->palette();
    QCOMPARE(grid.color(QPalette::Base), standard.color(QPalette::Base));
    QCOMPARE(grid.color(QPalette::AlternateBase), QColor(250, 249, 245));
    QCOMPARE(grid.color(QPalette::Text), QColor(Qt::black));

    // Back from a dark theme, the window looks as it did.
    QApplication::setPalette(darkPalette());
    QApplication::processEvents();
    // Under the dark palette the label fills a background of its own; it must drop that again once
    // the default palette is back.
    QVERIFY(status->autoFillBackground());
    QApplication::setPalette(QPalette());
    QApplication::processEvents();
    QVERIFY(!status->autoFillBackground());
    QCOMPARE(status->palette().color(QPalette::Window), standard.color(QPalette::Window));
    QCOMPARE(list->palette().color(QPalette::Button), standard.color(QPalette::Button));
}

void ReadabilityTest::aboutAndHelpTextStaysReadableUnderADarkPalette_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("control");
    QTest::newRow("About: product line") << true << "Label5";
    QTest::newRow("About: name and version") << true << "Label1";
    QTest::newRow("About: web site") << true << "Label4";
    QTest::newRow("Help: a step") << false << "Label3";
}

void ReadabilityTest::aboutAndHelpTextStaysReadableUnderADarkPalette()
{
    QFETCH(bool, about);
    QFETCH(QString, control);
    QApplication::setPalette(darkPalette());
    WindowFixture f;
    // The casts give both branches of the conditional the same type.
    QWidget* window = about ? static_cast<QWidget*>(f.form2.get()) : static_cast<QWidget*>(f.form4.get());
    window->show();
    QApplication::processEvents();
    // Looked up inside the chosen window, because a name such as Label4 is also used in the main
    // window.
    auto* label = window->findChild<QLabel*>(control);
    QVERIFY(label);
    const QImage picture = window->grab().toImage();
    const double contrast = textContrast(picture, inWindow(label, window, label->rect()));
    QVERIFY2(contrast >= readable_colours::kMinimumContrast, qPrintable(QString::number(contrast)));
}

namespace {

// A one-column table of `texts`, drawn with `delegate`.
QImage tableImage(const QStringList& texts, Qt::TextElideMode mode, QStyledItemDelegate* delegate)
{
    QStandardItemModel model;
    for (const QString& text : texts)
        model.appendRow(new QStandardItem(text));
    QTableView view;
    view.setModel(&model);
    // The view does not take ownership of the delegate, so the caller's object has to outlive this
    // call.
    view.setItemDelegate(delegate);
    view.setTextElideMode(mode);
    view.setWordWrap(false);
    view.horizontalHeader()->setDefaultSectionSize(300);
    view.resize(340, 200);
    return view.grab().toImage();
}

} // namespace

// A cell shows a long text as it would show the whole of it: cut at its
// end, its start or its middle as the view elides.
void ReadabilityTest::longTextsLookAsWhole_data()
{
    QTest::addColumn<int>("mode");
    QTest::addRow("end elided") << int(Qt::ElideRight);
    QTest::addRow("start elided") << int(Qt::ElideLeft);
    QTest::addRow("middle elided") << int(Qt::ElideMiddle);
    QTest::addRow("clipped") << int(Qt::ElideNone);
}

void ReadabilityTest::longTextsLookAsWhole()
{
    QFETCH(int, mode);
    // Letters that run from a to z over and over make a cut at the wrong place visible, which a
    // single repeated letter would not.
    QString letters;
    for (int i = 0; i < 30000; ++i)
        letters += QChar(u'a' + i % 26);
    // The wide W and the narrow i need very different numbers of characters to fill the 300 pixel
    // column. The last text puts characters of two UTF-16 units after characters of one.
    const QStringList texts = {
        QStringLiteral("short"),
        QStringLiteral("left ") + letters + QStringLiteral(" right"),
        QString(20000, u'W') + QStringLiteral("end"),
        QStringLiteral("start") + QString(20000, u'i'),
        QString(9000, u'\u0436') + QStringLiteral("\U0001F600").repeated(5000),
    };
    const auto elide = static_cast<Qt::TextElideMode>(mode);
    QStyledItemDelegate whole;
    LongTextDelegate cut;
    // Both pictures come from the same table settings, so any differing pixel is due to the
    // delegate.
    QCOMPARE(tableImage(texts, elide, &cut), tableImage(texts, elide, &whole));
}

void ReadabilityTest::paintedPartKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    const QString face = QStringLiteral("\U0001F600");
    // Each face takes two UTF-16 units, so this text is twice as long as the limit and has to be
    // cut in every mode.
    const QString pairs = face.repeated(LongTextDelegate::kPaintedCharacters);
    // With a character before or after them or neither, pairs fall across
    // every place a cut can be made.
    const std::pair<const char*, QString> texts[] = {{"pairs", pairs}, {"x and pairs", u'x' + pairs},
                                                     {"pairs and x", pairs + u'x'}};
    for (const auto& [name, text] : texts) {
        QTest::addRow("%s, end kept", name) << text << int(Qt::ElideLeft);
        QTest::addRow("%s, start kept", name) << text << int(Qt::ElideRight);
        QTest::addRow("%s, middle cut", name) << text << int(Qt::ElideMiddle);
    }
}

void ReadabilityTest::paintedPartKeepsWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    const QString part = LongTextDelegate::paintedPart(text, static_cast<Qt::TextElideMode>(mode));
    QVERIFY(part.size() <= LongTextDelegate::kPaintedCharacters);
    // Up to two units may be missing: a cut that would split a pair gives up one unit, and a
    // middle cut has two such edges.
    QVERIFY(part.size() >= LongTextDelegate::kPaintedCharacters - 2);
    // Each half of a pair must have its partner right beside it, which also rules out a lone half
    // at either end of the part.
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part.at(i).isHighSurrogate())
            QVERIFY2(i + 1 < part.size() && part.at(i + 1).isLowSurrogate(), qPrintable(QString::number(i)));
        else if (part.at(i).isLowSurrogate())
            QVERIFY2(i > 0 && part.at(i - 1).isHighSurrogate(), qPrintable(QString::number(i)));
    }
    // ElideLeft drops the start and so keeps the end, ElideRight the reverse. For the middle mode
    // only the length and the pairs are checked.
    if (mode == Qt::ElideLeft)
        QVERIFY(text.endsWith(part));
    else if (mode == Qt::ElideRight)
        QVERIFY(text.startsWith(part));
}

QTEST_MAIN(ReadabilityTest)
#include "readability_test.moc"
