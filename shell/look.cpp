// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include <QApplication>
#include <QFile>
#include <QResource>
#include <QFontDatabase>
#include <QPalette>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

QColor ToQColor(Colour colour) {
  const QPalette palette = QApplication::palette();
  switch (colour) {
    case Colour::SkyBlue: return QColor(166, 202, 240);
    case Colour::Navy: return QColor(0, 0, 128);
    case Colour::Aqua: return QColor(0, 255, 255);
    case Colour::Red: return QColor(255, 0, 0);
    case Colour::Blue: return QColor(0, 0, 255);
    case Colour::Fuchsia: return QColor(255, 0, 255);
    case Colour::Green: return QColor(0, 128, 0);
    case Colour::Teal: return QColor(0, 128, 128);
    case Colour::Lime: return QColor(0, 255, 0);
    case Colour::Background: return QColor::fromRgb(kDesktopStandIn);
    case Colour::Default:
    case Colour::WindowText: return palette.color(QPalette::Active, QPalette::WindowText);
    case Colour::HighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case Colour::BtnShadow: return palette.color(QPalette::Active, QPalette::Dark);
    case Colour::BtnHighlight: return palette.color(QPalette::Active, QPalette::Light);
    case Colour::BtnFace: return palette.color(QPalette::Active, QPalette::Button);
    case Colour::Window: return palette.color(QPalette::Active, QPalette::Base);
  }
  return Qt::black;
}

void RegisterFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
    const QString path = QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face));
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
      // The font's bytes stay where the program holds them; the font engine reads them there.
      QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
          reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
      QFontDatabase::addApplicationFontFromData(file.readAll());
    }
  }
}

QFont MakeFont(const FontSpec& wanted) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(wanted.Height);
  font.setWeight(wanted.Bold ? QFont::Bold : QFont::Normal);
  font.setItalic(wanted.Italic);
  font.setUnderline(wanted.Underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setKerning(false);
  return font;
}

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  RegisterFonts();
  QApplication::setFont(MakeFont(kWindowFont));
  QIcon icon(QStringLiteral(":/assets/icon.png"));  // drawn for 32 pixels; larger from 128
  icon.addFile(QStringLiteral(":/assets/icon-128.png"));
  QApplication::setWindowIcon(icon);
  QApplication::setQuitOnLastWindowClosed(false);
}
