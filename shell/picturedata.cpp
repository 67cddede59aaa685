// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program and the build step that stores pictures decoded share: JPEG decoding, and
// the stored form of decoded pixels.
#include <turbojpeg.h>

#include <QtEndian>
#include <cstring>

#include "pictures.h"

namespace {

// The stored form: a tag, the width and the height (32-bit little-endian each), then the
// rows of 32-bit pixels as QImage holds them, without padding. The tag tells the form of the
// pixels: opaque RGB (QImage::Format_RGB32) or with an alpha channel (Format_ARGB32).
constexpr char kPixelsTag[4] = {'P', 'I', 'X', '1'};
constexpr char kAlphaPixelsTag[4] = {'P', 'I', 'X', 'A'};
constexpr qsizetype kPixelsHeader = 12;

}  // namespace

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

QByteArray StorePixels(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  const QImage rgb = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const qsizetype row = qsizetype(rgb.width()) * 4;
  QByteArray stored(kPixelsHeader + row * rgb.height(), Qt::Uninitialized);
  std::memcpy(stored.data(), alpha ? kAlphaPixelsTag : kPixelsTag, sizeof kPixelsTag);
  qToLittleEndian<quint32>(quint32(rgb.width()), stored.data() + 4);
  qToLittleEndian<quint32>(quint32(rgb.height()), stored.data() + 8);
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(stored.data() + kPixelsHeader + row * y, rgb.constScanLine(y), size_t(row));
  return stored;
}

QImage StoredPixels(QByteArrayView stored) {
  if (stored.size() < kPixelsHeader) return {};
  const bool opaque = std::memcmp(stored.constData(), kPixelsTag, 4) == 0;
  if (!opaque && std::memcmp(stored.constData(), kAlphaPixelsTag, 4) != 0) return {};
  const quint32 width = qFromLittleEndian<quint32>(stored.constData() + 4);
  const quint32 height = qFromLittleEndian<quint32>(stored.constData() + 8);
  if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
      stored.size() != kPixelsHeader + qsizetype(width) * 4 * height)
    return {};
  const auto* pixels = reinterpret_cast<const uchar*>(stored.constData() + kPixelsHeader);
  const QImage image(pixels, int(width), int(height), qsizetype(width) * 4,
                     opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  // Drawn where they lie when the rows are aligned as a QImage needs them; copied otherwise.
  if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) return image;
  return image.copy();
}
