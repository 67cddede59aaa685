// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "order.h"

#include <QVariant>
#include <QWidget>

#include "controls.h"
#include "faces.h"
#include "names.h"
#include "notices.h"
#include "reach.h"
#include "reader.h"

namespace {

// The properties of a content area that hold its reading order and the stops said when its
// window opens (control names).
constexpr char kOrderProperty[] = "kalorinaReadingOrder";
constexpr char kOpeningProperty[] = "kalorinaOpening";

// What a screen reader does not meet: a label that another label speaks for, and a picture
// that only decorates (one without a name).
bool IsPiece(const QWidget* widget) {
  if (const auto* label = dynamic_cast<const VclLabel*>(widget)) return label->SpokenBy() != label;
  return dynamic_cast<const PictureBox*>(widget) != nullptr && SpokenName(widget).isEmpty();
}

}  // namespace

void SetReadingOrder(QWidget* client, std::span<const Reading> order) {
  QStringList names, opening;
  for (const Reading& stop : order) {
    const QString name = QString::fromLatin1(stop.Name);
    names.append(name);
    if (stop.Opening) opening.append(name);
    QWidget* widget = client->findChild<QWidget*>(name);
    auto* label = dynamic_cast<VclLabel*>(widget);
    if (label == nullptr) {
      // A picture that shows text says what it shows.
      if (widget != nullptr && stop.Spoken != nullptr)
        SetSpoken(widget, QString::fromUtf8(stop.Spoken), SpokenDescription(widget));
      continue;
    }
    if (stop.Spoken != nullptr) label->SetSpokenText(QString::fromUtf8(stop.Spoken));
    if (stop.Pieces == nullptr) continue;
    for (const QString& pieceName :
         QString::fromLatin1(stop.Pieces).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (auto* piece = dynamic_cast<VclLabel*>(client->findChild<QWidget*>(pieceName)))
        label->AddSpokenPiece(*piece);
    }
  }
  client->setProperty(kOrderProperty, names);
  client->setProperty(kOpeningProperty, opening);
  // Faces are made when a reader first asks; only one made while the window was being built
  // (a reader already running) is made again, and the window's picture buttons, made
  // reachable as they were made, join its tab order now that it is complete.
  if (!Reader::Instance().Running()) return;
  SetButtonsReachable(true);
  SetContentReachable(true);
  RefreshFaces(client);
}

QList<QWidget*> Ordered(QWidget* self) {
  QList<QWidget*> order;
  for (const QWidget* area = self; area != nullptr && !area->isWindow();
       area = area->parentWidget()) {
    const QVariant names = area->property(kOrderProperty);
    if (!names.isValid()) continue;
    for (const QString& name : names.toStringList()) {
      // The stop itself, or the panel of this area it lies on.
      QWidget* stop = area->findChild<QWidget*>(name);
      while (stop != nullptr && stop->parentWidget() != self) stop = stop->parentWidget();
      if (stop != nullptr && !order.contains(stop)) order.append(stop);
    }
    break;
  }
  for (QObject* child : self->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w != nullptr && !w->isWindow() && !order.contains(w)) order.append(w);
  }
  order.removeIf(IsPiece);
  order.removeIf(IsNotice);
  return order;
}

QStringList OpeningStops(const QWidget* client) {
  return client->property(kOpeningProperty).toStringList();
}
