// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: decodes pictures and writes their pixels in the form the program stores them, so
// that the program draws them without decoding.
//   kalorina_storepixels <output folder> <picture.jpg|picture.png>...
// An SVG picture that lies wholly on a bitmap is stored drawn on it, as the window paints the
// two, for each of the given densities (1: <name>.svg, 2: <name>@2x.svg, ...): the bitmap
// stretched to <width> x <height> without smoothing, the SVG picture drawn <x>, <y> from its
// top-left corner and <svg width> x <svg height> large.
//   kalorina_storepixels --over <output folder> <bitmap> <width> <height> <x> <y>
//                        <picture.svg> <svg width> <svg height> <density>...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstring>

#include "pictures.h"

namespace {

QImage Decode(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return {};
  if (path.endsWith(QLatin1String(".jpg"))) return DecodeJpeg(in.readAll());
  QImageReader reader(&in, "png");
  return reader.read();
}

bool Write(const QDir& out, const QString& name, const QImage& image) {
  const QByteArray stored = StorePixels(image);
  QFile file(out.filePath(name));
  return !stored.isEmpty() && file.open(QIODevice::WriteOnly) &&
         file.write(stored) == stored.size();
}

// The SVG picture drawn on the bitmap beneath it, as the window's picture boxes paint them
// one after the other, at `density` device pixels per pixel.
QImage DrawnOver(const QImage& bitmap, QSize bitmapSize, QPoint at, QSvgRenderer& svg,
                 QSize svgSize, int density) {
  QImage canvas(svgSize * density, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  painter.scale(density, density);
  painter.translate(-at);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(QPoint(0, 0), bitmapSize), bitmap);
  painter.resetTransform();
  painter.scale(density, density);
  svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(svgSize)));
  painter.end();
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  const bool over = argc > 1 && std::strcmp(argv[1], "--over") == 0;
  if (argc < 3 || (over && argc < 12)) {
    std::fprintf(stderr,
                 "usage: kalorina_storepixels <output folder> <picture.jpg|picture.png>...\n"
                 "       kalorina_storepixels --over <output folder> <bitmap> <width> <height> "
                 "<x> <y> <picture.svg> <svg width> <svg height> <density>...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[over ? 2 : 1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  if (over) {
    const QImage bitmap = Decode(QString::fromLocal8Bit(argv[3]));
    const QSize bitmapSize(std::atoi(argv[4]), std::atoi(argv[5]));
    const QPoint at(std::atoi(argv[6]), std::atoi(argv[7]));
    const QString svgPath = QString::fromLocal8Bit(argv[8]);
    QSvgRenderer svg(svgPath);
    const QSize svgSize(std::atoi(argv[9]), std::atoi(argv[10]));
    if (bitmap.isNull() || !svg.isValid() ||
        !QRect(QPoint(0, 0), bitmapSize).contains(QRect(at, svgSize))) {
      std::fprintf(stderr, "cannot draw %s over %s\n", argv[8], argv[3]);
      return 1;
    }
    const QString name = QFileInfo(svgPath).completeBaseName();
    for (int i = 11; i < argc; ++i) {
      const int density = std::atoi(argv[i]);
      const QString file = density == 1 ? name + QStringLiteral(".svg")
                                        : name + QStringLiteral("@%1x.svg").arg(density);
      if (density < 1 ||
          !Write(out, file, DrawnOver(bitmap, bitmapSize, at, svg, svgSize, density))) {
        std::fprintf(stderr, "cannot store %s at %s\n", argv[8], argv[i]);
        return 1;
      }
    }
    return 0;
  }
  for (int i = 2; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    if (!Write(out, QFileInfo(path).fileName(), Decode(path))) {
      std::fprintf(stderr, "cannot store %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
