// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include "form.h"
#include "reader.h"

namespace {

// A box or list that takes the focus selects its text as the focus arrives, before the focus
// itself is told to a reader; a reader that hears of the selection first takes the box as
// focused already and then says nothing of it. While a reader runs, a box learns of its focus
// just after the reader has been told.
class FocusFirst : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || passing_ || !Reader::Instance().Running()) return false;
    auto* box = qobject_cast<QWidget*>(watched);
    if (qobject_cast<QLineEdit*>(box) == nullptr && qobject_cast<QComboBox*>(box) == nullptr)
      return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QTimer::singleShot(0, box, [this, box, reason] {
      if (!box->hasFocus()) return;
      QFocusEvent late(QEvent::FocusIn, reason);
      passing_ = true;
      QCoreApplication::sendEvent(box, &late);
      passing_ = false;
    });
    return true;
  }

 private:
  bool passing_ = false;  // the focus told late goes through
};

// Escape closes the window the pupil is in, as its close box does; not the main window, whose
// closing would end the program, nor anything while a menu or a dropped list is open (Escape
// closes that).
class EscapeCloses : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
      return false;
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
      return false;
    auto* form = dynamic_cast<VclForm*>(static_cast<QWidget*>(watched)->window());
    if (form == nullptr || form->IsMain() || !form->isActiveWindow()) return false;
    form->close();
    return true;
  }
};

// F10 takes the road of Alt: the menu bar holds the focus while its menus are open, so that
// moving from one menu to the next tells a reader of the item it lands on, not of the control
// the pupil came from; once no menu of the bar is open and none of its headings is highlighted,
// the focus goes back to that control.
// Up and Down in the scrolled view, or the content area that holds the focus, of a window that
// has no control of its own move a reader's caret from one line of what the window says to the
// next (the view's or the area's face, faces.h), and tell the reader, which says the line.
class LineKeys : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool down = key->key() == Qt::Key_Down, up = key->key() == Qt::Key_Up;
    if ((!down && !up) || key->modifiers() != Qt::NoModifier) return false;
    // The scrolled view of a window, or a content area that holds the focus itself.
    auto* holder = qobject_cast<QWidget*>(watched);
    const auto* view = qobject_cast<QScrollArea*>(holder);
    const bool reads =
        view != nullptr
            ? view->widget() != nullptr && view->widget()->objectName() == QLatin1String("client")
            : holder != nullptr && holder->objectName() == QLatin1String("client");
    if (!reads) return false;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(holder);
    if (face == nullptr || face->role() != QAccessible::Document) return false;
    QAccessibleTextInterface* text = face->textInterface();
    if (text == nullptr) return false;
    int start = 0, end = 0;
    const int caret = text->cursorPosition();
    const QString line =
        down ? text->textAfterOffset(caret, QAccessible::LineBoundary, &start, &end)
             : text->textBeforeOffset(caret, QAccessible::LineBoundary, &start, &end);
    if (line.isEmpty()) return true;  // at the first or last line already
    text->setCursorPosition(start);
    QAccessibleTextCursorEvent moved(holder, start);
    QAccessible::updateAccessibility(&moved);
    return true;
  }
};

class MenuKeys : public QObject {
 public:
  explicit MenuKeys(QMenuBar* menu) : QObject(menu), menu_(menu) {
    qApp->installEventFilter(this);
    for (QAction* heading : menu_->actions())
      if (QMenu* each = heading->menu())
        connect(each, &QMenu::aboutToHide, this, &MenuKeys::LaterGiveFocusBack);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate) {
      altTapped_ = altDown_ = false;
      return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (type == QEvent::KeyPress && lent_) {
      // A key pressed on the bar once its menus are closed and no heading is highlighted
      // (Escape left it) goes where the focus goes back to: given back only later, the
      // first Tab would be lost on the bar.
      if (watched == menu_ && Idle()) {
        GiveFocusBack();
        QWidget* back = QApplication::focusWidget();
        QCoreApplication::sendEvent(back != nullptr ? back : menu_->window(), event);
        return true;
      }
      LaterGiveFocusBack();
    }
    if (QApplication::activeWindow() != menu_->window()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    if (type == QEvent::KeyRelease) {
      if (key->key() == Qt::Key_Alt && altDown_) altTapped_ = true;
      altDown_ = false;
      return false;
    }
    const bool tapped = altTapped_;
    altTapped_ = false;
    if (key->key() == Qt::Key_Alt) {
      altDown_ = true;
      return false;
    }
    altDown_ = false;
    const bool f10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier;
    const bool down = tapped && key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier;
    if (!f10 && !down) return false;
    if (f10 && !menu_->hasFocus()) {
      cameFrom_ = QApplication::focusWidget();
      lent_ = true;
      menu_->setFocus(Qt::MenuBarFocusReason);
    }
    OpenFirst();
    return true;
  }

 private:
  // No menu of the bar is open and none of its headings is highlighted.
  bool Idle() const {
    return QApplication::activePopupWidget() == nullptr && menu_->activeAction() == nullptr;
  }
  void GiveFocusBack() {
    if (!lent_ || !Idle()) return;
    lent_ = false;
    // The bar may hold its window's focus while another window is active (a menu item
    // opened one): given back there as well, or that window would come back to its bar.
    if (menu_->window()->focusWidget() != menu_) return;
    if (cameFrom_.isNull())
      menu_->clearFocus();
    else
      cameFrom_->setFocus(Qt::MenuBarFocusReason);
  }
  void LaterGiveFocusBack() {
    QTimer::singleShot(0, this, [this] { GiveFocusBack(); });
  }

  void OpenFirst() {
    const QList<QAction*> headings = menu_->actions();
    if (headings.isEmpty()) return;
    menu_->setActiveAction(headings.front());
    QMenu* first = headings.front()->menu();
    if (first == nullptr) return;
    if (!first->isVisible())
      first->popup(menu_->mapToGlobal(menu_->actionGeometry(headings.front()).bottomLeft()));
    if (!first->actions().isEmpty()) first->setActiveAction(first->actions().front());
  }

  QMenuBar* menu_;
  bool lent_ = false;           // F10 gave the menu bar the focus, not yet given back
  QPointer<QWidget> cameFrom_;  // what had the focus then
  bool altDown_ = false;        // Alt is held and nothing else was pressed since
  bool altTapped_ = false;      // Alt was pressed and let go alone just now
};

}  // namespace

void FollowReaderKeys(bool running) {
  static FocusFirst* focusFirst = nullptr;
  static EscapeCloses* escape = nullptr;
  static LineKeys* lines = nullptr;
  if (running && focusFirst == nullptr) {
    focusFirst = new FocusFirst;
    escape = new EscapeCloses;
    lines = new LineKeys;
    qApp->installEventFilter(focusFirst);
    qApp->installEventFilter(escape);
    qApp->installEventFilter(lines);
  } else if (!running && focusFirst != nullptr) {
    qApp->removeEventFilter(focusFirst);
    qApp->removeEventFilter(escape);
    qApp->removeEventFilter(lines);
    delete focusFirst;
    delete escape;
    delete lines;
    focusFirst = nullptr;
    escape = nullptr;
    lines = nullptr;
  }
}

void OpenMenusFromKeyboard(QMenuBar* menu) { new MenuKeys(menu); }
