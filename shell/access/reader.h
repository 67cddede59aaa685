// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a screen reader (any assistive technology) runs: the one place the program asks.
#pragma once

#include <QObject>

// What the program knows of a reader: Qt's accessibility bridge is on, or Qt has told that it
// turned on (as it does when a reader asks for the program's objects). Every news of a reader
// starting or ending comes in through Follow; a watch on the desktop's own accessibility
// status would tell it there as well.
class Reader : public QObject {
  Q_OBJECT

 public:
  // The one reader watch, made on first use (at start-up, before any window).
  static Reader& Instance();

  bool Running() const;

 signals:
  // Whenever the news changes (a reader started or ended); handlers may be told the same
  // twice.
  void RunningChanged(bool running);

 private:
  Reader();
  // A source of news says whether a reader runs.
  void Follow(bool running);

  bool told_ = false;  // what the last news said
};
