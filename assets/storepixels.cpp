// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: decodes JPEG pictures and writes their pixels in the form the program stores
// them, so that the program draws them without decoding.
// Usage: kalorina_storepixels <output folder> <picture.jpg>...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kalorina_storepixels <output folder> <picture.jpg>...\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  for (int i = 2; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    const QByteArray stored = StorePixels(DecodeJpeg(in.readAll()));
    QFile file(out.filePath(QFileInfo(path).fileName()));
    if (stored.isEmpty() || !file.open(QIODevice::WriteOnly) ||
        file.write(stored) != stored.size()) {
      std::fprintf(stderr, "cannot store %s\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
