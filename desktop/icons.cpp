// Writes the program icon as PNG files for the hicolor theme, each size an exact multiple of the
// 32 x 32 picture and scaled without smoothing, so every size shows the same design.
#include <QDir>
#include <QImage>

#include <cstdio>

#include "zarn.xpm"

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON_THEME_FOLDER FILE_NAME\n", argv[0]);
        return 2;
    }
    const QImage icon(zarn_xpm);
    for (int size : {32, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(argv[1]).arg(size);
        if (!QDir().mkpath(folder)
            || !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(folder + '/' + argv[2]))
            return 1;
    }
    return 0;
}
