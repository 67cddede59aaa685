// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures from the program's resources: the bitmaps stored decoded when the program is built
// (else JPEGs decoded with libjpeg-turbo, other bitmaps by Qt), vector clip-arts rendered with
// Qt SVG, or stored drawn where that is what the window shows. Decoded once and shared.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes JPEG data to a 32-bit RGB image; a null image when the data is not a whole JPEG.
QImage DecodeJpeg(const QByteArray& data);

// Decoded pixels in the form the program stores them (a picture decoded when the program is
// built, so that none is decoded at start-up).
QByteArray StorePixels(const QImage& image);
// The picture stored by StorePixels, drawn from the bytes where they lie (they must outlive
// the image, as the program's resources do); a null image when they are not such a picture.
QImage StoredPixels(QByteArrayView stored);

// The picture at a resource path (":/assets/strip.jpg"), decoded on first use and kept (the
// copy returned shares the kept pixels); a null image when it is missing or cannot be
// decoded. A picture the program stores decoded as well (under :/pixels, by the same name) is
// taken from there. SVG pictures are not handled here.
QImage Picture(const QString& path);

// An SVG picture (":/assets/waves.svg") as stored drawn on what lies beneath it in its window,
// `deviceSize` device pixels large, for the densities it is stored for (":/pixels/waves.svg",
// and "@2x", "@3x" ones where stored); a null image for other sizes, where the SVG picture is
// drawn.
QImage DrawnPicture(const QString& path, QSize deviceSize);

// A bitmap picture drawn `deviceSize` device pixels large, for screens of higher density.
// Besides the 1× file ("face_ok.png") a picture may have files drawn twice and three times
// as large ("face_ok@2x.png", "face_ok@3x.png"); the smallest one at least as large as
// `deviceSize` is taken as it is when it fits exactly, else scaled down smoothly (the
// largest is scaled up where none is large enough). Kept for each size asked for.
QImage PictureForDevice(const QString& path, QSize deviceSize);
