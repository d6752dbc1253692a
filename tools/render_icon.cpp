// Renders the application icon's SVG into the square PNGs of the hicolor
// icon theme, so the installed icons always match the one drawing:
//
//   vocabra_render_icon SVG OUTDIR NAME SIZE...
//
// writes OUTDIR/SIZExSIZE/NAME.png for every SIZE.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool RenderIcon(QSvgRenderer& renderer, int size, const QString& path) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fputs("usage: vocabra_render_icon SVG OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "vocabra_render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "vocabra_render_icon: invalid size %s\n", argv[i]);
            return 2;
        }
        const QString path = QStringLiteral("%1/%2x%2/%3.png").arg(folder).arg(size).arg(name);
        if (!RenderIcon(renderer, size, path)) {
            std::fprintf(stderr, "vocabra_render_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
