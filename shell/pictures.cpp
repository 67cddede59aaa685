// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <turbojpeg.h>

#include <QFile>
#include <QHash>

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

QImage Picture(const QString& path) {
  static QHash<QString, QImage> cache;
  auto found = cache.constFind(path);
  if (found != cache.constEnd()) return *found;
  QImage image;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray data = file.readAll();
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
      image = DecodeJpeg(data);
    else
      image = QImage::fromData(data);
  }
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
