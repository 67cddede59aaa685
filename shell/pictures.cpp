// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <turbojpeg.h>

#include <QHash>
#include <QBuffer>
#include <QImageReader>
#include <QResource>

QImage DecodeJpeg(const QByteArray& data) {
  if (data.isEmpty()) return {};
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) return {};
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
  const auto size = static_cast<unsigned long>(data.size());
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  QImage image;
  if (tjDecompressHeader3(handle, bytes, size, &width, &height, &subsampling, &colourspace) == 0 &&
      width > 0 && height > 0 && width <= 16384 && height <= 16384) {
    QImage decoded(width, height, QImage::Format_RGB32);
    // Format_RGB32 is 0xffRRGGBB in native (little-endian) order: B, G, R, X in memory.
    if (tjDecompress2(handle, bytes, size, decoded.bits(), width,
                      static_cast<int>(decoded.bytesPerLine()), height, TJPF_BGRX,
                      TJFLAG_ACCURATEDCT) == 0) {
      image = decoded;
    }
  }
  tjDestroy(handle);
  return image;
}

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
  const QByteArray data = PictureBytes(path);
  if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
    image = DecodeJpeg(data);
  else if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
    image = DecodePng(data);
  cache.insert(path, image);
  return image;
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
