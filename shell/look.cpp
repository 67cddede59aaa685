// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QProxyStyle>
#include <QRadioButton>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

#include "pictures.h"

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

void UseOwnFontConfiguration() {
  // Everything the program shows is set in its own embedded faces, so fontconfig is given a
  // configuration of its own with no fonts in it and the rendering the program is drawn with;
  // the system's (and the user's) font files and rules are then never read.
  static constexpr char kRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";
  // The configuration stays for the program's life; when it cannot be made, fontconfig falls
  // back to the system's own.
  FcConfig* config = FcConfigCreate();
  if (!config) return;
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcTrue) ||
      !FcConfigSetCurrent(config))
    FcConfigDestroy(config);
}

void RegisterFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  // Where the same faces are installed on the system too, Qt 6.4 takes the installed bold face
  // over the program's own unless the bold face is the first one registered; in that order all
  // four come from the program, so text measures the same whatever the system has installed.
  for (const char* face : {"Bold", "Regular", "Italic", "BoldItalic"}) {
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

QFont MakeFont(const FontStyle& wanted) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(wanted.Height);
  font.setWeight(wanted.Bold ? QFont::Bold : QFont::Normal);
  font.setItalic(wanted.Italic);
  font.setUnderline(wanted.Underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  // Unshaped: the program's texts and a pupil's typing are Ukrainian, Latin, digits and signs,
  // which need no shaping (no ligatures, kerning off), so the glyphs are taken straight from
  // the face with their advances and HarfBuzz is never run (its code and the faces' layout
  // tables stay unread: about 0.7 MiB less resident). A script that needs shaping is
  // shaped all the same.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
  font.setKerning(false);
  return font;
}

namespace {

// The menu bar's extension arrow ("»"), drawn when it is first shown: the menu bar asks for
// it when it is made, and the stock arrow is read from a file whose format Qt tells by loading
// every image plugin.
class ExtensionArrow : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QApplication::palette();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                           QPalette::ButtonText),
             1.5));
    const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.3,
                                             -rect.width() * 0.25, -rect.height() * 0.3);
    for (const qreal left : {box.left(), box.center().x()}) {
      const qreal right = left + box.width() / 2;
      painter->drawPolyline(
          QPolygonF{{left, box.top()}, {right, box.center().y()}, {left, box.bottom()}});
    }
    painter->restore();
  }
  QIconEngine* clone() const override { return new ExtensionArrow; }
};

// Fusion, with the menu bar's extension arrow drawn by the program.
class ProgramStyle : public QProxyStyle {
 public:
  ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
      return QIcon(new ExtensionArrow);
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  // The keyboard's mark on a round choice: the round mark's edge drawn black, where the stock
  // mark (a light-blue ring) is hardly seen on the sky-blue ground. Drawn, as the stock mark is,
  // only once the keyboard has moved the focus in the window.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameFocusRect || qobject_cast<const QRadioButton*>(widget) == nullptr) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    if (!(option->state & State_KeyboardFocusChange)) return;
    QStyleOptionButton button;
    button.initFrom(widget);
    const QRectF mark = QRectF(subElementRect(SE_RadioButtonIndicator, &button, widget))
                            .adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::black, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(mark);
    painter->restore();
  }
};

}  // namespace

void UseUkrainianQtTexts() {
  static bool done = false;
  if (done) return;
  done = true;
  // Qt's translation lies in the program uncompressed: the translator reads it where it lies.
  const QResource resource(QStringLiteral(":/translations/qtbase_uk.qm"));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return;
  auto* translator = new QTranslator(qApp);
  if (translator->load(resource.data(), int(resource.size())))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

void PrepareApplication() {
  // The main window's menu bar is drawn in the window on every desktop, never handed to a
  // desktop's global menu: the window keeps its size and keys, and making the bar asks the
  // session bus nothing.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  // Before any widget is made: nothing is then translated again.
  UseUkrainianQtTexts();
  QApplication::setStyle(new ProgramStyle);
  QApplication::setPalette(QApplication::style()->standardPalette());
  RegisterFonts();
  QApplication::setFont(MakeFont(kWindowFont));
  // Drawn for 32 pixels; larger from 128. Decoded as the program's other pictures are (an
  // icon read from a file would have Qt load every image plugin to tell the file's format).
  // Only the 32-pixel picture goes with the first window: the large one, which a manager
  // draws only where it shows windows' icons large (a window switcher), is decoded and added once
  // the event loop runs, after the main window has been asked for; every window then carries both.
  auto picture = [](const char* path) {
    return QPixmap::fromImage(Picture(QString::fromLatin1(path)));
  };
  QApplication::setWindowIcon(QIcon(picture(":/assets/icon.png")));
  QMetaObject::invokeMethod(
      qApp,
      [picture] {
        QIcon both = QApplication::windowIcon();
        both.addPixmap(picture(":/assets/icon-128.png"));
        QApplication::setWindowIcon(both);
      },
      Qt::QueuedConnection);
  QApplication::setQuitOnLastWindowClosed(false);
}
