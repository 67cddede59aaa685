// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include <cxxabi.h>

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "controls.h"

namespace {

// BuildControls raises these kinds once all rows are made, so a label listed after an edit box
// still lies beneath it.
bool IsWindowed(Kind kind) {
  return kind == Kind::Edit || kind == Kind::Combo || kind == Kind::Radio || kind == Kind::Panel;
}

// Makes the bare widget. The name and spoken texts are added by Make, the tab order by
// BuildControls or BuildLater.
QWidget* MakeRow(const ControlFields& row, QWidget* parent) {
  const QString text = QString::fromUtf8(row.Text);
  const QRect stored(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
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
      // The label got its font and rectangle through the constructor, so it skips the shared
      // setFont and setGeometry below.
      return new VclLabel(parent, text, stored, look);  // places itself
    }
    case Kind::Image: widget = new PictureBox(parent, text, (row.Flags & Proportional) != 0); break;
    case Kind::Button: widget = new PictureButton(parent, text); break;
    case Kind::Edit: {
      auto* edit = new QLineEdit(parent);
      edit->setReadOnly((row.Flags & ReadOnly) != 0);
      edit->setTextMargins(0, 0, 0, 0);
      widget = edit;
      break;
    }
    case Kind::Combo: {
      auto* combo = new DropList(parent);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);
      combo->setMaxVisibleItems(8);
      widget = combo;
      break;
    }
    case Kind::Radio: widget = new QRadioButton(parent); break;
    case Kind::Panel: {
      // For a panel, Ink is the fill, so it goes into the palette's Window role as well as to the
      // constructor.
      widget = new BevelPanel(parent, row.Ink);
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Window, ToQColor(row.Ink));
      widget->setPalette(palette);
      break;
    }
  }
  // A list's font is set only where it differs from the one it inherits: a list whose font
  // changes makes its drop-down list at once.
  if (const QFont font = MakeFont(row.Font); row.Type != Kind::Combo || widget->font() != font)
    widget->setFont(font);
  widget->setGeometry(stored);
  return widget;
}

std::vector<ControlWatcher>& ControlWatchers() {
  static std::vector<ControlWatcher> watchers;
  return watchers;
}

// The control of `row`, named, its watchers told.
QWidget* Make(const ControlFields& row, QWidget* parent) {
  QWidget* widget = MakeRow(row, parent);
  widget->setObjectName(QString::fromLatin1(row.Name));
  for (ControlWatcher watcher : ControlWatchers()) watcher(widget, row);
  return widget;
}

// Runs what a window makes on first need, once, as the window is first shown or when first
// needs are made at once.
class FirstNeed : public QObject {
 public:
  // As a child of the window it is destroyed with it, and the pending work goes too.
  FirstNeed(QWidget* window, std::function<void()> make)
      : QObject(window), window_(window), make_(std::move(make)) {
    window_->installEventFilter(this);
  }
  // Reached from the Show event and from the reader's callback: the first runs the work, later
  // calls find make_ empty and return.
  void Run() {
    if (!make_) return;
    window_->removeEventFilter(this);
    // Taken out before the call, so that a Run set off by the work itself does nothing. A
    // moved-from function has no specified content, hence the explicit reset.
    const std::function<void()> make = std::move(make_);
    make_ = nullptr;
    make();
  }

 protected:
  // The filter sees Show before the window does, and returns false so that the window still
  // handles it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) Run();
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> make_;
};

// What waits to be made on first need, and whether it is made at once.
struct FirstNeeds {
  std::vector<QPointer<FirstNeed>> Waiting;
  bool AtOnce = false;
};
FirstNeeds& Needs() {
  static FirstNeeds needs;
  return needs;
}

}  // namespace

void WatchControlsMade(ControlWatcher watcher) { ControlWatchers().push_back(watcher); }

void Controls::Add(const QString& name, QWidget* widget) {
  byName_.insert(name, widget);
  names_.append(name);
}

// The cast also accepts a base class of the control, so Find<QWidget> matches any of them. The
// body is visible only in this file: each T used elsewhere needs an instantiation below, or
// linking fails.
template <class T>
Result<T*, QString> Controls::Find(const char* name) const {
  const QString key = QString::fromLatin1(name);
  QWidget* widget = byName_.value(key);
  if (widget == nullptr) return QStringLiteral("no control %1").arg(key);
  T* typed = dynamic_cast<T*>(widget);
  if (typed == nullptr)
    return QStringLiteral("%1 is a %2, not a %3")
        .arg(key, ClassName(typeid(*widget)), ClassName(typeid(T)));
  return typed;
}

// The kinds of control a layout makes, and any widget (a panel as a parent).
template Result<QWidget*, QString> Controls::Find(const char*) const;
template Result<VclLabel*, QString> Controls::Find(const char*) const;
template Result<PictureBox*, QString> Controls::Find(const char*) const;
template Result<PictureButton*, QString> Controls::Find(const char*) const;
template Result<QLineEdit*, QString> Controls::Find(const char*) const;
template Result<QComboBox*, QString> Controls::Find(const char*) const;
template Result<DropList*, QString> Controls::Find(const char*) const;
template Result<QRadioButton*, QString> Controls::Find(const char*) const;
template Result<BevelPanel*, QString> Controls::Find(const char*) const;

// Reports the first fault in the order made: with controls Label1 and Edit1 and bound names
// Label1, Label1, it says Label1 is bound to 2 members. Bound names without a control are not
// noticed here; TryBindControls has already stopped at them.
std::optional<QString> Controls::Unbound(const QStringList& bound) const {
  for (const QString& name : names_) {
    const qsizetype times = bound.count(name);
    if (times == 0) return QStringLiteral("%1 is bound to no member").arg(name);
    if (times > 1) return QStringLiteral("%1 is bound to %2 members").arg(name).arg(times);
  }
  return std::nullopt;
}

// One pass over the rows, so a panel's row must precede the rows that sit on it. Raising and tab
// order wait until every widget exists.
Controls BuildControls(QWidget* client, std::span<const ControlRow> rows) {
  Controls made;
  std::vector<std::pair<int, QWidget*>> tabStops;
  std::vector<QWidget*> windowed;
  for (const ControlRow& control : rows) {
    const ControlFields& row = control.Fields();
    QWidget* parent = client;
    if (row.Parent != nullptr) {
      const Result<QWidget*, QString> panel = made.Find<QWidget>(row.Parent);
      if (!panel) FailToBuild(ClassName(typeid(*client->window())), panel.error());
      parent = *panel;
    }
    // A row left out is not in the result either, so Unbound does not ask for a member bound to
    // it.
    if (row.Flags & Later) continue;
    QWidget* widget = Make(row, parent);
    made.Add(QString::fromLatin1(row.Name), widget);
    if (IsWindowed(row.Type)) windowed.push_back(widget);
    if (row.TabOrder >= 0) tabStops.emplace_back(row.TabOrder, widget);
  }
  // Raised in row order, so among siblings a later windowed control stays above an earlier one.
  for (QWidget* widget : windowed) widget->raise();
  // Sorted by order number alone; rows sharing a number would come out in no fixed order.
  std::ranges::sort(tabStops, {}, &std::pair<int, QWidget*>::first);
  // Links neighbours from the front: orders 2, 0, 1 become 0 to 1, then 1 to 2. With fewer than
  // two stops nothing is linked.
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
  return made;
}

// The new control is in no Controls object, so the caller has to keep the returned pointer.
QWidget* BuildLater(QWidget* client, std::span<const ControlRow> rows, const char* name) {
  const auto found = std::ranges::find_if(rows, [name](const ControlRow& control) {
    return qstrcmp(control.Fields().Name, name) == 0;
  });
  if (found == rows.end() || !(found->Fields().Flags & Later) || found->Fields().Parent != nullptr)
    FailToBuild(ClassName(typeid(*client->window())),
                QStringLiteral("no control %1 to make later").arg(QString::fromLatin1(name)));
  const ControlFields& row = found->Fields();
  QWidget* widget = Make(row, client);
  widget->raise();
  // Between the tab stops made before it that come before and after it.
  QWidget *before = nullptr, *after = nullptr;
  int beforeOrder = -1, afterOrder = -1;
  // Looks for the nearest order on each side: for a row of order 2 among 0, 1, 3 and 5, before
  // ends at 1 and after at 3. Other rows marked Later are passed over, and a row without a tab
  // order gets no neighbours.
  for (const ControlRow& control : rows) {
    const ControlFields& other = control.Fields();
    if (other.TabOrder < 0 || (other.Flags & Later) || row.TabOrder < 0) continue;
    QWidget* stop = client->findChild<QWidget*>(QString::fromLatin1(other.Name));
    if (stop == nullptr) continue;
    if (other.TabOrder < row.TabOrder && other.TabOrder > beforeOrder) {
      before = stop;
      beforeOrder = other.TabOrder;
    } else if (other.TabOrder > row.TabOrder && (after == nullptr || other.TabOrder < afterOrder)) {
      after = stop;
      afterOrder = other.TabOrder;
    }
  }
  if (before != nullptr) QWidget::setTabOrder(before, widget);
  if (after != nullptr) QWidget::setTabOrder(widget, after);
  // A control made on a window already shown shows only when told.
  if (client->isVisible()) widget->show();
  return widget;
}

void MakeOnFirstNeed(QWidget* window, std::function<void()> make) {
  auto* need = new FirstNeed(window, std::move(make));
  if (Needs().AtOnce) {
    need->Run();
    return;
  }
  std::erase_if(Needs().Waiting,
                [](const QPointer<FirstNeed>& waiting) { return waiting == nullptr; });
  Needs().Waiting.emplace_back(need);
}

void MakeFirstNeedsAtOnce(bool atOnce) {
  Needs().AtOnce = atOnce;
  if (!atOnce) return;
  for (const QPointer<FirstNeed>& waiting : std::exchange(Needs().Waiting, {}))
    if (FirstNeed* need = waiting.data(); need != nullptr) need->Run();
}

QString ClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it is released with free, not delete.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // If demangling fails, the raw type name is used.
  return QString::fromLatin1(status == 0 && readable ? readable.get() : type.name());
}

// Callers use a result straight after checking it this way, so this must never return; qFatal ends
// the program.
void FailToBuild(const QString& window, const QString& problem) {
  qFatal("%s: %s", qPrintable(window), qPrintable(problem));
}
