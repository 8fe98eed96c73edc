// Renders the program's SVG icon as a square PNG of the given size, for the
// icon theme folders that want bitmaps; or one of the Windows installer's
// pictures with the icon in it, as a 24-bit BMP (the only kind the installer
// shows): "side" is the tall picture at the left of its first and last
// pages, the icon on the icon's own jade in the upper part; "header" the
// small one at the top of the other pages, the icon at the right on white.
// Usage: render_icon icon.svg size out.png
//        render_icon icon.svg side|header WIDTHxHEIGHT out.bmp
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The colours of the icon's tile, top and bottom.
const QColor TileTop(0x2f, 0x8f, 0x7a);
const QColor TileBottom(0x1b, 0x5b, 0x4e);

bool parseSize(const char* text, int& width, int& height)
{
    const QStringList parts = QString::fromLatin1(text).split(QLatin1Char('x'));
    if (parts.size() != 2)
        return false;
    bool wideOk = false;
    bool highOk = false;
    width = parts[0].toInt(&wideOk);
    height = parts[1].toInt(&highOk);
    return wideOk && highOk && width > 0 && height > 0;
}

QImage installerPicture(QSvgRenderer& svg, bool side, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (side) {
        // A lighter jade than the tile's, so that the icon stands out on it.
        QLinearGradient background(0, 0, 0, height);
        background.setColorAt(0, TileTop.lighter(150));
        background.setColorAt(1, TileBottom.lighter(120));
        painter.fillRect(image.rect(), background);
        const int icon = width * 3 / 4;
        svg.render(&painter, QRectF((width - icon) / 2.0, height / 6.0, icon, icon));
    } else {
        painter.fillRect(image.rect(), Qt::white);
        const int icon = std::max(1, height - 8);
        svg.render(&painter, QRectF(width - icon - 4, 4, icon, icon));
    }
    painter.end();
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool picture = argc == 5;
    if (argc != 4 && !picture) {
        std::fprintf(stderr, "usage: render_icon icon.svg size out.png\n"
                             "       render_icon icon.svg side|header WIDTHxHEIGHT out.bmp\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image;
    const char* out = argv[3];
    const char* format = "PNG";
    if (picture) {
        const bool side = std::strcmp(argv[2], "side") == 0;
        int width = 0;
        int height = 0;
        if ((!side && std::strcmp(argv[2], "header") != 0) || !parseSize(argv[3], width, height)) {
            std::fprintf(stderr, "render_icon: bad picture %s %s\n", argv[2], argv[3]);
            return 2;
        }
        image = installerPicture(svg, side, width, height);
        out = argv[4];
        format = "BMP";
    } else {
        const int size = QString::fromLatin1(argv[2]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "render_icon: bad size %s\n", argv[2]);
            return 1;
        }
        image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
    }
    if (!image.save(QString::fromLocal8Bit(out), format)) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
