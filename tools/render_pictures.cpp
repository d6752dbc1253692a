// Renders the Help window's pictures and the README screenshot from the
// real main window, offscreen. Usage: vocabra_render_pictures SAMPLE.txt PICTURE_DIR SCREENSHOT.png
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

#include "dialog_service.h"
#include "main_window.h"

namespace {

// The pictures show the window as a user sees it; no dialog is ever asked for.
class SilentDialogs : public DialogService {
public:
    // Answers at once with no file name, so a run with nobody at the screen cannot stall on a
    // modal box.
    std::optional<QString> openFileName(QWidget*, const FileDialogSetup&) override { return {}; }
    std::optional<QString> saveFileName(QWidget*, const FileDialogSetup&) override { return {}; }
    void information(QWidget*, const QString&) override {}
    void warning(QWidget*, const QString&) override {}
    ErrorChoice error(QWidget*, const QString&) override { return ErrorChoice::GoOn; }
    void endProgram() override {}
    void openUrl(const QUrl&) override {}
};

// `part` is in the pixmap's own pixels, which equal window coordinates only at a device pixel
// ratio of 1. The result has exactly `size`; the callers pick nearly proportional sizes (400x194
// to 248x120) so that ignoring the aspect ratio does not visibly distort.
bool savePart(const QPixmap& window, const QRect& part, const QSize& size, const QString& path)
{
    const QPixmap picture =
        window.copy(part).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!picture.save(path)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

// Never returns null: qFatal ends the program, so callers use the result unchecked.
template <typename T>
T* child(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control named %s", name);
    return widget;
}

} // namespace

int main(int argc, char* argv[])
{
    // Built before the arguments are counted, because QApplication removes the options it knows,
    // such as -platform and its value, from argc and argv.
    QApplication application(argc, argv);
    if (argc != 4) {
        QTextStream(stderr) << "usage: vocabra_render_pictures SAMPLE.txt PICTURE_DIR SCREENSHOT.png\n";
        return 2;
    }
    const QString sample = QString::fromLocal8Bit(argv[1]);
    const QString pictureDir = QString::fromLocal8Bit(argv[2]);
    const QString screenshot = QString::fromLocal8Bit(argv[3]);

    // Declared before the window, so that it is destroyed after it.
    SilentDialogs dialogs;
    TForm1 window(dialogs);
    window.show();

    window.openTextFile(sample);
    child<QPushButton>(window, "Button5")->click();
    QApplication::processEvents();

    const int top = window.centralWidget()->y();
    const QRect pages(400, top + 40, 384, 499);
    bool ok = window.grab().save(screenshot);

    // savePart() stands left of &&, so each picture is still tried after an earlier failure, while
    // `ok` remembers that failure.
    ok = savePart(window.grab(), QRect(0, top, 400, 194), QSize(248, 120),
                  pictureDir + QStringLiteral("/help_step1.png")) && ok;
    ok = savePart(window.grab(), QRect(pages.x(), pages.y(), 384, 164), QSize(248, 106),
                  pictureDir + QStringLiteral("/help_step3.png")) && ok;
    // bottom() is the last row inside the rectangle, top + 538, so 211 rows from top + 328 end
    // exactly on it.
    ok = savePart(window.grab(), QRect(pages.x(), pages.bottom() - 210, 384, 211), QSize(248, 136),
                  pictureDir + QStringLiteral("/help_step4.png")) && ok;

    // Done last, since the changed page, path and list entries would otherwise show in the
    // screenshot and the other pictures.
    auto* pagesControl = child<QTabWidget>(window, "PageControl1");
    pagesControl->setCurrentWidget(child<QWidget>(window, "TabSheet1"));
    child<QLineEdit>(window, "Edit3")->setText(QStringLiteral("/home/user/lists/animals.seek"));
    auto* list = child<QListWidget>(window, "ListBox1");
    list->addItems({QStringLiteral("lion"), QStringLiteral("lamb"), QStringLiteral("dove"),
                    QStringLiteral("serpent")});
    QApplication::processEvents();
    ok = savePart(window.grab(), QRect(pages.x(), pages.y(), 384, 196), QSize(250, 127),
                  pictureDir + QStringLiteral("/help_step2.png")) && ok;
    return ok ? 0 : 1;
}
