// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "names.h"

#include <QVariant>
#include <QWidget>

#include "spoken.h"

namespace {
// The properties of a control that hold its spoken name and description.
constexpr char kNameProperty[] = "kalorinaSpokenName";
constexpr char kDescriptionProperty[] = "kalorinaSpokenDescription";
}  // namespace

void SetSpoken(QWidget* control, const QString& name, const QString& description) {
  control->setProperty(kNameProperty, name);
  control->setProperty(kDescriptionProperty, description);
}

QString SpokenName(const QWidget* control) { return control->property(kNameProperty).toString(); }

QString SpokenDescription(const QWidget* control) {
  return control->property(kDescriptionProperty).toString();
}

QString Words(const QString& text) {
  return QString::fromStdString(SpokenWords(text.toStdString()));
}
