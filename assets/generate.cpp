// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture that Калорина shows and writes them into one folder:
//   kalorina_assetgen <output folder>
// The output is deterministic: the same program on the same libraries gives the
// same bytes, so the committed files can be checked by regenerating them.
#include <turbojpeg.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QSvgRenderer>
#include <QTextStream>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// The Liberation Sans files the build copied (the folder is given by the build).
const QString kFontDir = QStringLiteral(KALORINA_FONT_DIR);

// ---------------------------------------------------------------- output ---

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// JPEG through libjpeg-turbo; 4:4:4 keeps flat colours exact.
bool WriteJpeg(const QImage& image, const QString& path, int quality) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  tjhandle handle = tjInitCompress();
  if (handle == nullptr) {
    std::fprintf(stderr, "tjInitCompress failed\n");
    return false;
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int rc =
      tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                  TJPF_RGB, &buffer, &size, TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
  bool ok = rc == 0;
  if (ok)
    ok = WriteBytes(path, QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size)));
  else
    std::fprintf(stderr, "tjCompress2 failed for %s: %s\n", qPrintable(path),
                 tjGetErrorStr2(handle));
  tjFree(buffer);
  tjDestroy(handle);
  return ok;
}

bool WritePng(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

QString Num(double v) { return QString::number(v, 'f', 1); }

// ----------------------------------------------------------------- fonts ---

struct Families {
  QString Sans;
  QString Serif;
};

QString AddFont(const QString& file) {
  const int id = QFontDatabase::addApplicationFont(kFontDir + file);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    std::fprintf(stderr, "cannot load font %s\n", qPrintable(file));
    return {};
  }
  return families.first();
}

QFont MakeFont(const QString& family, double pixelSize, bool bold, bool italic,
               QFont::HintingPreference hinting = QFont::PreferNoHinting) {
  QFont f(family);
  f.setPixelSize(int(std::lround(pixelSize)));
  f.setBold(bold);
  f.setItalic(italic);
  f.setHintingPreference(hinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setKerning(true);
  return f;
}

// The outline of a text, scaled and moved to sit centred in the target box.
QPainterPath FitPath(const QPainterPath& path, const QRectF& box) {
  const QRectF b = path.boundingRect();
  const double s = std::min(box.width() / b.width(), box.height() / b.height());
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(s, s);
  t.translate(-b.center().x(), -b.center().y());
  return t.map(path);
}

// ----------------------------------------------------------- frame strip ---

QImage Strip() {
  QImage img(142, 55, QImage::Format_RGB32);
  img.fill(QColor(0, 114, 184));
  return img;
}

// ---------------------------------------------------------------- marble ---

// Value noise on a lattice that wraps, so the texture tiles without seams.
class TileNoise {
 public:
  explicit TileNoise(std::uint32_t seed) : state_(seed) {
    for (auto& v : table_) v = Next();
  }
  // u, v in tile units [0, 1); period = lattice cells across the tile.
  double At(double u, double v, int period) const {
    const double x = u * period;
    const double y = v * period;
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    auto lattice = [&](int i, int j) {
      i = ((i % period) + period) % period;
      j = ((j % period) + period) % period;
      return table_[std::size_t((i * 31 + j * 17 + period * 7) & 255)] * 0.5 +
             table_[std::size_t((i * 13 + j * 29 + period * 3 + 101) & 255)] * 0.5;
    };
    const double a = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * fx;
    const double b = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
  }
  double Fbm(double u, double v) const {
    double sum = 0.0;
    double amp = 0.5;
    for (int period = 3; period <= 24; period *= 2) {
      sum += amp * At(u, v, period);
      amp *= 0.5;
    }
    return sum / 0.9375;
  }

 private:
  static double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 24);
  }
  std::uint32_t state_;
  std::array<double, 256> table_{};
};

QColor Mix(const QColor& a, const QColor& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

QImage Marble() {
  constexpr int n = 94;
  const TileNoise warp(20240521u);
  const TileNoise mottle(7u);
  const QColor light(196, 214, 210);
  const QColor mid(150, 178, 176);
  const QColor vein(92, 126, 128);
  QImage img(n, n, QImage::Format_RGB32);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double u = double(x) / n;
      const double v = double(y) / n;
      // Integer multiples of the tile keep the bands periodic.
      const double s = std::sin(2.0 * kPi * (2.0 * u + 1.0 * v) + 7.0 * warp.Fbm(u, v));
      const double band = 0.5 + 0.5 * s;
      const double veins = std::exp(-std::abs(s) * 9.0);
      QColor c = Mix(mid, light, band * 0.9 + 0.1 * mottle.Fbm(u, v));
      c = Mix(c, vein, veins * 0.75);
      img.setPixelColor(x, y, c);
    }
  }
  return img;
}

// ----------------------------------------------------------------- waves ---

QByteArray Waves() {
  QString s;
  QTextStream out(&s);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"577\" height=\"108\" "
         "viewBox=\"0 0 577 108\">\n";
  struct Wave {
    double X0, X1, Y, Amp, Length, Width;
    const char* Colour;
    const char* Fill;  // a soft wide stroke under the line, or nullptr
  };
  const Wave list[] = {
      {14, 560, 18, 5, 64, 3.0, "#cfeeff", nullptr},
      {40, 540, 36, 7, 80, 4.0, "#a9ddfb", nullptr},
      {6, 571, 56, 8, 96, 5.0, "#8ccdf5", "#bfe6ff"},
      {24, 556, 76, 7, 88, 4.5, "#74bdee", "#a6daf8"},
      {4, 573, 94, 6, 72, 4.0, "#9fd6f7", nullptr},
  };
  for (const Wave& w : list) {
    // Quadratic arcs, mirrored by T, make an even up-and-down wave.
    QString d = QStringLiteral("M %1 %2 Q %3 %4 %5 %2")
                    .arg(Num(w.X0), Num(w.Y), Num(w.X0 + w.Length / 4), Num(w.Y - 2 * w.Amp),
                         Num(w.X0 + w.Length / 2));
    double x = w.X0 + w.Length / 2;
    while (x + w.Length / 2 <= w.X1 + 0.01) {
      x += w.Length / 2;
      d += QStringLiteral(" T %1 %2").arg(Num(x), Num(w.Y));
    }
    if (w.Fill != nullptr) {
      out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << w.Fill
          << "\" stroke-opacity=\"0.5\" stroke-width=\"" << Num(w.Width * 3)
          << "\" stroke-linecap=\"round\"/>\n";
    }
    out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << w.Colour << "\" stroke-width=\""
        << Num(w.Width) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
  }
  // A few curling crests.
  const double crests[][2] = {{92, 50}, {262, 48}, {438, 50}, {178, 70}, {350, 70}, {512, 70}};
  for (const auto& c : crests) {
    const double cx = c[0];
    const double cy = c[1];
    out << "  <path d=\"M " << Num(cx - 14) << ' ' << Num(cy) << " C " << Num(cx - 8) << ' '
        << Num(cy - 12) << ' ' << Num(cx + 8) << ' ' << Num(cy - 14) << ' ' << Num(cx + 10) << ' '
        << Num(cy - 4) << " C " << Num(cx + 11) << ' ' << Num(cy + 2) << ' ' << Num(cx + 3) << ' '
        << Num(cy + 3) << ' ' << Num(cx + 2) << ' ' << Num(cy - 2)
        << "\" fill=\"none\" stroke=\"#e6f6ff\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
  }
  out << "</svg>\n";
  out.flush();
  return s.toUtf8();
}

// ----------------------------------------------------------------- cloud ---

QString DropPath(double x, double y, double r) {
  // A tear: pointed top, round bottom of radius r centred at (x, y).
  return QStringLiteral("M %1 %2 C %3 %4 %5 %6 %5 %7 A %8 %8 0 0 1 %9 %7 C %9 %6 %10 %4 %1 %2 Z")
      .arg(Num(x), Num(y - 2.4 * r), Num(x + 0.3 * r), Num(y - 1.6 * r), Num(x + r),
           Num(y - 0.6 * r), Num(y), Num(r), Num(x - r), Num(x - 0.3 * r));
}

QByteArray Cloud() {
  QString s;
  QTextStream out(&s);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"161\" height=\"193\" "
         "viewBox=\"0 0 161 193\">\n";
  struct Circle {
    double X, Y, R;
  };
  const Circle puffs[] = {{46, 72, 24}, {78, 50, 32}, {114, 62, 26}, {134, 84, 18}, {26, 88, 17}};
  const QString base = QStringLiteral("x=\"26\" y=\"70\" width=\"110\" height=\"36\" rx=\"18\"");
  // The outline: every shape stroked wide first, then all filled on top, so
  // only the outer edge of the union stays visible.
  out << "  <g fill=\"#2f6fd0\" stroke=\"#2f6fd0\" stroke-width=\"8\" stroke-linejoin=\"round\">\n";
  for (const Circle& c : puffs)
    out << "    <circle cx=\"" << Num(c.X) << "\" cy=\"" << Num(c.Y) << "\" r=\"" << Num(c.R)
        << "\"/>\n";
  out << "    <rect " << base << "/>\n  </g>\n";
  out << "  <g fill=\"#f4faff\">\n";
  for (const Circle& c : puffs)
    out << "    <circle cx=\"" << Num(c.X) << "\" cy=\"" << Num(c.Y) << "\" r=\"" << Num(c.R)
        << "\"/>\n";
  out << "    <rect " << base << "/>\n  </g>\n";
  // Soft shading strokes inside the cloud.
  out << "  <g fill=\"none\" stroke=\"#8fbdf0\" stroke-width=\"3\" stroke-linecap=\"round\">\n"
         "    <path d=\"M 36 96 Q 80 104 124 96\"/>\n"
         "    <path d=\"M 60 44 Q 72 32 88 34\"/>\n"
         "    <path d=\"M 104 60 Q 114 52 124 58\"/>\n"
         "  </g>\n";
  // Falling drops with short motion strokes.
  const double drops[][2] = {{38, 132}, {76, 126}, {114, 134}, {56, 166}, {96, 160}, {134, 168}};
  for (const auto& d : drops) {
    if (d[1] > 150)
      out << "  <path d=\"M " << Num(d[0] + 2) << ' ' << Num(d[1] - 26) << " L " << Num(d[0] + 0.5)
          << ' ' << Num(d[1] - 18)
          << "\" fill=\"none\" stroke=\"#7fb2ee\" stroke-width=\"2.5\" "
             "stroke-linecap=\"round\"/>\n";
    out << "  <path d=\"" << DropPath(d[0], d[1], 7)
        << "\" fill=\"#3d8ef0\" stroke=\"#1f5fbf\" stroke-width=\"2\" "
           "stroke-linejoin=\"round\"/>\n";
    out << "  <path d=\"M " << Num(d[0] - 3.5) << ' ' << Num(d[1] + 1) << " Q " << Num(d[0] - 3.5)
        << ' ' << Num(d[1] - 4) << ' ' << Num(d[0] - 1) << ' ' << Num(d[1] - 7)
        << "\" fill=\"none\" stroke=\"#d8ecff\" stroke-width=\"2\" stroke-linecap=\"round\"/>\n";
  }
  out << "</svg>\n";
  out.flush();
  return s.toUtf8();
}

// ------------------------------------------------------------ button faces ---

// A face is 85 × 33 layout pixels; it is drawn at 1×, 2× and 3× that size for screens
// of higher density. Lengths below are in layout pixels; `k` is the drawing scale.
constexpr int kFaceW = 85;
constexpr int kFaceH = 33;

QImage FacePlate(int k) {
  const QColor top(156, 190, 250);
  const QColor light(214, 230, 255);
  const QColor bottom(109, 151, 231);
  QImage img(kFaceW * k, kFaceH * k, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    // The centre of this device row, in layout pixels (pixel centres at whole numbers).
    const double ly = (y + 0.5) / k - 0.5;
    const double t = std::clamp(ly / (kFaceH - 1), 0.0, 1.0);
    // Lightest a little above the middle, like a rounded glass plate.
    const QColor row = t < 0.4 ? Mix(top, light, t / 0.4) : Mix(light, bottom, (t - 0.4) / 0.6);
    for (int x = 0; x < img.width(); ++x) {
      const double lx = (x + 0.5) / k - 0.5;
      const double dx = (lx - (kFaceW - 1) / 2.0) / (kFaceW / 2.0);
      img.setPixelColor(x, y, Mix(row, bottom, 0.18 * dx * dx));
    }
  }
  QPainter p(&img);
  // Bevel: light upper and left edges, dark lower and right edges, each one layout
  // pixel wide; later edges cover earlier ones where they meet.
  auto edge = [&](const QColor& c, int x, int y, int w, int h) {
    p.fillRect(QRect(x * k, y * k, w * k, h * k), c);
  };
  const QColor hi1(240, 246, 255), hi2(204, 222, 255);
  const QColor lo1(52, 86, 168), lo2(84, 122, 206);
  edge(hi1, 0, 0, kFaceW - 1, 1);
  edge(hi1, 0, 0, 1, kFaceH - 1);
  edge(hi2, 1, 1, kFaceW - 3, 1);
  edge(hi2, 1, 1, 1, kFaceH - 3);
  edge(lo1, 0, kFaceH - 1, kFaceW, 1);
  edge(lo1, kFaceW - 1, 0, 1, kFaceH);
  edge(lo2, 1, kFaceH - 2, kFaceW - 2, 1);
  edge(lo2, kFaceW - 2, 1, 1, kFaceH - 2);
  return img;
}

struct Face {
  const char* File;  // the 1× file; the larger ones add "@2x" and "@3x" before ".png"
  QString Word;
  QColor Colour;
  bool Bold;
  bool Italic;
  double MaxPixels;
};

QImage DrawFace(const Face& f, const QString& family, int k) {
  QImage img = FacePlate(k);
  // The narrow buttons show columns 3..79 and rows 1..29: keep the word there
  // with a margin. The size is chosen at 1×, so every scale shows the same word.
  const QRectF visible(3, 1, 77, 29);
  const double maxWidth = visible.width() - 8;
  const double maxHeight = 17;
  double size = f.MaxPixels;
  QFont font;
  QRectF tight;
  for (;; size -= 0.5) {
    font = MakeFont(family, size, f.Bold, f.Italic, QFont::PreferFullHinting);
    tight = QFontMetricsF(font).tightBoundingRect(f.Word);
    if ((tight.width() <= maxWidth && tight.height() <= maxHeight) || size <= 9) break;
  }
  if (k > 1) {
    font =
        MakeFont(family, double(font.pixelSize() * k), f.Bold, f.Italic, QFont::PreferFullHinting);
    tight = QFontMetricsF(font).tightBoundingRect(f.Word);
  }
  const double x = visible.center().x() * k - tight.center().x();
  // Centre the part above the baseline; descenders hang below.
  const double baseline = visible.center().y() * k - tight.top() / 2.0;
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255, 120));
  p.drawText(QPointF(std::round(x) + k, std::round(baseline) + k), f.Word);
  p.setPen(f.Colour);
  p.drawText(QPointF(std::round(x), std::round(baseline)), f.Word);
  p.end();
  return img.convertToFormat(QImage::Format_RGB888);
}

// ------------------------------------------------------------------ icon ---

QImage Icon(const QString& family) {
  // The 16 colours of the classic palette; the picture uses four of them.
  const QList<QRgb> palette = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  constexpr int black = 0, silver = 7, grey = 8, white = 15;
  constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

  QImage img(32, 32, QImage::Format_Indexed8);
  img.setColorTable(palette);
  img.fill(white);
  // A drop of water with a grey rim, shaded from silver to grey by ordered
  // dithering: level 0 white, 1 silver, 2 grey.
  auto inDrop = [](int x, int y) {
    const double cx = 10.0, cy = 15.0, r = 8.0;
    const double dx = x - cx, dy = y - cy;
    if (dx * dx + dy * dy <= r * r) return true;
    // The pointed top: a cone from (cx, 1) that meets the circle where it
    // is 0.8 r wide.
    const double meet = cy - 0.6 * r;
    return y >= 1 && y < meet && std::abs(dx) <= 0.8 * r * (y - 1) / (meet - 1);
  };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!inDrop(x, y)) continue;
      if (!inDrop(x - 1, y) || !inDrop(x + 1, y) || !inDrop(x, y - 1) || !inDrop(x, y + 1)) {
        img.setPixel(x, y, grey);
        continue;
      }
      // Light from the upper left.
      const double shade = std::clamp(0.9 + (x - 10.0) * 0.08 + (y - 15.0) * 0.09, 0.0, 2.0);
      const double level = shade * 1.0;
      const int base = int(std::floor(level));
      const double frac = level - base;
      const int lvl = std::min(2, base + (frac * 16.0 > bayer[y % 4][x % 4] ? 1 : 0));
      img.setPixel(x, y, lvl == 0 ? white : (lvl == 1 ? silver : grey));
    }
  }
  // A little shine on the drop.
  for (const auto& pt : {QPoint(6, 13), QPoint(6, 14), QPoint(7, 12), QPoint(6, 15)})
    img.setPixel(pt, white);

  // The letters, rendered without smoothing so they stay pure black.
  QImage text(32, 32, QImage::Format_RGB32);
  text.fill(Qt::white);
  QPainter p(&text);
  QFont font = MakeFont(family, 12, true, false, QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setPen(Qt::black);
  const QRectF tight = QFontMetricsF(font).tightBoundingRect(QStringLiteral("Дж"));
  p.drawText(QPointF(std::round(31.0 - tight.right()), std::round(30.0 - tight.bottom())),
             QStringLiteral("Дж"));
  p.end();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (qGray(text.pixel(x, y)) < 128) img.setPixel(x, y, black);
  return img;
}

// The same icon as a vector picture, for menus and software centres at any size: on a
// 32-unit canvas like the bitmap, the drop is an outline with a grey rim, its shading an
// ordered dither of half-unit cells, the letters the font's own outlines.
QString PathData(const QPainterPath& path, int decimals) {
  QString d;
  auto pt = [&](double x, double y) {
    return QString::number(x, 'f', decimals) + QLatin1Char(' ') + QString::number(y, 'f', decimals);
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      d += QStringLiteral("M") + pt(e.x, e.y);
    } else if (e.isLineTo()) {
      d += QStringLiteral("L") + pt(e.x, e.y);
    } else if (e.isCurveTo()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1);
      const QPainterPath::Element to = path.elementAt(i + 2);
      d += QStringLiteral("C") + pt(e.x, e.y) + QLatin1Char(' ') + pt(c2.x, c2.y) +
           QLatin1Char(' ') + pt(to.x, to.y);
      i += 2;
    }
  }
  return d;
}

QByteArray IconSvg(const QString& family, const QRectF& lettersBox) {
  constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The drop: a circle and the cone of its pointed top, as in the bitmap (whose pixel
  // centres lie half a unit in).
  const QPointF centre(10.5, 15.5);
  QPainterPath circle;
  circle.addEllipse(centre, 8.3, 8.3);
  QPainterPath cone;
  cone.moveTo(10.5, 1.2);
  cone.lineTo(10.5 + 7.0, 11.2);
  cone.lineTo(10.5 - 7.0, 11.2);
  cone.closeSubpath();
  const QPainterPath drop = circle.united(cone).simplified();

  // Dither cells half a unit wide, light from the upper left: level 0 white, 1 silver,
  // 2 grey; each colour's cells joined into row runs.
  QString cells[3];
  constexpr double cell = 0.5;
  for (int row = 0; row < int(32 / cell); ++row) {
    int runStart = -1, runLevel = 0;
    auto flush = [&](int end) {
      if (runStart >= 0 && runLevel > 0)
        cells[runLevel] +=
            QStringLiteral("M%1 %2h%3v%4h-%3z")
                .arg(Num(runStart * cell), Num(row * cell),
                     QString::number((end - runStart) * cell), QString::number(cell));
      runStart = -1;
    };
    for (int col = 0; col <= int(32 / cell); ++col) {
      int level = -1;
      const QPointF c((col + 0.5) * cell, (row + 0.5) * cell);
      if (col < int(32 / cell) && drop.contains(c)) {
        // The bitmap's shading, measured from its pixel centres.
        const double x = c.x() - 0.5, y = c.y() - 0.5;
        const double shade = std::clamp(0.9 + (x - 10.0) * 0.08 + (y - 15.0) * 0.09, 0.0, 2.0);
        const int base = int(std::floor(shade));
        const double frac = shade - base;
        level = std::min(2, base + (frac * 16.0 > bayer[row % 4][col % 4] ? 1 : 0));
      }
      if (runStart >= 0 && level != runLevel) flush(col);
      if (runStart < 0 && level >= 0) {
        runStart = col;
        runLevel = level;
      }
    }
  }

  // The letters, filling the box of the bitmap's letters in its lower right corner.
  QPainterPath letters;
  letters.addText(0, 0, MakeFont(family, 12, true, false), QStringLiteral("Дж"));
  letters = FitPath(letters, lettersBox);

  QString s;
  QTextStream out(&s);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
         "viewBox=\"0 0 32 32\">\n"
         "  <rect width=\"32\" height=\"32\" fill=\"#ffffff\"/>\n"
      << "  <path d=\"" << cells[1] << "\" fill=\"#c0c0c0\"/>\n"
      << "  <path d=\"" << cells[2] << "\" fill=\"#808080\"/>\n"
      << "  <path d=\"" << PathData(drop, 2)
      << "Z\" fill=\"none\" stroke=\"#808080\" "
         "stroke-width=\"1\" stroke-linejoin=\"round\"/>\n"
      // A little shine on the drop.
      << "  <path d=\"M6.4 15.6C6.2 14.4 6.5 13.2 7.6 12.4\" fill=\"none\" stroke=\"#ffffff\" "
         "stroke-width=\"1\" stroke-linecap=\"round\"/>\n"
      << "  <path d=\"" << PathData(letters, 2) << "\" fill=\"#000000\" fill-rule=\"evenodd\"/>\n"
      << "</svg>\n";
  out.flush();
  return s.toUtf8();
}

// The vector icon drawn at a size, on its white ground.
QImage RenderSvg(const QByteArray& svg, int size) {
  QSvgRenderer renderer(svg);
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  renderer.render(&p, QRectF(0, 0, size, size));
  p.end();
  return img.convertToFormat(QImage::Format_RGB888);
}

// -------------------------------------------------------- magic triangle ---

// The intersection point of two lines, each given by a point and a direction.
QPointF Intersect(QPointF p, QPointF d, QPointF q, QPointF e) {
  const double det = d.x() * e.y() - d.y() * e.x();
  const double t = ((q.x() - p.x()) * e.y() - (q.y() - p.y()) * e.x()) / det;
  return p + d * t;
}

// The triangle moved inwards by `inset` pixels on every side.
QPolygonF InsetTriangle(const QPolygonF& tri, double inset) {
  std::array<QPointF, 3> pts;
  std::array<QPointF, 3> dirs;
  for (int i = 0; i < 3; ++i) {
    const QPointF a = tri[i];
    const QPointF b = tri[(i + 1) % 3];
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // The triangle runs clockwise on screen: the inside is to the right.
    const QPointF normal(-d.y() / len, d.x() / len);
    pts[std::size_t(i)] = a + normal * inset;
    dirs[std::size_t(i)] = d;
  }
  QPolygonF out;
  for (int i = 0; i < 3; ++i) {
    const std::size_t prev = std::size_t((i + 2) % 3);
    out << Intersect(pts[prev], dirs[prev], pts[std::size_t(i)], dirs[std::size_t(i)]);
  }
  return out;
}

QImage Triangle(const QString& serif) {
  const QColor green(0, 255, 127);
  const QColor violet(128, 128, 255);
  QImage img(589, 349, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  // Outer edge: apex at (291, 2), base row 343 from x 2 to 582.
  const QPolygonF outer({QPointF(291.5, 2), QPointF(583, 344), QPointF(2, 344)});
  const QPolygonF inner = InsetTriangle(outer, 4.0);
  p.setBrush(Qt::black);
  p.drawPolygon(outer);
  p.setBrush(green);
  p.drawPolygon(inner);

  QPainterPath innerPath;
  innerPath.addPolygon(inner);
  innerPath.closeSubpath();
  p.setClipPath(innerPath);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(0, 181, 194, 168), violet);     // left cell
  p.fillRect(QRect(0, 178, 589, 3), Qt::black);    // rows 178..180
  p.fillRect(QRect(194, 181, 4, 168), Qt::black);  // columns 194..197
  p.fillRect(QRect(307, 181, 4, 168), Qt::black);  // columns 307..310
  p.setClipping(false);

  // Letters: bold italic with serifs, each fitted into its place.
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::black);
  const QFont big = MakeFont(serif, 100, true, true);
  const QFont small = MakeFont(serif, 58, true, true);
  auto letter = [&](const QString& text) {
    QPainterPath path;
    path.addText(0, 0, big, text);
    return path;
  };
  p.drawPath(FitPath(letter(QStringLiteral("Q")), QRectF(259, 86, 54, 66)));
  p.drawPath(FitPath(letter(QStringLiteral("m")), QRectF(91, 258, 69, 41)));
  p.drawPath(FitPath(letter(QStringLiteral("c")), QRectF(230, 257, 40, 42)));

  // (t2-t1) with the indices small and lowered.
  QPainterPath group;
  const QFontMetricsF bigMetrics(big);
  const QFontMetricsF smallMetrics(small);
  double x = 0;
  struct Piece {
    QString Text;
    bool Index;
  };
  const Piece pieces[] = {{"(", false}, {"t", false}, {"2", true}, {"-", false},
                          {"t", false}, {"1", true},  {")", false}};
  for (const Piece& piece : pieces) {
    if (piece.Index) {
      group.addText(x - 2, 22, small, piece.Text);
      x += smallMetrics.horizontalAdvance(piece.Text) + 2;
    } else {
      group.addText(x, 0, big, piece.Text);
      x += bigMetrics.horizontalAdvance(piece.Text);
    }
  }
  p.drawPath(FitPath(group, QRectF(314, 244, 177, 70)));
  p.end();
  return img;
}

// ---------------------------------------------------------------- emblem ---

QImage Emblem(const QString& sans) {
  constexpr int w = 460;
  constexpr int h = 581;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // Sky.
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor(120, 190, 245));
  sky.setColorAt(0.55, QColor(196, 232, 255));
  sky.setColorAt(1.0, QColor(236, 246, 255));
  p.fillRect(img.rect(), sky);

  // A warm glow behind the kettle.
  QRadialGradient glow(QPointF(232, 430), 220);
  glow.setColorAt(0.0, QColor(255, 236, 160));
  glow.setColorAt(0.6, QColor(255, 214, 120, 150));
  glow.setColorAt(1.0, QColor(255, 214, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(232, 430), 220, 220);

  // Burner and flames.
  p.setBrush(QColor(90, 100, 120));
  p.drawRoundedRect(QRectF(120, 556, 224, 18), 8, 8);
  // A flame: a drop pointing up from its tip to its base, widest (`half` each side) at
  // the height `bulge`.
  auto flame = [&p](double cx, double tip, double bulge, double base, double half,
                    const QColor& colour) {
    QPainterPath path;
    path.moveTo(cx, tip);
    path.cubicTo(cx + half, bulge, cx + half * 0.9, base, cx, base);
    path.cubicTo(cx - half * 0.9, base, cx - half, bulge, cx, tip);
    p.setBrush(colour);
    p.drawPath(path);
  };
  for (int i = 0; i < 5; ++i) {
    const double cx = 150 + i * 41;
    flame(cx, 520, 536, 558, 20, QColor(40, 110, 240));
    flame(cx, 534, 544, 556, 10, QColor(150, 225, 255));
  }

  const QColor outline(120, 26, 20);
  const QPen outlinePen(outline, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

  // Handle.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(70, 40, 35), 20, Qt::SolidLine, Qt::RoundCap));
  QPainterPath handle;
  handle.moveTo(178, 340);
  handle.cubicTo(180, 240, 292, 240, 294, 340);
  p.drawPath(handle);

  // Spout.
  QPainterPath spout;
  spout.moveTo(150, 470);
  spout.cubicTo(110, 450, 90, 420, 66, 356);
  spout.lineTo(90, 346);
  spout.cubicTo(110, 390, 130, 410, 168, 420);
  spout.closeSubpath();
  p.setPen(outlinePen);
  p.setBrush(QColor(232, 74, 58));
  p.drawPath(spout);

  // Body.
  QPainterPath body;
  body.moveTo(128, 520);
  body.cubicTo(96, 520, 100, 470, 112, 430);
  body.cubicTo(128, 376, 160, 340, 200, 334);
  body.lineTo(264, 334);
  body.cubicTo(304, 340, 336, 376, 352, 430);
  body.cubicTo(364, 470, 368, 520, 336, 520);
  body.closeSubpath();
  QLinearGradient red(100, 0, 370, 0);
  red.setColorAt(0.0, QColor(250, 110, 80));
  red.setColorAt(0.5, QColor(232, 74, 58));
  red.setColorAt(1.0, QColor(186, 44, 36));
  p.setBrush(red);
  p.drawPath(body);

  // Lid and knob.
  QPainterPath lid;
  lid.moveTo(190, 338);
  lid.cubicTo(196, 300, 268, 300, 274, 338);
  lid.closeSubpath();
  p.setBrush(QColor(250, 120, 90));
  p.drawPath(lid);
  p.drawEllipse(QPointF(232, 304), 13, 11);

  // Shine.
  p.setPen(QPen(QColor(255, 220, 205), 10, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath shine;
  shine.moveTo(136, 462);
  shine.cubicTo(140, 420, 160, 390, 186, 372);
  p.drawPath(shine);

  // A friendly face.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(QPointF(204, 430), 17, 20);
  p.drawEllipse(QPointF(268, 430), 17, 20);
  p.setBrush(QColor(40, 30, 60));
  p.drawEllipse(QPointF(208, 434), 9, 11);
  p.drawEllipse(QPointF(272, 434), 9, 11);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(211, 430), 3, 3);
  p.drawEllipse(QPointF(275, 430), 3, 3);
  p.setBrush(QColor(255, 150, 150, 170));
  p.drawEllipse(QPointF(176, 470), 15, 9);
  p.drawEllipse(QPointF(300, 470), 15, 9);
  p.setPen(QPen(outline, 7, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath smile;
  smile.moveTo(214, 472);
  smile.cubicTo(226, 488, 250, 488, 262, 472);
  p.drawPath(smile);

  // Steam rising from the spout into a cloud.
  p.setPen(QPen(QColor(255, 255, 255), 14, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    QPainterPath steam;
    const double x0 = 58 + i * 24;
    steam.moveTo(x0, 326 - i * 10);
    steam.cubicTo(x0 - 26, 296 - i * 8, x0 + 26, 270 - i * 6, x0 + 6, 238);
    p.drawPath(steam);
  }

  struct Puff {
    double X, Y, R;
  };
  const Puff puffs[] = {{110, 150, 70}, {190, 110, 86}, {290, 108, 84}, {368, 148, 66},
                        {240, 170, 80}, {140, 190, 52}, {336, 192, 54}};
  QPainterPath cloud;
  for (const Puff& c : puffs) {
    QPainterPath puff;
    puff.addEllipse(QPointF(c.X, c.Y), c.R, c.R);
    cloud = cloud.united(puff);
  }
  p.setPen(QPen(QColor(60, 120, 210), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(cloud);

  // The formula of vaporisation on the cloud.
  QFont font = MakeFont(sans, 78, true, true);
  QPainterPath formula;
  formula.addText(0, 0, font, QStringLiteral("Q = r·m"));
  const QPainterPath placed = FitPath(formula, QRectF(80, 100, 300, 86));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 210, 245));
  p.drawPath(placed.translated(4, 4));
  p.setBrush(QColor(0, 0, 128));
  p.drawPath(placed);

  // Two small drops flying off the steam.
  p.setBrush(QColor(61, 142, 240));
  for (const QPointF& c : {QPointF(36, 250), QPointF(406, 262)}) {
    QPainterPath drop;
    drop.moveTo(c.x(), c.y() - 26);
    drop.cubicTo(c.x() + 4, c.y() - 16, c.x() + 11, c.y() - 8, c.x() + 11, c.y());
    drop.arcTo(QRectF(c.x() - 11, c.y() - 11, 22, 22), 0, -180);
    drop.cubicTo(c.x() - 11, c.y() - 8, c.x() - 4, c.y() - 16, c.x(), c.y() - 26);
    p.drawPath(drop);
  }
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kalorina_assetgen <output folder>\n");
    return 2;
  }
  const QDir dir(args.at(1));
  if (!QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.path()));
    return 1;
  }
  auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

  Families fonts;
  fonts.Sans = AddFont(QStringLiteral("LiberationSans-Regular.ttf"));
  AddFont(QStringLiteral("LiberationSans-Bold.ttf"));
  AddFont(QStringLiteral("LiberationSans-Italic.ttf"));
  AddFont(QStringLiteral("LiberationSans-BoldItalic.ttf"));
  fonts.Serif = AddFont(QStringLiteral("LiberationSerif-BoldItalic.ttf"));
  if (fonts.Sans.isEmpty() || fonts.Serif.isEmpty()) return 1;

  bool ok = true;
  ok &= WriteJpeg(Strip(), path("strip.jpg"), 92);
  ok &= WriteJpeg(Marble(), path("marble.jpg"), 92);
  ok &= WriteBytes(path("waves.svg"), Waves());
  ok &= WriteBytes(path("cloud.svg"), Cloud());

  const Face faces[] = {
      {"face_exit.png", QStringLiteral("ВИХІД"), QColor(214, 0, 0), true, false, 19},
      {"face_continue.png", QStringLiteral("Продовжити"), QColor(140, 0, 0), true, true, 17},
      {"face_calculate.png", QStringLiteral("Обчислити"), QColor(0, 0, 0), true, true, 17},
      {"face_again.png", QStringLiteral("Спочатку"), QColor(220, 0, 0), false, true, 17},
      {"face_ok.png", QStringLiteral("OK"), QColor(214, 0, 0), true, false, 20},
  };
  for (const Face& f : faces) {
    ok &= WritePng(DrawFace(f, fonts.Sans, 1), path(f.File));
    for (int k : {2, 3}) {
      QString name = QString::fromLatin1(f.File);
      name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(k));
      ok &= WritePng(DrawFace(f, fonts.Sans, k), dir.filePath(name));
    }
  }

  ok &= WritePng(Icon(fonts.Sans), path("icon.png"));
  // The same design as a vector picture, and drawn from it for larger sizes.
  const QImage bitmapIcon = Icon(fonts.Sans);
  QRect letters;  // the black pixels: only the letters are black
  for (int y = 0; y < bitmapIcon.height(); ++y)
    for (int x = 0; x < bitmapIcon.width(); ++x)
      if (bitmapIcon.pixel(x, y) == qRgb(0, 0, 0)) letters |= QRect(x, y, 1, 1);
  const QByteArray svgIcon = IconSvg(fonts.Sans, QRectF(letters));
  ok &= WriteBytes(path("icon.svg"), svgIcon);
  ok &= WritePng(RenderSvg(svgIcon, 128), path("icon-128.png"));
  ok &= WriteJpeg(Triangle(fonts.Serif), path("triangle.jpg"), 92);
  ok &= WriteJpeg(Emblem(fonts.Sans), path("emblem.jpg"), 92);
  return ok ? 0 : 1;
}
