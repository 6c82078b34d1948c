// Build step: the program's icon at the hicolor sizes, as PNG files in the output folder.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tornavex-make-icons ICON.xpm OUTPUT_DIR\n", stderr);
    return 1;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  if (source.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QDir output(QString::fromLocal8Bit(argv[2]));
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    output.mkpath(folder);
    // Whole multiples keep the pixel art sharp; 24 is the one size that is not.
    const Qt::TransformationMode mode = size % source.width() == 0 || source.width() % size == 0
                                            ? Qt::FastTransformation
                                            : Qt::SmoothTransformation;
    const QImage icon = source.scaled(size, size, Qt::KeepAspectRatio, mode);
    if (!icon.save(output.filePath(folder + QStringLiteral("/tornavex.png")), "PNG")) return 1;
  }
  return 0;
}
