// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reach.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "controls.h"
#include "form.h"
#include "order.h"
#include "reader.h"
#include "registry.h"

namespace {

QList<QPointer<PictureButton>>& ReachableButtons() {
  static QList<QPointer<PictureButton>> buttons;
  return buttons;
}

// The picture buttons of `window` join the tab order after its own tab stops, in its
// reading order.
void JoinTabOrder(QWidget* window, const QList<PictureButton*>& buttons) {
  QWidget* last = nullptr;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (dynamic_cast<PictureButton*>(w) == nullptr && (w->focusPolicy() & Qt::TabFocus) &&
        window->isAncestorOf(w) && w->focusProxy() == nullptr)
      last = w;
  }
  QList<PictureButton*> ordered = buttons;
  if (auto* form = dynamic_cast<VclForm*>(window)) {
    const QList<QWidget*> reading = Ordered(form->Client());
    std::ranges::stable_sort(ordered, {}, [&reading](PictureButton* b) {
      const qsizetype at = reading.indexOf(b);
      return at < 0 ? reading.size() : at;
    });
  }
  // With no stop of its own, the window's content area stands in as the stop before the
  // buttons for as long as they are ordered: Qt leaves two neighbours in the chain as they
  // are when asked to swap them.
  QWidget* borrowed = nullptr;
  if (last == nullptr) {
    if (auto* form = dynamic_cast<VclForm*>(window);
        form != nullptr && form->Client()->focusPolicy() == Qt::NoFocus) {
      borrowed = form->Client();
      borrowed->setFocusPolicy(Qt::TabFocus);
      last = borrowed;
    }
  }
  for (PictureButton* button : ordered) {
    if (last != nullptr) QWidget::setTabOrder(last, button);
    last = button;
  }
  if (borrowed != nullptr) borrowed->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

void SetButtonsReachable(bool reachable) {
  QHash<QWidget*, QList<PictureButton*>> byWindow;
  for (const QPointer<PictureButton>& button : ReachableButtons()) {
    if (button == nullptr) continue;
    button->setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
    // A button that holds its window's focus loses it, also in a window that is not active
    // now: shown again, that window would give the focus back to the button.
    if (!reachable && (button->hasFocus() || button->window()->focusWidget() == button))
      button->clearFocus();
    byWindow[button->window()].append(button);
  }
  if (!reachable) return;
  for (auto it = byWindow.cbegin(); it != byWindow.cend(); ++it) {
    JoinTabOrder(it.key(), it.value());
    // A window the pupil is in already, with nothing focused, focuses its first stop.
    QWidget* window = it.key();
    if (!window->isActiveWindow() || window->focusWidget() != nullptr) continue;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled()) {
        w->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
}

void ReachWhileReading(PictureButton* button) {
  ReachableButtons().removeIf([](const QPointer<PictureButton>& b) { return b == nullptr; });
  ReachableButtons().append(button);
  button->setFocusPolicy(Reader::Instance().Running() ? Qt::TabFocus : Qt::NoFocus);
}

bool HasOwnStop(const QWidget* client) {
  const QWidget* window = client->window();
  const QList<QWidget*> inside = client->findChildren<QWidget*>();
  return std::ranges::any_of(inside, [window](const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window);
  });
}

void SetContentReachable(bool reachable) {
  for (VclForm* form : Registry::Forms()) {
    QWidget* client = form->Client();
    if (form->Scroller() != nullptr) continue;  // its view takes the focus
    if (HasOwnStop(client)) continue;
    if (!reachable) {
      if (client->hasFocus() || form->focusWidget() == client) client->clearFocus();
      client->setFocusPolicy(Qt::NoFocus);
      continue;
    }
    client->setFocusPolicy(Qt::TabFocus);
    // A window the pupil is in already focuses it.
    if (form->isActiveWindow() && form->focusWidget() == nullptr)
      client->setFocus(Qt::OtherFocusReason);
  }
}
