// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "notices.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

#include "form.h"
#include "reader.h"

namespace {

// A notice: an empty widget that draws nothing, shown with its words. A reader speaks a
// notification as it appears, wherever the focus is; the description or name of the focused
// object cannot serve, as their change events carry no text from this toolkit. It is hidden
// with its window: shown again with the window, it would tell old words as news.
class Notice : public QWidget {
  Q_OBJECT

 public:
  explicit Notice(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    window()->installEventFilter(this);
  }
  QString Words;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window() && event->type() == QEvent::Hide) hide();
    return false;
  }
};

class NoticeFaceOf : public QAccessibleWidget {
 public:
  explicit NoticeFaceOf(Notice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<Notice*>(object())->Words : QString();
  }
};

}  // namespace

void Announce(QWidget* window, const QString& spoken) {
  if (!Reader::Instance().Running() || spoken.isEmpty()) return;
  auto* form = dynamic_cast<VclForm*>(window);
  QWidget* area = form != nullptr ? form->Client() : window;
  auto* notice = area->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly);
  if (notice == nullptr) notice = new Notice(area);
  notice->Words = spoken;
  // Shown anew each time, so that the same words are said again too.
  notice->hide();
  notice->show();
}

void AnnounceTextChange(QObject* object, const QString& before, const QString& after) {
  if (before == after || !Reader::Instance().Running()) return;
  QAccessibleEvent renamed(object, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleTextUpdateEvent changed(object, 0, before, after);
  QAccessible::updateAccessibility(&changed);
}

bool IsNotice(const QObject* object) { return qobject_cast<const Notice*>(object) != nullptr; }

QAccessibleInterface* NoticeFace(QObject* object) {
  auto* notice = qobject_cast<Notice*>(object);
  return notice != nullptr ? new NoticeFaceOf(notice) : nullptr;
}

#include "notices.moc"
