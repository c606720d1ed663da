// Draws the program icon from its one 32 x 32 picture: as PNG files for the hicolor theme, or as
// the Windows icon file (web/tools/draw-icons.py draws the page's). Sizes that are multiples of 32 are
// scaled without smoothing, so they show the very same design; the smaller and in-between sizes
// Windows asks for are smoothed.
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

#include "zarn.xpm"

namespace {

QImage iconOfSize(int size)
{
    static const QImage icon(zarn_xpm);
    const auto mode = size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

bool writeThemeIcons(const QString &themeFolder, const QString &fileName)
{
    for (int size : {32, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(themeFolder).arg(size);
        if (!QDir().mkpath(folder) || !iconOfSize(size).save(folder + '/' + fileName))
            return false;
    }
    return true;
}

// An .ico file: a directory of images, each stored as PNG, as Windows Vista and later read them.
bool writeWindowsIcon(const QString &path)
{
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    QList<QByteArray> images;
    for (int size : sizes) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        if (!iconOfSize(size).save(&png, "PNG"))
            return false;
        images << png.data();
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto count = quint16(images.size());
    out << quint16(0) << quint16(1) << count;
    quint32 offset = 6 + 16 * count;
    for (qsizetype i = 0; i < images.size(); ++i) {
        const auto side = quint8(sizes[i] == 256 ? 0 : sizes[i]);  // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(images[i].size()) << offset;
        offset += images[i].size();
    }
    for (const QByteArray &image : images)
        out.writeRawData(image.constData(), int(image.size()));
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3)
        return writeThemeIcons(argv[1], argv[2]) ? 0 : 1;
    if (argc == 2)
        return writeWindowsIcon(argv[1]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s ICON_THEME_FOLDER FILE_NAME\n       %s WINDOWS_ICON.ico\n", argv[0], argv[0]);
    return 2;
}
