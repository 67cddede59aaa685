// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A storm of input over every window: clicks anywhere, typing into the entry boxes and the
// substance lists, list picks, menu commands, hiding and showing, failure boxes answered.
// After every event the calculators must show what the core computes from their entries,
// or what they showed before when the calculation failed or an entry was rejected.
//
// Seeded and bounded: KALORINA_STORM_SEED and KALORINA_STORM_EVENTS choose the run, and
// KALORINA_STORM_TRACE=1 prints every event, so a failing run can be replayed step by step.
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "calculator.h"
#include "controls.h"
#include "core.h"
#include "failure.h"
#include "registry.h"
#include "support.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20261215;
constexpr int kDefaultEvents = 10000;
constexpr int kRealBoxes = 8;  // failure boxes really shown and answered in one run

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  bool ok = false;
  const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? value : fallback;
}

// Where the storm is, for the note a crash leaves behind.
std::atomic<std::uint64_t> g_seed{0};
std::atomic<int> g_event{-1};

// Writes "storm: stopped at event N, seed S" with nothing but write(), as a signal allows.
void TellWhereStopped() {
  char line[96] = "storm: stopped at event ";
  char* at = line + std::strlen(line);
  char* const end = line + sizeof line - 2;
  at = std::to_chars(at, end, g_event.load()).ptr;
  for (const char ch : std::string_view(", seed ")) *at++ = ch;
  at = std::to_chars(at, end, g_seed.load()).ptr;
  *at++ = '\n';
  [[maybe_unused]] const ssize_t written =
      write(STDERR_FILENO, line, static_cast<std::size_t>(at - line));
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_before[std::size(kFatalSignals)];

// Tells where the storm stopped, then lets whoever handled the signal before handle it.
void OnFatalSignal(int signal) {
  TellWhereStopped();
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == signal) sigaction(signal, &g_before[i], nullptr);
  if (signal == SIGABRT) raise(signal);  // a faulting instruction faults again by itself
}

// While it lives, a crash (or a sanitizer's report) names the seed and the event.
class CrashNote {
 public:
  explicit CrashNote(std::uint64_t seed) {
    g_seed = seed;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
      sigaction(kFatalSignals[i], &action, &g_before[i]);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(TellWhereStopped);
#endif
  }
  ~CrashNote() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
      sigaction(kFatalSignals[i], &g_before[i], nullptr);
    g_event = -1;
  }
  CrashNote(const CrashNote&) = delete;
  CrashNote& operator=(const CrashNote&) = delete;
};

// One calculator window seen the same way whichever it is.
struct Calculator {
  QString Name;
  VclForm* Form;
  QList<QLineEdit*> Entries;   // in the order they are read
  QList<Quantity> Quantities;  // what each entry holds
  QLineEdit* Answer;
  QComboBox* List;  // the substance list, its r box and the picked r, where there is one
  QLineEdit* RBox;
  std::int32_t* SelectedR;
  VclLabel* Guess;  // the guessed substance, in the specific-heat window
  PictureButton* Calculate;
};

QList<Calculator> Calculators() {
  return {{"Form4",
           Form4,
           {Form4->Edit1},
           {Quantity::Mass},
           Form4->Edit2,
           Form4->ComboBox1(),
           Form4->Edit3,
           &Form4->SelectedR,
           nullptr,
           Form4->SpeedButton1},
          {"Form3",
           Form3,
           {Form3->Edit2},
           {Quantity::Heat},
           Form3->Edit1,
           Form3->ComboBox1(),
           Form3->Edit3,
           &Form3->SelectedR,
           nullptr,
           Form3->SpeedButton1},
          {"Form7",
           Form7,
           {Form7->Edit2, Form7->Edit3},
           {Quantity::Heat, Quantity::Mass},
           Form7->Edit1,
           nullptr,
           nullptr,
           nullptr,
           Form7->Label9,
           Form7->SpeedButton1}};
}

// What a calculator shows and keeps.
struct Shown {
  QStringList Entries;
  QString Answer, Guess;
  bool operator==(const Shown&) const = default;
};

Shown ShownBy(const Calculator& c) {
  Shown s;
  for (const QLineEdit* entry : c.Entries) s.Entries << entry->text();
  s.Answer = c.Answer->text();
  if (c.Guess) s.Guess = c.Guess->Text();
  return s;
}

QString Text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What a click on "Обчислити" must lead to, worked out with the core alone.
struct Expected {
  bool Computed = false;
  QString Answer, Guess;         // when computed
  QString Report;                // the failure box's text otherwise
  QLineEdit* Culprit = nullptr;  // a rejected entry, which gets the focus
  int Cursor = 0;                // before its unreadable character
  QComboBox* Ask = nullptr;      // the list, when a substance is asked for: it gets the focus
};

Expected Expect(const Calculator& c) {
  Expected e;
  auto fail = [&e](FloatFailure f) {
    e.Report = Text(FailureMessage(f)) + QLatin1Char('.');
    return e;
  };
  QList<double> read;
  for (qsizetype i = 0; i < c.Entries.size(); ++i) {
    const QString text = c.Entries[i]->text();
    const Result<double, EntryError> r = ReadEntry(text.toStdString());
    if (r) {
      read << *r;
      continue;
    }
    if (const auto* f = std::get_if<FloatFailure>(&r.error())) return fail(*f);
    const int position = std::get<Unreadable>(r.error()).Position;
    e.Report = WithFullStop(RejectionMessage(c.Quantities[i], text, position));
    e.Culprit = c.Entries[i];
    e.Cursor = position - 1;
    return e;
  }
  // After a pick, a list's field that holds no name leaves no r to calculate with.
  if (c.List && c.List->currentIndex() < 0 && *c.SelectedR != 0) {
    e.Report = WithFullStop(ChooseSubstanceMessage(c.List->currentText()));
    e.Ask = c.List;
    return e;
  }
  Result<double, FloatFailure> value = 0.0;
  if (c.Form == Form4) value = Heat(*c.SelectedR, read[0]);
  if (c.Form == Form3) value = Mass(read[0], *c.SelectedR);
  if (c.Form == Form7) value = SpecificHeat(read[0], read[1]);
  if (!value) return fail(value.error());
  e.Computed = true;
  if (c.Form == Form7) {
    e.Answer = Text(FormatFixed(*value, 9, 2));
    const std::optional<std::size_t> row = NearestSubstance(*value);
    e.Guess = row ? Text(Substances.at(*row).Name) : QStringLiteral("Немає в таблиці");
  } else {
    e.Answer = Text(FormatFixed(*value, 17, 6));
  }
  return e;
}

// Stops the run with the seed and the event when the program stops answering.
class Watchdog {
 public:
  Watchdog(std::uint64_t seed, const std::atomic<int>& at)
      : thread_([this, seed, &at] {
          std::unique_lock lock(mutex_);
          int seen = -1;
          while (!done_) {
            if (wake_.wait_for(lock, std::chrono::seconds(120), [this] { return done_; })) break;
            const int now = at.load();
            if (now == seen) {
              std::fprintf(stderr, "storm: no progress at event %d, seed %llu\n", now,
                           static_cast<unsigned long long>(seed));
              std::abort();
            }
            seen = now;
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// The storm itself: one random stream, the program's windows, the checks.
class Storm {
 public:
  Storm(std::uint64_t seed, int events) : seed_(seed), events_(events), random_(seed) {}

  // Runs the events; the first broken rule is returned as a message, or nothing.
  QString Run() {
    const Watchdog watchdog(seed_, at_);
    const CrashNote note(seed_);
    calculators_ = Calculators();
    for (VclForm* form : Registry::Forms()) forms_ << form;
    catcher_.emplace();
    Form1->Show();
    Remember();
    for (int i = 0; i < events_; ++i) {
      at_ = i;
      g_event = i;
      step_.clear();
      try {
        Step();
      } catch (const std::exception& e) {
        Break(QStringLiteral("exception: ") + QString::fromUtf8(e.what()));
      }
      QCoreApplication::processEvents();
      if (trace_) std::fprintf(stderr, "storm %d: %s\n", i, qPrintable(step_));
      if (!broken_.isEmpty()) return Where(broken_);
      Check();
      if (!broken_.isEmpty()) return Where(broken_);
    }
    catcher_.reset();
    return QString();
  }

  int RealBoxes() const { return realBoxes_; }
  int Calculations() const { return calculations_; }
  int Failures() const { return failures_; }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  void Note(const QString& what) {
    step_ += (step_.isEmpty() ? QString() : QStringLiteral("; ")) + what;
  }
  void Break(const QString& why) {
    if (broken_.isEmpty()) broken_ = why;
  }
  QString Where(const QString& why) const {
    return QStringLiteral("seed %1, event %2 (%3): %4").arg(seed_).arg(at_.load()).arg(step_, why);
  }

  QList<VclForm*> Visible() const {
    QList<VclForm*> shown;
    for (VclForm* form : forms_)
      if (form->isVisible()) shown << form;
    return shown;
  }
  // A calculator the pupil can see, showing one when none is.
  const Calculator& SomeCalculator() {
    QList<int> shown;
    for (int i = 0; i < calculators_.size(); ++i)
      if (calculators_[i].Form->isVisible()) shown << i;
    if (shown.isEmpty()) {
      const Calculator& c = calculators_[Pick(3)];
      Note(QStringLiteral("show %1").arg(c.Name));
      c.Form->Show();
      return c;
    }
    return calculators_[shown[Pick(static_cast<int>(shown.size()))]];
  }
  const Calculator& SomeListWindow() {
    const Calculator* c = &SomeCalculator();
    if (!c->List) {
      c = &calculators_[Pick(2)];
      if (!c->Form->isVisible()) {
        Note(QStringLiteral("show %1").arg(c->Name));
        c->Form->Show();
      }
    }
    return *c;
  }

  void Step() {
    // A dropped list or an open menu closes at the next thing the pupil does elsewhere.
    if (QWidget* popup = QApplication::activePopupWidget()) {
      auto* view = popup->findChild<QAbstractItemView*>();
      if (view && Chance(60)) {
        ClickRow(view, Pick(static_cast<int>(view->model()->rowCount())));
        return;
      }
      Note(QStringLiteral("close the popup"));
      popup->close();
    }
    const int roll = Pick(100);
    if (roll < 24) return ClickAnywhere();
    if (roll < 38) return ClickCalculate();
    if (roll < 62) return TypeIntoEntry();
    if (roll < 72) return TypeIntoList();
    if (roll < 78) return ArrowsInList();
    if (roll < 81) return PickByIndex();
    if (roll < 84) return DropListAndClick();
    if (roll < 86) return WheelOverList();
    if (roll < 89) return KeysToQuestion();
    if (roll < 93) return MenuCommand();
    if (roll < 98) return HideOrShow();
    if (Chance(50)) return ResizeTriangle();
    return Paint();
  }

  void ClickAnywhere() {
    const QList<VclForm*> shown = Visible();
    VclForm* form = shown[Pick(static_cast<int>(shown.size()))];
    const QPoint at(Pick(form->width()), Pick(form->height()));
    QWidget* target = form->childAt(at);
    if (!target) target = form;
    for (QWidget* w = target; w; w = w->parentWidget()) {
      if (qobject_cast<QMenuBar*>(w)) return MenuCommand();
    }
    // The exit button would end the program.
    if (target == Form1->SpeedButton1) {
      Note(QStringLiteral("skip the exit button"));
      return;
    }
    const QPoint local = target->mapFrom(form, at);
    const bool twice = Chance(8);
    Note(QStringLiteral("%1 %2 at %3,%4 (%5 %6)")
             .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"),
                  form->windowTitle())
             .arg(at.x())
             .arg(at.y())
             .arg(target->metaObject()->className(), target->objectName()));
    for (const Calculator& c : calculators_) {
      if (target == c.Calculate)
        return Calculate(
            c, [&] { Click(target, local, twice); }, twice);
    }
    Click(target, local, twice);
  }

  // A click, or a double click as the window system delivers it: press, release, the
  // double-click press, release.
  static void Click(QWidget* target, QPoint local, bool twice) {
    const QPointer<QWidget> alive(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    if (!twice || !alive) return;
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    if (!alive) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }

  void ClickCalculate() {
    const Calculator& c = SomeCalculator();
    const QPoint at(1 + Pick(c.Calculate->width() - 2), 1 + Pick(c.Calculate->height() - 2));
    // Now and then the real failure box appears and is answered.
    const bool realBox = realBoxes_ < kRealBoxes && Chance(6);
    Note(QStringLiteral("calculate in %1%2")
             .arg(c.Name, realBox ? QStringLiteral(" (real box)") : QString()));
    if (!realBox && Chance(25)) {
      // Enter in an entry box calculates as "Обчислити" does.
      QLineEdit* entry = c.Entries[Pick(static_cast<int>(c.Entries.size()))];
      Note(QStringLiteral("Enter in %1").arg(entry->objectName()));
      return Calculate(
          c, [&] { QTest::keyClick(entry, Qt::Key_Return); }, false);
    }
    if (!realBox)
      return Calculate(
          c, [&] { QTest::mouseClick(c.Calculate, Qt::LeftButton, {}, at); }, false);
    catcher_.reset();
    QTimer answer;
    QStringList shownTexts;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shownTexts << box->text();
        box->done(QMessageBox::Ok);
      }
    });
    answer.start(0);
    Calculate(
        c, [&] { QTest::mouseClick(c.Calculate, Qt::LeftButton, {}, at); }, false, &shownTexts);
    answer.stop();
    if (!shownTexts.isEmpty()) ++realBoxes_;
    catcher_.emplace();
  }

  // Clicks "Обчислити" by `click` and checks what the window shows afterwards.
  template <class ClickFn>
  void Calculate(const Calculator& c, ClickFn click, bool twice,
                 QStringList* realBoxTexts = nullptr) {
    ++calculations_;
    const Shown before = ShownBy(c);
    const Expected e = Expect(c);
    const qsizetype reportsBefore = catcher_ ? catcher_->Reports().size() : 0;
    click();
    QStringList reports;
    if (realBoxTexts) {
      reports = *realBoxTexts;
    } else {
      for (qsizetype i = reportsBefore; i < catcher_->Reports().size(); ++i)
        reports << catcher_->Reports()[i].Text;
    }
    const Shown after = ShownBy(c);
    if (after.Entries != before.Entries) return Break(QStringLiteral("the entries changed"));
    const qsizetype clicks = twice ? 2 : 1;
    if (e.Computed) {
      if (!reports.isEmpty())
        return Break(QStringLiteral("unexpected failure box: ") + reports.front());
      if (after.Answer != e.Answer)
        return Break(
            QStringLiteral("%1 shows «%2», the core computes «%3» from %4")
                .arg(c.Name, after.Answer, e.Answer, before.Entries.join(QStringLiteral(" | "))));
      if (c.Guess && after.Guess != e.Guess)
        return Break(QStringLiteral("guessed «%1», the core finds «%2»").arg(after.Guess, e.Guess));
    } else {
      ++failures_;
      if (reports.size() != clicks)
        return Break(QStringLiteral("%1 failure boxes for %2 clicks, expected «%3»")
                         .arg(reports.size())
                         .arg(clicks)
                         .arg(e.Report));
      for (const QString& report : reports)
        if (report != e.Report)
          return Break(QStringLiteral("failure box «%1», expected «%2»").arg(report, e.Report));
      if (after != before)
        return Break(
            QStringLiteral("a failed calculation changed the result: «%1» → «%2», «%3» → «%4»")
                .arg(before.Answer, after.Answer, before.Guess, after.Guess));
      if (e.Culprit &&
          (c.Form->focusWidget() != e.Culprit || e.Culprit->cursorPosition() != e.Cursor))
        return Break(
            QStringLiteral("after rejecting %1 the focus is on %2, cursor %3 (expected %4)")
                .arg(e.Culprit->objectName(), c.Form->focusWidget()
                                                  ? c.Form->focusWidget()->objectName()
                                                  : QStringLiteral("nothing"))
                .arg(e.Culprit->cursorPosition())
                .arg(e.Cursor));
      if (e.Ask && c.Form->focusWidget() != e.Ask)
        return Break(QStringLiteral("after asking for a substance the focus is not on the list"));
    }
    calculated_ = &c;
  }

  // Text the pupil might type: numbers of every shape, now and then with a slip in them,
  // or a run of any characters; "\b" is Backspace.
  QString SomeText() {
    static const QString kAny = QStringLiteral(
        "0123456789012345.,.,   "
        "eE-+aqxzQMRвВсСпПиртьйЙкКжєїґ\b\b\b\x01\x02\x03\x04\x05\x06\x07\x0e\x0f");
    QString text;
    if (Chance(70)) {
      if (Chance(15)) text += QStringLiteral("  ").left(1 + Pick(2));
      if (Chance(20)) text += QLatin1Char('-');
      const int digits = Pick(5);
      for (int i = 0; i < digits; ++i) text += QChar(u'0' + Pick(10));
      if (Chance(40)) {
        text += Chance(50) ? QLatin1Char('.') : QLatin1Char(',');
        const int decimals = Pick(4);
        for (int i = 0; i < decimals; ++i) text += QChar(u'0' + Pick(10));
      }
      if (Chance(20)) {
        text += Chance(50) ? QLatin1Char('e') : QLatin1Char('E');
        if (Chance(50)) text += Chance(50) ? QLatin1Char('-') : QLatin1Char('+');
        // Near the ends of the double range now and then, where results overflow.
        static const char* const kEdges[] = {"300", "304", "305", "306",
                                             "307", "308", "309", "324"};
        if (Chance(30)) {
          text += QLatin1String(kEdges[Pick(8)]);
        } else {
          const int exponent = Pick(4);
          for (int i = 0; i < exponent; ++i) text += QChar(u'0' + Pick(10));
        }
      }
      if (Chance(10)) text += QStringLiteral("  ").left(1 + Pick(2));
      if (Chance(10))
        text.insert(Pick(static_cast<int>(text.size()) + 1),
                    kAny[Pick(static_cast<int>(kAny.size()))]);
    } else {
      const int length = 1 + Pick(6);
      for (int i = 0; i < length; ++i) text += kAny[Pick(static_cast<int>(kAny.size()))];
    }
    return text;
  }

  // The editing keys among the typed characters: each stands for a key and its sign in
  // the trace.
  struct EditKey {
    char16_t Char;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char16_t* Sign;
  };
  static constexpr EditKey kEditKeys[] = {
      {u'\b', Qt::Key_Backspace, Qt::NoModifier, u"⌫"},
      {u'\x01', Qt::Key_Left, Qt::NoModifier, u"←"},
      {u'\x02', Qt::Key_Right, Qt::NoModifier, u"→"},
      {u'\x03', Qt::Key_Home, Qt::NoModifier, u"⇤"},
      {u'\x04', Qt::Key_End, Qt::NoModifier, u"⇥"},
      {u'\x05', Qt::Key_Delete, Qt::NoModifier, u"⌦"},
      {u'\x06', Qt::Key_X, Qt::ControlModifier, u"^X"},
      {u'\x07', Qt::Key_V, Qt::ControlModifier, u"^V"},
      {u'\x0e', Qt::Key_Z, Qt::ControlModifier, u"^Z"},
      {u'\x0f', Qt::Key_Left, Qt::ShiftModifier, u"⇧←"},
  };

  static void TypeKeys(QWidget* w, const QString& keys) {
    for (const QChar ch : keys) {
      const EditKey* edit = nullptr;
      for (const EditKey& k : kEditKeys)
        if (ch == k.Char) edit = &k;
      if (edit) {
        QTest::keyClick(w, edit->Key, edit->Modifiers);
      } else {
        testing::Type(w, QString(ch));
      }
    }
  }

  static QString Printable(const QString& keys) {
    QString s = keys;
    for (const EditKey& k : kEditKeys) s.replace(QChar(k.Char), QString::fromUtf16(k.Sign));
    return s;
  }

  void TypeIntoEntry() {
    const Calculator& c = SomeCalculator();
    // Mostly the boxes that take typing, sometimes a result or r box, which must not.
    QList<QLineEdit*> boxes = c.Entries;
    if (Chance(10)) boxes = {c.Answer};
    if (c.RBox && Chance(5)) boxes = {c.RBox};
    QLineEdit* box = boxes[Pick(static_cast<int>(boxes.size()))];
    const bool replace = Chance(70);
    const QString keys = SomeText();
    Note(QStringLiteral("type «%1» into %2.%3%4")
             .arg(Printable(keys), c.Name, box->objectName(),
                  replace ? QStringLiteral(" over all") : QString()));
    if (replace) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(box, keys);
  }

  void TypeIntoList() {
    const Calculator& c = SomeListWindow();
    static const QString kKeys =
        QStringLiteral("вВсСпПиРртьуЕефскжx1 .,\b\b\x01\x02\x03\x04\x05\x06\x07\x0e\x0f");
    QString keys;
    const int length = 1 + Pick(4);
    for (int i = 0; i < length; ++i) keys += kKeys[Pick(static_cast<int>(kKeys.size()))];
    const bool replace = Chance(40);
    Note(QStringLiteral("type «%1» into the list of %2%3")
             .arg(Printable(keys), c.Name, replace ? QStringLiteral(" over all") : QString()));
    if (replace) QTest::keyClick(c.List, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(c.List, keys);
  }

  void ArrowsInList() {
    const Calculator& c = SomeListWindow();
    static const Qt::Key kKeys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Down,     Qt::Key_Up,
                                    Qt::Key_Home, Qt::Key_End,  Qt::Key_PageDown, Qt::Key_PageUp};
    const Qt::Key key = kKeys[Pick(8)];
    Note(QStringLiteral("key %1 in the list of %2").arg(int(key), 0, 16).arg(c.Name));
    QTest::keyClick(c.List, key);
  }

  void PickByIndex() {
    const Calculator& c = SomeListWindow();
    const int row = Pick(5);
    Note(QStringLiteral("pick row %1 in %2").arg(row).arg(c.Name));
    c.List->setCurrentIndex(row);
  }

  void DropListAndClick() {
    const Calculator& c = SomeListWindow();
    Note(QStringLiteral("drop the list of %1").arg(c.Name));
    c.List->showPopup();
    QAbstractItemView* view = c.List->view();
    if (!QTest::qWaitForWindowExposed(view->window(), 2000))
      return Break(QStringLiteral("the dropped list did not appear"));
    if (Chance(80)) ClickRow(view, Pick(5));
  }

  void ClickRow(QAbstractItemView* view, int row) {
    Note(QStringLiteral("click row %1 of the dropped list").arg(row));
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  }

  void WheelOverList() {
    const Calculator& c = SomeListWindow();
    const int delta = Chance(50) ? 120 : -120;
    Note(QStringLiteral("wheel %1 over the list of %2").arg(delta).arg(c.Name));
    const QPointF at(c.List->width() / 2.0, c.List->height() / 2.0);
    QWheelEvent wheel(at, c.List->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.List, &wheel);
  }

  void KeysToQuestion() {
    if (!Form2->isVisible()) {
      Note(QStringLiteral("show Form2"));
      Form2->Show();
    }
    QRadioButton* choices[] = {Form2->RadioButton2, Form2->RadioButton1, Form2->RadioButton5};
    QRadioButton* at = choices[Pick(3)];
    static const int kKeys[] = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,
                                Qt::Key_Space, Qt::Key_Return, Qt::Key_Q,    Qt::Key_M,
                                Qt::Key_R,     0x0419,         0x042C,       0x041A,
                                Qt::Key_X,     Qt::Key_Tab};
    const int key = kKeys[Pick(14)];
    Note(QStringLiteral("key %1 on %2").arg(key, 0, 16).arg(at->objectName()));
    QString text;
    if (key == Qt::Key_Return) text = QStringLiteral("\r");
    if (key >= 0x20 && key < 0x10000) text = QString(QChar(key)).toLower();
    QTest::sendKeyEvent(QTest::Click, at, Qt::Key(key), text, Qt::NoModifier);
  }

  void MenuCommand() {
    QList<QAction*> actions;
    for (QMenu* menu : {Form1->N1, Form1->N4, Form1->N2, Form1->N3})
      for (QAction* action : menu->actions())
        if (action != Form1->N6) actions << action;  // "Вихід" would end the program
    QAction* action = actions[Pick(static_cast<int>(actions.size()))];
    Note(QStringLiteral("menu %1").arg(action->text()));
    action->trigger();
  }

  void HideOrShow() {
    VclForm* form = forms_[1 + Pick(static_cast<int>(forms_.size()) - 1)];
    if (form->isVisible()) {
      Note(QStringLiteral("close %1").arg(form->windowTitle()));
      form->close();
    } else {
      Note(QStringLiteral("show %1").arg(form->windowTitle()));
      form->Show();
    }
  }

  void ResizeTriangle() {
    VclForm* triangle = forms_.back();
    const QSize size(80 + Pick(900), 60 + Pick(700));
    Note(QStringLiteral("resize %1 to %2x%3")
             .arg(triangle->windowTitle())
             .arg(size.width())
             .arg(size.height()));
    triangle->resize(size);
  }

  // Draws a visible window whole, as the screen would.
  void Paint() {
    const QList<VclForm*> shown = Visible();
    VclForm* form = shown[Pick(static_cast<int>(shown.size()))];
    Note(QStringLiteral("paint %1").arg(form->windowTitle()));
    if (form->grab().isNull()) Break(QStringLiteral("the window cannot be drawn"));
  }

  // What each calculator showed after the last event.
  void Remember() {
    last_.clear();
    for (const Calculator& c : calculators_) last_ << ShownBy(c);
    calculated_ = nullptr;
  }

  // The rules every event keeps: results change only by a calculation in their window;
  // the r box shows the picked r, and nothing while the list's field holds no name; the picked
  // row's r is the one calculated with and its name is what the list shows; the main window stays;
  // no failure box but from a calculation.
  void Check() {
    if (!Form1->isVisible()) return Break(QStringLiteral("the main window closed"));
    if (QApplication::activeModalWidget())
      return Break(QStringLiteral("a modal window is left open"));
    for (qsizetype i = 0; i < calculators_.size(); ++i) {
      const Calculator& c = calculators_[i];
      const Shown now = ShownBy(c);
      if (&c != calculated_ && (now.Answer != last_[i].Answer || now.Guess != last_[i].Guess))
        return Break(
            QStringLiteral("%1: result changed without a calculation: «%2» → «%3», «%4» → «%5»")
                .arg(c.Name, last_[i].Answer, now.Answer, last_[i].Guess, now.Guess));
      if (!c.List) continue;
      const std::int32_t r = *c.SelectedR;
      const int row = c.List->currentIndex();
      if (row >= 0 && r != Substances.at(static_cast<std::size_t>(row)).R)
        return Break(QStringLiteral("%1: row %2 picked, but r is %3").arg(c.Name).arg(row).arg(r));
      if (row >= 0 && c.List->currentText() != c.List->itemText(row))
        return Break(QStringLiteral("%1: row %2 picked, but the list shows «%3»")
                         .arg(c.Name)
                         .arg(row)
                         .arg(c.List->currentText()));
      if (c.RBox->text() != (row >= 0 ? Text(RText(r)) : QString()))
        return Break(
            QStringLiteral("%1: the r box shows «%2», r is %3").arg(c.Name, c.RBox->text()).arg(r));
    }
    if (catcher_ && catcher_->Reports().size() != reportsSeen_ && !calculated_)
      return Break(QStringLiteral("a failure box without a calculation: ") +
                   catcher_->Reports().back().Text);
    reportsSeen_ = catcher_ ? catcher_->Reports().size() : 0;
    Remember();
  }

  const std::uint64_t seed_;
  const int events_;
  std::mt19937_64 random_;
  const bool trace_ = qEnvironmentVariableIntValue("KALORINA_STORM_TRACE") != 0;
  std::atomic<int> at_{0};
  QString step_, broken_;
  QList<Calculator> calculators_;
  QList<VclForm*> forms_;
  QList<::Shown> last_;
  const Calculator* calculated_ = nullptr;
  std::optional<testing::FailureCatcher> catcher_;
  qsizetype reportsSeen_ = 0;
  int realBoxes_ = 0, calculations_ = 0, failures_ = 0;
};

}  // namespace

class StormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::StartProgram(); }
  void cleanupTestCase() { testing::EndProgram(); }

  void storm_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("events");
    const quint64 seed = EnvNumber("KALORINA_STORM_SEED", kDefaultSeed);
    const int events = static_cast<int>(EnvNumber("KALORINA_STORM_EVENTS", kDefaultEvents));
    QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed << events;
  }
  void storm() {
    QFETCH(quint64, seed);
    QFETCH(int, events);
    std::fprintf(stderr,
                 "storm: seed %llu, %d events (replay: KALORINA_STORM_SEED=%llu "
                 "KALORINA_STORM_EVENTS=%d KALORINA_STORM_TRACE=1)\n",
                 static_cast<unsigned long long>(seed), events,
                 static_cast<unsigned long long>(seed), events);
    QList<QPointer<VclForm>> forms;
    for (VclForm* form : Registry::Forms()) forms << form;
    QCOMPARE(forms.size(), 19);

    Storm storm(seed, events);
    const QString broken = storm.Run();
    if (!broken.isEmpty()) QFAIL(qPrintable(broken));
    qInfo("storm: %d calculations, %d failed, %d real failure boxes", storm.Calculations(),
          storm.Failures(), storm.RealBoxes());

    // Every window is still there, in its place, and still shows.
    QCOMPARE(Registry::Forms().size(), 19);
    for (qsizetype i = 0; i < forms.size(); ++i) {
      QVERIFY2(forms[i] && forms[i] == Registry::Forms()[i], qPrintable(QString::number(i)));
      forms[i]->Show();
      QVERIFY(forms[i]->isVisible());
    }
  }
};

QTEST_MAIN(StormTest)
#include "tst_storm.moc"
