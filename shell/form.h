// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window every form of the program is: frame, colour, font, first placement,
// and what showing and closing it mean.
#pragma once

#include <QList>
#include <QMargins>
#include <QMarginsF>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "look.h"
#include "wm_client.h"

class QMenuBar;
class QScreen;
class QScrollArea;

struct FormLayout {
  enum class Place { Centred, Stored };
  const char* Caption;
  int ClientWidth, ClientHeight;  // the content area, under the menu bar if any
  Colour Back = Colour::SkyBlue;
  Place Placement = Place::Centred;
  int Left = 0, Top = 0;                // outer top-left corner, for Place::Stored
  bool Main = false;                    // the main window: ends the program when closed
  bool Sizeable = false;                // sizeable frame with minimise and maximise; scrolls
  int OuterWidth = 0, OuterHeight = 0;  // first outer size of a sizeable window
};

// Where a window of outer size `outer` goes when centred on `desktop`: each half rounded
// down, never left of or above the desktop's corner.
QPoint CentredPosition(const QRect& desktop, const QSize& outer);
QPointF CentredPosition(const QRectF& desktop, const QSizeF& outer);

// Where a window's frame `outer` goes so that it lies on `screen`: moved in no further than it
// has to. A frame wider than the screen keeps its right end (the close box) on it, one taller
// keeps its title bar.
QPointF OntoScreen(const QRectF& outer, const QRectF& screen);

// Whether enough of a window's title bar to take hold of lies on one of `screens`: a third of
// its width and at least 100 px (all of it when narrower), and half its height.
bool TitleBarReachable(const QRectF& titleBar, const QList<QRect>& screens);

class VclForm : public QWidget {
 public:
  explicit VclForm(const FormLayout& form);

  // The content area the controls are laid on.
  QWidget* Client() const { return client_; }
  // Puts a menu bar above the content area.
  void SetMenuBar(QMenuBar* menu);
  // The scroll area of a sizeable window, or null.
  QScrollArea* Scroller() const { return scroller_; }

  // Show: visible, in front, active; nothing in it is reset. The first showing places it,
  // and so does a showing that would leave too little of its title bar on every screen to
  // take hold of. A minimised window comes back, except the sizeable window, which stays
  // minimised (and listed in the taskbar, as every minimised window is).
  void Show();
  // Close: the main window ends the program; any other window hides.
  using QWidget::close;
  // Whether this is the main window, whose closing ends the program.
  bool IsMain() const { return form_.Main; }

  // In front and active: asked of the manager now, or as soon as the window is mapped.
  void BringToFront() { BringToFront(true); }

  // Whether a window closed as the pupil turns to another waits, before it hides, until that
  // one is active as well as stacked above it (`await`), for every window: the manager then
  // activates no other window in between. Off at first.
  static void AwaitActivationOnHandOver(bool await);

  // The window's labels measure their texts when it is first shown, not when it is made: a window
  // no one opens costs no text measuring at start-up. `arrange` places what stands by measured
  // texts (a letter in a sentence's gap); it runs once the labels are measured, at once if they
  // are.
  void WhenMeasured(std::function<void()> arrange);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // As BringToFront; `mayBeRolledUp` false where the window is mapped for the first time
  // just now: only a manager rolls a window up, and none has had this one yet.
  void BringToFront(bool mayBeRolledUp);
  void MeasureLabels();
  void Place(QScreen* monitor);
  void PutContent(const QRect& content, int corrections = 0);
  void SettleLater();
  bool CheckLanding(bool settled = false);
  void ReadMapping();
  bool IsFrameCorner(const QPoint& offset) const;
  void FrameChanged(const QMarginsF& frame);
  // How the manager frames it: fixed size with a close box only, or sizeable.
  WmClient::WindowKind Kind() const;
  bool TitleBarOnScreen() const;
  QScreen* Monitor();

  FormLayout form_;
  QWidget* client_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  bool shownBefore_ = false;   // shown at least once: placed, its frame watched
  QMarginsF frame_;            // the frame the manager puts around the window, as it told
  QPointer<QScreen> monitor_;  // the monitor it was placed on last
  QPoint placedAt_;            // where the content was put when the window was last placed
  QPointF leftAt_;             // where the frame stood when the window was last hidden
  bool frameWatched_ = false;  // the manager tells each change of the frame
  // Put at a place: where its content is wanted, and the place asked of the manager for it,
  // until it has landed (CheckLanding).
  struct Landing {
    int Id = 0;
    QPoint Wanted, Asked;
    bool Mapped = false;         // the manager has mapped it since
    bool Shown = false;          // moved while shown, not put while hidden
    int Corrections = 0;         // how often it was put right after landing off, in a row
    std::optional<QPoint> From;  // where a shown window's content stood when it was asked
  };
  std::optional<Landing> landing_;
  int lastLanding_ = 0;
  bool toFront_ = false;  // to be brought to the front once mapped
  // Closed while the pupil turned to another window: hidden once that one stands in front
  // (above it in the manager's stacking order, and active when AwaitActivationOnHandOver asks).
  struct Leaving {
    int Id = 0;
    VclForm* TurnedTo = nullptr;
    bool AwaitsActivation = false;
    bool AwaitsStacking = false;
  };
  std::optional<Leaving> leaving_;
  void Stacked(int id);
  void Leave();
  void Hide();
  bool measured_ = false;                            // the labels have measured their texts
  bool holdMeasuring_ = false;                       // being shown, measures once asked for
  std::vector<std::function<void()>> arrangements_;  // to run once they have
};
