// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QResource>

namespace {

// The bytes of a picture built into the program, read where they lie when they are stored as
// they are (the pictures are compressed already), otherwise unpacked.
QByteArray PictureBytes(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid()) return {};
  if (resource.compressionAlgorithm() == QResource::NoCompression)
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   qsizetype(resource.size()));
  return resource.uncompressedData();
}

// Read by Qt's own PNG reader alone: a reader left to guess the format would load every
// image plugin to ask it.
QImage DecodePng(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

QImage Picture(const QString& path) {
  static QHash<QString, QImage> cache;
  auto found = cache.constFind(path);
  if (found != cache.constEnd()) return *found;
  QImage image;
  // Stored decoded (uncompressed, so that the pixels are drawn where they lie).
  if (path.startsWith(QLatin1String(":/assets/"))) {
    const QResource stored(QStringLiteral(":/pixels/") + path.sliced(9));
    if (stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression)
      image = StoredPixels(QByteArrayView(stored.data(), qsizetype(stored.size())));
    if (!image.isNull()) {
      cache.insert(path, image);
      return image;
    }
  }
  const QByteArray data = PictureBytes(path);
  if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
    image = DecodeJpeg(data);
  else if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
    image = DecodePng(data);
  cache.insert(path, image);
  return image;
}

QImage DrawnPicture(const QString& path, QSize deviceSize) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (!path.startsWith(QLatin1String(":/assets/")) || dot < 9 || deviceSize.isEmpty()) return {};
  for (int k = 1; k <= 3; ++k) {
    QString stored = QStringLiteral(":/pixels/") + path.sliced(9);
    if (k > 1) stored.insert(dot, QStringLiteral("@%1x").arg(k));
    const QResource resource(stored);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
      continue;
    const QImage image = StoredPixels(QByteArrayView(resource.data(), qsizetype(resource.size())));
    if (image.size() == deviceSize) return image;
  }
  return {};
}

QImage PictureForDevice(const QString& path, QSize deviceSize) {
  static QHash<QString, QImage> cache;
  const QString key =
      path + QStringLiteral("#%1x%2").arg(deviceSize.width()).arg(deviceSize.height());
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const QImage base = Picture(path);
  if (base.isNull() || deviceSize.isEmpty() || base.size() == deviceSize) return base;
  QImage source = base;
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  for (int k = 2;
       k <= 3 && (source.width() < deviceSize.width() || source.height() < deviceSize.height());
       ++k) {
    QString larger = path;
    larger.insert(dot < 0 ? larger.size() : dot, QStringLiteral("@%1x").arg(k));
    const QImage candidate = Picture(larger);
    if (!candidate.isNull()) source = candidate;
  }
  if (source.size() != deviceSize)
    source = source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache.insert(key, source);
  return source;
}
