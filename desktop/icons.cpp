// Draws the program icon from its one 32 x 32 picture as PNG files: for the hicolor theme, or one
// a size for the Windows icon, which icotool packs (web/tools/draw-icons.py draws the page's).
// Sizes that are multiples of 32 are scaled without smoothing, so they show the very same design;
// the smaller and in-between sizes Windows asks for are smoothed.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>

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

// FOLDER/16.png and on, one for each size, each in full colour: an icon's directory tells the
// depth of its images, and Windows prefers the deepest.
bool writeSizes(const QString &folder, char **sizes, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        const int size = QString(sizes[i]).toInt();
        if (size <= 0
            || !iconOfSize(size).convertToFormat(QImage::Format_ARGB32).save(QString("%1/%2.png").arg(folder).arg(size)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "theme") == 0)
        return writeThemeIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc >= 4 && std::strcmp(argv[1], "sizes") == 0)
        return writeSizes(argv[2], argv + 3, argc - 3) ? 0 : 1;
    std::fprintf(stderr, "usage: %s theme ICON_THEME_FOLDER FILE_NAME\n       %s sizes FOLDER SIZE...\n", argv[0], argv[0]);
    return 2;
}
