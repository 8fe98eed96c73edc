// Writes the demo save and its thumbnail into the folder given as the only
// argument: demo.sav, composed with the save fixture builder, and demo.png,
// a small landscape drawn with QPainter.
#include "SaveFixture.h"
#include "ui/platform/QtConversions.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace {

fixture::BodyPlan DemoBody()
{
    fixture::BodyPlan body = fixture::SampleBody();
    // A fuller inventory than the sample's: equipment with souls and grades,
    // goods, a soul item, and one id that the item table does not know.
    body.Items.push_back(fixture::MakeEquipment(5, 150, 1, 1, {2003, 0, 0}, 1, 4));
    body.Items.push_back(fixture::MakeEquipment(6, 207, 1, 3, {2004, 2005, 2010}, 6, 88));
    body.Items.push_back(fixture::MakeItem(7, 741, 3));
    body.Items.push_back(fixture::MakeItem(8, 743, 2));
    body.Items.push_back(fixture::MakeItem(9, 900, 1));
    body.Items.push_back(fixture::MakeItem(10, 2002, 2));
    body.Items.push_back(fixture::MakeItem(11, 5555, 1));
    body.NextOrder = 12;
    body.AoYi[1].push_back(fixture::MakeAoYi(13, "星河"));
    return body;
}

QImage DemoThumbnail()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(28, 40, 86));
    sky.setColorAt(1, QColor(214, 128, 92));
    painter.fillRect(0, 0, 320, 150, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 238, 200));
    painter.drawEllipse(QPointF(236, 52), 18, 18);

    const auto ridge = [&](const QColor& colour, std::initializer_list<QPointF> points) {
        QPainterPath path(QPointF(0, 240));
        for (const QPointF& point : points)
            path.lineTo(point);
        path.lineTo(320, 240);
        painter.setBrush(colour);
        painter.drawPath(path);
    };
    ridge(QColor(70, 62, 96), {{0, 120}, {60, 70}, {110, 112}, {170, 60}, {250, 118}, {320, 90}});
    ridge(QColor(40, 52, 64), {{0, 150}, {80, 110}, {140, 146}, {210, 104}, {320, 150}});

    QLinearGradient lake(0, 150, 0, 240);
    lake.setColorAt(0, QColor(96, 120, 150));
    lake.setColorAt(1, QColor(30, 44, 70));
    painter.fillRect(0, 160, 320, 80, lake);
    painter.setBrush(QColor(250, 238, 200, 90));
    painter.drawEllipse(QPointF(236, 180), 22, 4);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt's arguments keep every character of the folder's name, on Windows
    // too, where argv goes through the ANSI code page.
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_demo FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = ui::toPath(arguments[1]);
    std::filesystem::create_directories(folder);

    fixture::HeaderPlan header;
    header.Money = 52800;
    header.LocationId = 12;
    header.SaveDate = {2024, 3, 15};
    fixture::WriteFileBytes(folder / "demo.sav",
                            fixture::BuildSaveFile(header, fixture::BuildBody(DemoBody())));

    const QString png = ui::fromPath(folder / "demo.png");
    if (!DemoThumbnail().save(png, "PNG")) {
        std::fprintf(stderr, "make_demo: cannot write %s\n", png.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
