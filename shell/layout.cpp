// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "controls.h"

namespace {

bool IsWindowed(Kind kind) {
  return kind == Kind::Edit || kind == Kind::Combo || kind == Kind::Radio || kind == Kind::Panel;
}

QWidget* Make(const ControlSpec& row, QWidget* parent) {
  const QString text = QString::fromUtf8(row.Text);
  const QRect stored(row.Left, row.Top, row.Width, row.Height);
  QWidget* widget = nullptr;
  switch (row.Type) {
    case Kind::Label: {
      VclLabel::Look look{row.Font,
                          row.Ink,
                          row.Back,
                          (row.Flags & Transparent) != 0,
                          (row.Flags & WordWrap) != 0,
                          (row.Flags & Centred) != 0,
                          (row.Flags & FixedSize) != 0};
      return new VclLabel(parent, text, stored, look);  // places itself
    }
    case Kind::Picture:
      widget = new PictureBox(parent, text, (row.Flags & Proportional) != 0);
      break;
    case Kind::Button: widget = new PictureButton(parent, text); break;
    case Kind::Edit: {
      auto* edit = new QLineEdit(parent);
      edit->setReadOnly((row.Flags & ReadOnly) != 0);
      edit->setTextMargins(0, 0, 0, 0);
      widget = edit;
      break;
    }
    case Kind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      combo->setMaxVisibleItems(8);
      widget = combo;
      break;
    }
    case Kind::Radio: widget = new QRadioButton(parent); break;
    case Kind::Panel: {
      widget = new BevelPanel(parent, row.Ink);
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Window, ToQColor(row.Ink));
      widget->setPalette(palette);
      break;
    }
  }
  widget->setFont(MakeFont(row.Font));
  widget->setGeometry(stored);
  return widget;
}

}  // namespace

Controls BuildControls(QWidget* client, std::span<const ControlSpec> rows) {
  Controls made;
  std::vector<std::pair<int, QWidget*>> tabStops;
  std::vector<QWidget*> windowed;
  for (const ControlSpec& row : rows) {
    QWidget* parent = row.Parent != nullptr ? made.Get<QWidget>(row.Parent) : client;
    QWidget* widget = Make(row, parent);
    widget->setObjectName(QString::fromLatin1(row.Name));
    if (row.Spoken != nullptr) widget->setAccessibleName(QString::fromUtf8(row.Spoken));
    if (row.Hint != nullptr) widget->setAccessibleDescription(QString::fromUtf8(row.Hint));
    made.Add(QString::fromLatin1(row.Name), widget);
    if (IsWindowed(row.Type)) windowed.push_back(widget);
    if (row.TabOrder >= 0) tabStops.emplace_back(row.TabOrder, widget);
  }
  for (QWidget* widget : windowed) widget->raise();
  std::ranges::sort(tabStops, {}, &std::pair<int, QWidget*>::first);
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
  return made;
}
