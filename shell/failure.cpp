// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "wm_client.h"

namespace {
FailureObserver& Observer() {
  static FailureObserver observer;
  return observer;
}

// Keeps the failure box within the pupil's reach while it is open: every other window of the
// program waits for it, so it must never be lost. A manager may still let it be minimised
// (openbox offers the box on every window); it then comes back at once. And a click on a
// window it blocks brings it to the front.
class KeepInReach : public QObject {
 public:
  explicit KeepInReach(QMessageBox* box) : box_(box) {
    box->installEventFilter(this);
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool minimised =
        watched == box_ && event->type() == QEvent::WindowStateChange && box_->isMinimized();
    const bool blockedActivated = watched != box_ && watched->isWidgetType() &&
                                  event->type() == QEvent::WindowActivate &&
                                  static_cast<QWidget*>(watched)->isWindow() && box_->isVisible();
    if (minimised || blockedActivated) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (!box_->isVisible()) return;
            if (box_->isMinimized()) WmClient::Restore(box_);
            box_->raise();
            box_->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QMessageBox* box_;
};

}  // namespace

QString ApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString WithFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowFailure(const QString& message) {
  const QString caption = ApplicationTitle(QCoreApplication::applicationFilePath());
  const QString text = WithFullStop(message);
  if (Observer() && Observer()(caption, text)) return;
  QPointer<QWidget> active = QApplication::activeWindow();
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, active);
  box.setTextFormat(Qt::PlainText);  // a message may quote what the pupil typed
  box.setWindowModality(Qt::ApplicationModal);
  // A close box only: nothing to minimise or maximise.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
  box.winId();
  WmClient::OfferCloseOnly(&box);
  KeepInReach keep(&box);
  box.exec();
  if (active) active->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void SetFailureObserver(FailureObserver observer) { Observer() = std::move(observer); }
