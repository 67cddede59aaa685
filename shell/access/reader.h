// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a screen reader (any assistive technology) runs: the one place the program asks.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// What the program knows of a reader. Two sources tell it: Qt's accessibility bridge turning
// on or off (as it does when a reader asks for the program's objects), and the desktop's own
// accessibility status (org.a11y.Status on the session bus: IsEnabled, ScreenReaderEnabled),
// watched from once the first window has been painted, so that a reader started or ended
// while the program runs is followed. Every news comes in through Follow.
class Reader : public QObject {
  Q_OBJECT

 public:
  // Before the application is made: see reader.cpp (Qt 6.4 asks the desktop once only).
  static void BeforeApplication();
  // The one reader watch, made on first use (at start-up, before any window).
  static Reader& Instance();

  bool Running() const;

 signals:
  // Whenever the news changes (a reader started or ended); handlers may be told the same
  // twice.
  void RunningChanged(bool running);

 private slots:
  // The desktop's status changed (QtDBus connects its signals by name only).
  void DesktopChanged(const QString& interface, const QVariantMap& changed,
                      const QStringList& invalidated);
  // A reader asked the accessibility registry for a kind of event.
  void ListenerRegistered();

 private:
  Reader();
  // A source of news says whether a reader runs.
  void Follow(bool running);
  void WatchDesktop();
  void AskDesktop();
  void DesktopSays(const QVariantMap& status);
  void BridgeSays(bool active);
  void WatchListeners();

  bool watchingListeners_ = false;  // the registry's new listeners are watched

  bool told_ = false;            // what the last news said
  bool desktop_ = false;         // the desktop's status says a reader runs
  bool desktopEnabled_ = false;  // its IsEnabled
  bool desktopReader_ = false;   // its ScreenReaderEnabled
};
