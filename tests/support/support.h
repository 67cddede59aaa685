// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the widget tests share: starting the program's windows, typing any text, reading
// pixels, and catching the failure box.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class VclForm;

namespace testing {

// Prepares the application, attaches accessibility and creates every window, as the program
// does at start.
void StartProgram();
// Destroys every window.
void EndProgram();

// The window of this instance name ("Form4"), or null when there is none.
VclForm* FormNamed(const QString& name);

// The libraries and files this process has mapped whose path holds `part`.
QStringList Mapped(const QString& part);

// Whether two colours differ by at most `tolerance` in each of red, green and blue.
bool Near(const QColor& a, const QColor& b, int tolerance = 3);

// The child widget of this name under `parent` that is a T, or null. The program's own
// controls have no meta-object of their own, so they are looked up as widgets and cast.
template <class T>
T* Find(const QObject* parent, const QString& name) {
  return dynamic_cast<T*>(parent->findChild<QWidget*>(name));
}

// Types text into a widget one key at a time (also Cyrillic, which keyClicks cannot).
void Type(QWidget* widget, const QString& text);

// The window's content area as the user sees it (all windows below a form included).
QImage GrabClient(VclForm* form);

// Saves a grab of the whole window to $KALORINA_SHOTS/<name>.png when that folder is set.
void SaveShot(QWidget* window, const QString& name);

// Catches what the failure box would show while it lives; the box is not shown.
class FailureCatcher {
 public:
  FailureCatcher();
  ~FailureCatcher();
  FailureCatcher(const FailureCatcher&) = delete;
  FailureCatcher& operator=(const FailureCatcher&) = delete;
  struct Report {
    QString Caption, Text;
  };
  const QList<Report>& Reports() const { return reports_; }

 private:
  QList<Report> reports_;
};

}  // namespace testing
