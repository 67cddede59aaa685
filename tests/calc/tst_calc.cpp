// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three calculator windows: their results, failures and rejected entries, the substance
// list with its completion, what they keep between showings, and their look.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QRawFont>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <utility>

#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "calculator.h"
#include "controls.h"
#include "failure.h"
#include "pictures.h"
#include "substancelist.h"
#include "support.h"

namespace {

const QColor kSkyBlue(166, 202, 240);
const QColor kStripBlue(0, 114, 184);
const QColor kBlue(0, 0, 255);
const QColor kFuchsia(255, 0, 255);

using testing::Near;

// One calculator window seen the same way whichever it is.
struct Calculator {
  VclForm* Form = nullptr;
  QList<QLineEdit*> Entries;  // the boxes typed into, in the order they are read
  QLineEdit* Answer = nullptr;
  QComboBox* List = nullptr;  // the substance list and its r box, where there is one
  QLineEdit* RBox = nullptr;
  std::int32_t* SelectedR = nullptr;
  VclLabel* Guess = nullptr;  // the guessed substance's name, in the specific-heat window
  PictureButton *Calculate = nullptr, *Again = nullptr;
};

Calculator Window(const QString& name) {
  if (name == QLatin1String("Form4"))
    return {Form4,
            {Form4->Edit1},
            Form4->Edit2,
            Form4->ComboBox1(),
            Form4->Edit3,
            &Form4->SelectedR,
            nullptr,
            Form4->SpeedButton1,
            Form4->SpeedButton2};
  if (name == QLatin1String("Form3"))
    return {Form3,
            {Form3->Edit2},
            Form3->Edit1,
            Form3->ComboBox1(),
            Form3->Edit3,
            &Form3->SelectedR,
            nullptr,
            Form3->SpeedButton1,
            Form3->SpeedButton2};
  return {
      Form7,         {Form7->Edit2, Form7->Edit3}, Form7->Edit1,       nullptr, nullptr, nullptr,
      Form7->Label9, Form7->SpeedButton1,          Form7->SpeedButton2};
}

// Back to the state of a window that has never been used.
void Reset(const Calculator& w) {
  for (QLineEdit* entry : w.Entries) entry->clear();
  w.Answer->clear();
  if (w.List) {
    w.List->setCurrentIndex(-1);
    w.RBox->clear();
    *w.SelectedR = 0;
  }
  if (w.Guess) w.Guess->SetText(QString());
}

// Everything a pupil can see or the window keeps.
QStringList State(const Calculator& w) {
  QStringList state;
  for (QLineEdit* entry : w.Entries) state << entry->text();
  state << w.Answer->text();
  if (w.List)
    state << w.List->currentText() << QString::number(w.List->currentIndex()) << w.RBox->text()
          << QString::number(*w.SelectedR);
  if (w.Guess) state << w.Guess->Text();
  return state;
}

// Types the entries and picks the row (−1: none), as the pupil would.
void Fill(const Calculator& w, const QStringList& entries, int pick) {
  for (qsizetype i = 0; i < entries.size(); ++i) {
    w.Entries[i]->clear();
    testing::Type(w.Entries[i], entries[i]);
  }
  if (w.List && pick >= 0) w.List->setCurrentIndex(pick);
}

// The name of the control with the keyboard focus.
QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

void Click(PictureButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Types into the list's text field; "\b" is Backspace.
void TypeIntoList(QComboBox* list, const QString& keys) {
  for (const QChar ch : keys) {
    if (ch == QLatin1Char('\b')) {
      QTest::keyClick(list, Qt::Key_Backspace);
    } else {
      testing::Type(list, QString(ch));
    }
  }
}

// What the pupil does to the list's text field, one step at a time:
//   "keys:TEXT"  types TEXT ("\b" is Backspace)    "paste:TEXT"  Ctrl+V over the whole field
//   "middle:TEXT" middle-button paste of TEXT      "drop:TEXT"   drops TEXT at the field's end
//   "wheel:N"    turns the wheel by N over the list "clear"       selects all and deletes
//   "assist:TEXT" assistive technology writes TEXT  "ime:TEXT"    an input method commits TEXT
//   "forget"     sets SelectedR to -1, to see whether the handler runs after it
void ActOnList(const Calculator& w, const QString& step) {
  const qsizetype colon = step.indexOf(QLatin1Char(':'));
  const QString verb = step.left(colon < 0 ? step.size() : colon);
  const QString arg = colon < 0 ? QString() : step.mid(colon + 1);
  QLineEdit* field = w.List->lineEdit();
  if (verb == QLatin1String("keys")) {
    TypeIntoList(w.List, arg);
  } else if (verb == QLatin1String("paste")) {
    QGuiApplication::clipboard()->setText(arg);
    field->selectAll();
    QTest::keyClick(w.List, Qt::Key_V, Qt::ControlModifier);
  } else if (verb == QLatin1String("middle")) {
    QGuiApplication::clipboard()->setText(arg, QClipboard::Selection);
    // Past the end of the text: the paste goes there.
    QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(field->width() - 2, field->height() / 2));
  } else if (verb == QLatin1String("drop")) {
    QMimeData mime;
    mime.setText(arg);
    const QPoint at(field->width() - 2, field->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(field, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(field, &drop);
  } else if (verb == QLatin1String("wheel")) {
    const QPointF at(w.List->width() / 2.0, w.List->height() / 2.0);
    QWheelEvent wheel(at, w.List->mapToGlobal(at), QPoint(), QPoint(0, arg.toInt()), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.List, &wheel);
  } else if (verb == QLatin1String("clear")) {
    field->selectAll();
    QTest::keyClick(w.List, Qt::Key_Delete);
  } else if (verb == QLatin1String("assist")) {
    // As assistive technology writes a field: its whole text replaced at once.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(field);
    QVERIFY(access && access->editableTextInterface());
    access->editableTextInterface()->replaceText(0, static_cast<int>(field->text().size()), arg);
  } else if (verb == QLatin1String("ime")) {
    // As an input method (an on-screen keyboard, dictation) commits a text at the cursor.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(arg);
    QApplication::sendEvent(field, &commit);
  } else if (verb == QLatin1String("forget")) {
    *w.SelectedR = -1;
  } else {
    QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
  }
}

// The text of the failure box the next calculation shows, and the box's size, when it
// really is shown (the box is closed as soon as it is up).
struct ShownBox {
  QString Text, Caption;
  QSize Size;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};
ShownBox CalculateWithBox(const Calculator& w, const QString& shot) {
  ShownBox shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown.Text = box->text();
    shown.Caption = box->windowTitle();
    shown.Size = box->size();
    shown.Icon = box->icon();
    testing::SaveShot(box, shot);
    box->done(QMessageBox::Ok);
  });
  Click(w.Calculate);
  return shown;
}

// The rows of a label where its underline runs: ink at its left edge below the baseline.
QList<int> BarRows(const QImage& shot, const VclLabel* label, const QColor& ink) {
  QList<int> rows;
  const QRect r = label->geometry();
  for (int y = r.top() + label->Ascent(); y <= r.bottom(); ++y)
    if (Near(shot.pixelColor(r.left(), y), ink, 40)) rows << y;
  return rows;
}

// Where a row of a bar is not in its ink, from the label's left to its right edge.
QList<int> GapsInBar(const QImage& shot, const VclLabel* label, int row, const QColor& ink) {
  QList<int> gaps;
  for (int x = label->x(); x < label->x() + label->width(); ++x)
    if (!Near(shot.pixelColor(x, row), ink, 40)) gaps << x;
  return gaps;
}

}  // namespace

class CalcTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::StartProgram(); }
  void cleanupTestCase() { testing::EndProgram(); }
  void cleanup() {
    for (VclForm* form :
         {static_cast<VclForm*>(Form4), static_cast<VclForm*>(Form3), static_cast<VclForm*>(Form7)})
      form->hide();
  }

  // Before anything is done: empty boxes, the five names in table order, nothing picked;
  // read-only boxes and tab order as laid out. (Runs first, on untouched windows.)
  void startState_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QString>("typedFirst");  // the box the cursor starts in
    QTest::addColumn<QString>("formula");     // the result box's tooltip
    // clang-format off
    QTest::newRow("heat")          << "Form4" << QStringList{"Edit1", "Edit2", "Edit3", "ComboBox1"} << QStringList{"Edit2", "Edit3"} << "Edit1" << "Q = r · m";
    QTest::newRow("mass")          << "Form3" << QStringList{"Edit1", "Edit2", "Edit3", "ComboBox1"} << QStringList{"Edit1", "Edit3"} << "Edit2" << "m = Q / r";
    QTest::newRow("specific heat") << "Form7" << QStringList{"Edit1", "Edit2", "Edit3"}              << QStringList{"Edit1"}          << "Edit2" << "r = Q / m";
    // clang-format on
  }
  void startState() {
    QFETCH(QString, window);
    QFETCH(QStringList, tabOrder);
    QFETCH(QStringList, readOnly);
    QFETCH(QString, typedFirst);
    QFETCH(QString, formula);
    const Calculator w = Window(window);
    QCOMPARE(w.Answer->toolTip(), formula);
    for (const QString& text : State(w))
      QVERIFY(text.isEmpty() || text == QLatin1String("-1") || text == QLatin1String("0"));
    if (w.List) {
      QStringList names;
      for (int i = 0; i < w.List->count(); ++i) names << w.List->itemText(i);
      QCOMPARE(names, (QStringList{"Вода", "Ефір", "Ртуть", "Скипидар", "Спирт"}));
      QCOMPARE(w.List->currentIndex(), -1);
      QCOMPARE(w.List->currentText(), QString());
      QCOMPARE(*w.SelectedR, 0);
      QVERIFY(w.List->isEditable());
      QCOMPARE(w.List->view()->sizeHintForRow(0), 13);
      QVERIFY(w.List->maxVisibleItems() >= 5);
    }
    for (QLineEdit* edit :
         w.Form->Client()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
      QCOMPARE(edit->isReadOnly(), readOnly.contains(edit->objectName()));
    // The tab order runs through the boxes as laid out; the cursor starts in the first box
    // the pupil types into.
    QWidget* first = w.Form->Client()->findChild<QWidget*>(tabOrder.front());
    QWidget* at = first;
    for (const QString& next : tabOrder.mid(1)) {
      do at = at->nextInFocusChain();
      while (at->focusPolicy() == Qt::NoFocus || at->focusProxy() != nullptr);
      QCOMPARE(at->objectName(), next);
    }
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    QCOMPARE(FocusName(), typedFirst);
  }

  // On each showing the cursor goes to the first box the pupil types into, unless it was
  // left in a box the pupil types into.
  void cursorOnShowing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("leftIn");  // where the focus was when the window was hidden
    QTest::addColumn<QString>("focus");   // where it is after showing again
    // clang-format off
    QTest::newRow("heat: from the result box")            << "Form4" << "Edit2"     << "Edit1";
    QTest::newRow("heat: from the r box")                 << "Form4" << "Edit3"     << "Edit1";
    QTest::newRow("heat: the list field keeps it")        << "Form4" << "ComboBox1" << "ComboBox1";
    QTest::newRow("mass: from the result box")            << "Form3" << "Edit1"     << "Edit2";
    QTest::newRow("mass: the heat box keeps it")          << "Form3" << "Edit2"     << "Edit2";
    QTest::newRow("specific heat: from the result box")   << "Form7" << "Edit1"     << "Edit2";
    QTest::newRow("specific heat: the mass box keeps it") << "Form7" << "Edit3"     << "Edit3";
    // clang-format on
  }
  void cursorOnShowing() {
    QFETCH(QString, window);
    QFETCH(QString, leftIn);
    QFETCH(QString, focus);
    const Calculator w = Window(window);
    // The window's own focus is what the cursor goes back to when the window is active
    // again; the offscreen platform does not activate a window shown a second time, so the
    // window's focus is looked at rather than the application's.
    auto focusName = [&w] {
      const QWidget* at = w.Form->focusWidget();
      return at ? at->objectName() : QStringLiteral("(none)");
    };
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form));
    auto* left = w.Form->Client()->findChild<QWidget*>(leftIn);
    QVERIFY(left);
    left->setFocus(Qt::MouseFocusReason);
    QCOMPARE(focusName(), leftIn);
    Click(w.Again);
    QVERIFY(!w.Form->isVisible());
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form));
    QCOMPARE(focusName(), focus);
  }

  // "Обчислити" in each calculator: the result box's text from the entries as typed and the
  // substance picked (none: r 0), the entries left as they were; the specific-heat window
  // names the substance nearest to its r instead, replacing a name from before.
  void calculates_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");  // in the order they are read
    QTest::addColumn<int>("pick");             // row picked in the list, or -1
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("guess");  // the specific-heat window's substance
    // clang-format off
    QTest::newRow("heat: water, 1 kg")                       << "Form4" << QStringList{"1"}          << 0  << "      2257.000000" << "";
    QTest::newRow("heat: alcohol, 2.5 kg")                   << "Form4" << QStringList{"2.5"}        << 4  << "      2250.000000" << "";
    QTest::newRow("heat: decimal comma")                     << "Form4" << QStringList{"2,5"}        << 4  << "      2250.000000" << "";
    QTest::newRow("heat: trailing blanks")                   << "Form4" << QStringList{"1  "}        << 0  << "      2257.000000" << "";
    QTest::newRow("heat: empty entry reads 0")               << "Form4" << QStringList{""}           << 0  << "         0.000000" << "";
    QTest::newRow("heat: negative mass")                     << "Form4" << QStringList{"-1"}         << 0  << "     -2257.000000" << "";
    QTest::newRow("heat: nothing picked")                    << "Form4" << QStringList{"5"}          << -1 << "         0.000000" << "";
    QTest::newRow("heat: nothing picked, negative mass: -0") << "Form4" << QStringList{"-5"}         << -1 << "        -0.000000" << "";
    QTest::newRow("heat: cut to 17 characters")              << "Form4" << QStringList{"1000000000"} << 0  << "2257000000000.000" << "";
    QTest::newRow("heat: huge: exponent form")               << "Form4" << QStringList{"1e33"}       << 0  << " 2.25700000E+0036" << "";
    QTest::newRow("mass: water, 2257 kJ")                    << "Form3" << QStringList{"2257"}       << 0  << "         1.000000" << "";
    QTest::newRow("mass: alcohol, 1 kJ")                     << "Form3" << QStringList{"1"}          << 4  << "         0.001111" << "";
    QTest::newRow("mass: ether, 710,0 kJ")                   << "Form3" << QStringList{"710,0"}      << 1  << "         2.000000" << "";
    QTest::newRow("specific heat: water")                        << "Form7" << QStringList{"2257", "1"}        << -1 << "  2257.00" << "Вода";
    QTest::newRow("specific heat: tie goes to the earlier row")  << "Form7" << QStringList{"590", "2"}         << -1 << "   295.00" << "Ртуть";
    QTest::newRow("specific heat: 327.5 rounds to 328")          << "Form7" << QStringList{"655", "2"}         << -1 << "   327.50" << "Ефір";
    QTest::newRow("specific heat: 322.5 rounds to the even 322") << "Form7" << QStringList{"645", "2"}         << -1 << "   322.50" << "Скипидар";
    QTest::newRow("specific heat: negative r")                   << "Form7" << QStringList{"-1", "1"}          << -1 << "    -1.00" << "Ртуть";
    QTest::newRow("specific heat: far from every row, cut to 9") << "Form7" << QStringList{"1234567.891", "1"} << -1 << "1234567.8" << "Немає в таблиці";
    // clang-format on
  }
  void calculates() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(int, pick);
    QFETCH(QString, answer);
    QFETCH(QString, guess);
    const Calculator w = Window(window);
    Reset(w);
    if (w.Guess) w.Guess->SetText(QStringLiteral("Спирт"));  // a name from before
    Fill(w, entries, pick);
    Click(w.Calculate);
    QCOMPARE(w.Answer->text(), answer);
    for (qsizetype i = 0; i < entries.size(); ++i) QCOMPARE(w.Entries[i]->text(), entries[i]);
    if (w.Guess) {
      QCOMPARE(w.Guess->Text(), guess);
      QCOMPARE(w.Guess->pos(), QPoint(40, 360));
      QCOMPARE(w.Guess->width(), QFontMetrics(w.Guess->font()).horizontalAdvance(guess));
    }
  }

  // A failing calculation is reported with its message and changes nothing anywhere.
  void failuresChangeNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("message");
    const QString zero = "Floating point division by zero.";
    const QString invalid = "Invalid floating point operation.";
    const QString overflow = "Floating point overflow.";
    // clang-format off
    QTest::newRow("mass, nothing picked")             << "Form3" << QStringList{"10"}             << -1 << zero;
    QTest::newRow("mass, nothing picked, empty Q")    << "Form3" << QStringList{""}               << -1 << invalid;
    QTest::newRow("heat beyond a double")             << "Form4" << QStringList{"1e306"}          << 0  << overflow;
    QTest::newRow("typed mass beyond a double")       << "Form4" << QStringList{"1e400"}          << 0  << overflow;
    QTest::newRow("specific heat, m 0")               << "Form7" << QStringList{"1", "0"}         << -1 << zero;
    QTest::newRow("specific heat, both empty")        << "Form7" << QStringList{"", ""}           << -1 << invalid;
    QTest::newRow("specific heat, r beyond a double") << "Form7" << QStringList{"1e300", "1e-10"} << -1 << overflow;
    // clang-format on
  }
  void failuresChangeNothing() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(int, pick);
    QFETCH(QString, message);
    const Calculator w = Window(window);
    Reset(w);
    Fill(w, entries, pick);
    w.Answer->setText(QStringLiteral("  earlier"));
    if (w.Guess) w.Guess->SetText(QStringLiteral("Вода"));
    const QStringList before = State(w);
    testing::FailureCatcher catcher;
    Click(w.Calculate);
    QCOMPARE(catcher.Reports().size(), 1);
    QCOMPARE(catcher.Reports().front().Text, message);
    QCOMPARE(catcher.Reports().front().Caption,
             ApplicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(State(w), before);
  }

  // Text that cannot be read as a number is not computed with: the failure box says which
  // quantity, quotes the text, gives the position and how fractions are written; nothing
  // changes and the focus goes back to that entry.
  void rejectedEntries_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("culprit");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("position");
    // clang-format off
    QTest::newRow("heat: letter after the digits")     << "Form4" << QStringList{"2.5x"}       << 0 << "Маса"              << 4;
    QTest::newRow("heat: two commas")                  << "Form4" << QStringList{"2,5,1"}      << 0 << "Маса"              << 4;
    QTest::newRow("mass: a word")                      << "Form3" << QStringList{"abc"}        << 0 << "Кількість теплоти" << 1;
    QTest::newRow("mass: blank between digits")        << "Form3" << QStringList{"1 000"}      << 0 << "Кількість теплоти" << 2;
    QTest::newRow("specific heat: Q is read first")    << "Form7" << QStringList{"x", "y"}     << 0 << "Кількість теплоти" << 1;
    QTest::newRow("specific heat: unit typed after m") << "Form7" << QStringList{"590", "2кг"} << 1 << "Маса"              << 2;
    // clang-format on
  }
  void rejectedEntries() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(int, culprit);
    QFETCH(QString, quantity);
    QFETCH(int, position);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    Fill(w, entries, 0);
    w.Answer->setText(QStringLiteral("  earlier"));
    if (w.Guess) w.Guess->SetText(QStringLiteral("Вода"));
    w.Answer->setFocus();
    QCOMPARE(w.Form->focusWidget(), w.Answer);
    const QStringList before = State(w);
    testing::FailureCatcher catcher;
    Click(w.Calculate);
    QCOMPARE(catcher.Reports().size(), 1);
    const QString text = catcher.Reports().front().Text;
    const QString entry = entries[culprit];
    QVERIFY2(text.startsWith(quantity + " «\u2068" + entry + "\u2069»"), qPrintable(text));
    QVERIFY2(text.contains("позиції " + QString::number(position)), qPrintable(text));
    QVERIFY2(text.endsWith("після крапки або коми, наприклад 2.5."), qPrintable(text));
    QCOMPARE(State(w), before);
    QCOMPARE(w.Form->focusWidget(), w.Entries[culprit]);
    QCOMPARE(w.Entries[culprit]->cursorPosition(), position - 1);
  }

  void rejectionMessageInFull() {
    QCOMPARE(RejectionMessage(Quantity::Mass, "2.5x", 4),
             QStringLiteral("Маса «\u20682.5x\u2069» — не число: символ у позиції 4 не вдається "
                            "прочитати. Дробову частину пишуть після крапки або коми, наприклад "
                            "2.5."));
  }

  // Long texts are quoted shortened in the middle, the unreadable character kept in view;
  // a text that stops too early is said to break off; every quote is isolated from the
  // direction of the text around it.
  void rejectionMessageQuotes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("quote");   // between the isolates, as the message shows it
    QTest::addColumn<QString>("reason");  // what follows "— не число: "
    QTest::addColumn<QString>("note");    // what follows "наприклад 2.5."
    const QString at = QStringLiteral("символ у позиції %1 не вдається прочитати");
    const auto breaksOff = [](const QString& text) {
      return QStringLiteral("запис числа обривається після «\u2068%1\u2069»").arg(text);
    };
    const QString digits = QStringLiteral("1234567890");
    const QString smile = QString::fromUcs4(U"\U0001F600");
    const QString digitNote =
        QStringLiteral(" Знаком ◊ показано цифру іншого письма: числа пишуть цифрами 0–9.");
    const QString digitsNote =
        QStringLiteral(" Знаком ◊ показано цифри іншого письма: числа пишуть цифрами 0–9.");
    const QString glyphsNote =
        QStringLiteral(" Знаком ◊ показано символи, яких немає в шрифті програми.");
    // Each case: its text and the position, then the quote, the reason and the note.
    // clang-format off
    QTest::newRow("short: whole") << "2.5x" << 4
        << "2.5x" << at.arg(4) << "";
    QTest::newRow("40 characters: whole") << digits.repeated(4).left(39) + "x" << 40
        << digits.repeated(4).left(39) + "x" << at.arg(40) << "";
    QTest::newRow("bad near the start: the end elided") << "12x" + digits.repeated(6) << 3
        << "12x" + digits.repeated(3).left(26) + "…" + digits << at.arg(3) << "";
    QTest::newRow("bad in the middle: both sides elided") << digits.repeated(4) + "x" + digits.repeated(4) << 41
        << digits + "…" + digits.right(9) + "x" + digits.left(8) + "…" + digits << at.arg(41) << "";
    QTest::newRow("bad near the end: the start elided") << digits.repeated(6) + "x5" << 61
        << digits + "…" + digits.repeated(3).right(27) + "x5" << at.arg(61) << "";
    QTest::newRow("unfinished exponent") << "1e" << 3
        << "1e" << breaksOff("1e") << "";
    QTest::newRow("unfinished signed exponent") << "2.5E-" << 6
        << "2.5E-" << breaksOff("2.5E-") << "";
    QTest::newRow("unfinished, trailing blanks not quoted after") << "1e  " << 3
        << "1e  " << breaksOff("1e") << "";
    QTest::newRow("unfinished long text: its end kept") << digits.repeated(6) + "e" << 62
        << digits + "…" + digits.repeated(3).right(28) + "e" << breaksOff(digits + "…" + digits.repeated(3).right(28) + "e") << "";
    QTest::newRow("right-to-left letters") << "\u05D0\u05D1 5" << 1
        << "\u05D0\u05D1 5" << at.arg(1) << "";
    QTest::newRow("a character beyond 16 bits is never split") << digits.repeated(2).left(19) + "x" + smile.repeated(30) + "5" << 20
        << digits.repeated(2).left(19) + "x" + QString("◊").repeated(4) + "…" + QString("◊").repeated(4) + "5" << at.arg(20) << glyphsNote;
    // What the pupil cannot see is shown by a sign, in the quote and where the number breaks off.
    QTest::newRow("line break inside") << "2\n5" << 2
        << "2¶5" << at.arg(2) << "";
    QTest::newRow("tab inside") << "1\t000" << 2
        << "1→000" << at.arg(2) << "";
    QTest::newRow("no-break space inside") << "1\u00A0000" << 2
        << "1˽000" << at.arg(2) << "";
    QTest::newRow("narrow no-break and ideographic spaces") << "1\u202F000\u30005x" << 2
        << "1˽000˽5x" << at.arg(2) << "";
    QTest::newRow("zero-width space and direction mark inside") << "1\u200B5\u200F" << 2
        << "1¦5¦" << at.arg(2) << "";
    QTest::newRow("blanks around a bad character") << "\t2x\r\n" << 3
        << "→2x¶¶" << at.arg(3) << "";
    QTest::newRow("unfinished, line break after") << "1e\n" << 3
        << "1e¶" << breaksOff("1e") << "";
    QTest::newRow("unfinished, blanks of all kinds around") << "\u00A02.5E-\t \u2028" << 7
        << "˽2.5E-→ ¶" << breaksOff("˽2.5E-") << "";
    // Digits of other scripts and characters the font lacks show as ◊, and the note says so.
    QTest::newRow("full-width digits") << "\uFF11\uFF12" << 1
        << "◊◊" << at.arg(1) << digitsNote;
    QTest::newRow("an Arabic-Indic digit after digits") << "12\u0663" << 3
        << "12◊" << at.arg(3) << digitNote;
    QTest::newRow("Devanagari digits") << "\u096B\u0966" << 1
        << "◊◊" << at.arg(1) << digitsNote;
    QTest::newRow("a digit and a character without a glyph") << "\u0663\u5B57" << 1
        << "◊◊" << at.arg(1) << " Знаком ◊ показано цифру іншого письма і символ, якого немає в шрифті програми: числа пишуть цифрами 0–9.";
    QTest::newRow("a control character") << "5\u0007" << 2
        << "5◊" << at.arg(2) << " Знаком ◊ показано символ, якого немає в шрифті програми.";
    QTest::newRow("a digit cut out of the quote is not counted") << "x" + digits.repeated(3) + "\u0663" + digits.repeated(3) << 1
        << "x" + digits.repeated(3).left(28) + "…" + digits << at.arg(1) << "";
    QTest::newRow("letters the font has stay") << "2\u043A\u0433\u00B0" << 2
        << "2\u043A\u0433\u00B0" << at.arg(2) << "";
    // clang-format on
  }
  void rejectionMessageQuotes() {
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, quote);
    QFETCH(QString, reason);
    QFETCH(QString, note);
    const QString message = RejectionMessage(Quantity::Heat, text, position);
    QCOMPARE(message, "Кількість теплоти «\u2068" + quote + "\u2069» — не число: " + reason +
                          ". Дробову частину пишуть після крапки або коми, наприклад 2.5." + note);
    // Never more than about 40 characters of the text, never a half of a surrogate pair.
    QVERIFY(quote.size() <= 40);
    for (qsizetype i = 0; i < message.size(); ++i)
      if (message[i].isHighSurrogate())
        QVERIFY(i + 1 < message.size() && message[i + 1].isLowSurrogate());
  }

  // Numbers pasted with line breaks, tabs or other blanks around them are read; anything of
  // the kind inside a number is refused, the quote showing it by a sign, the cursor before it.
  void pastedNumbers_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("pasted");  // into the entries, in reading order
    QTest::addColumn<QString>("answer");      // the result box, when computed
    QTest::addColumn<QString>("quote");       // else the rejected entry as quoted
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("note");  // what follows "наприклад 2.5."
    // Form4 and Form3 take r 2257 (Вода).
    // clang-format off
    QTest::newRow("heat: a line break after")                 << "Form4" << QStringList{"2,5\n"}                << "      5642.500000" << "" << 0 << "";
    QTest::newRow("heat: a tab before, a Windows line break after") << "Form4" << QStringList{"\t2\r\n"}       << "      4514.000000" << "" << 0 << "";
    QTest::newRow("mass: between no-break spaces")            << "Form3" << QStringList{"\u00A02257\u00A0"}    << "         1.000000" << "" << 0 << "";
    QTest::newRow("specific heat: both pasted with blanks")   << "Form7" << QStringList{"590\n", "\u202F2\t"}  << "   295.00"         << "" << 0 << "";
    QTest::newRow("heat: a line break inside")                << "Form4" << QStringList{"2\n5"}                 << "" << "2¶5"      << 2 << "";
    QTest::newRow("mass: a no-break space inside, blanks before") << "Form3" << QStringList{"\u00A0 1\u00A0000"} << "" << "˽ 1˽000" << 4 << "";
    QTest::newRow("specific heat: a tab inside m")            << "Form7" << QStringList{"590", "1\t5\n"}       << "" << "1→5¶"     << 2 << "";
    QTest::newRow("heat: full-width digits")                  << "Form4" << QStringList{"\uFF11\uFF12"}        << "" << "◊◊"       << 1
        << " Знаком ◊ показано цифри іншого письма: числа пишуть цифрами 0–9.";
    QTest::newRow("mass: an Arabic-Indic digit after a blank") << "Form3" << QStringList{"\u00A0\u0663"}       << "" << "˽◊"       << 2
        << " Знаком ◊ показано цифру іншого письма: числа пишуть цифрами 0–9.";
    // clang-format on
  }
  void pastedNumbers() {
    QFETCH(QString, window);
    QFETCH(QStringList, pasted);
    QFETCH(QString, answer);
    QFETCH(QString, quote);
    QFETCH(int, position);
    QFETCH(QString, note);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    for (qsizetype i = 0; i < pasted.size(); ++i) {
      QGuiApplication::clipboard()->setText(pasted[i]);
      w.Entries[i]->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(w.Entries[i], Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(w.Entries[i]->text(), pasted[i]);  // kept as pasted
    }
    if (w.List) w.List->setCurrentIndex(0);
    w.Answer->setText(QStringLiteral("  earlier"));
    testing::FailureCatcher catcher;
    Click(w.Calculate);
    if (!answer.isEmpty()) {
      QCOMPARE(catcher.Reports().size(), 0);
      QCOMPARE(w.Answer->text(), answer);
      return;
    }
    QCOMPARE(catcher.Reports().size(), 1);
    const QString text = catcher.Reports().front().Text;
    QCOMPARE(w.Answer->text(), QStringLiteral("  earlier"));
    // The last entry pasted is the one refused: Form4 and Form7 name it the mass.
    const qsizetype culprit = pasted.size() - 1;
    const QString quantity =
        window == "Form3" ? QStringLiteral("Кількість теплоти") : QStringLiteral("Маса");
    QCOMPARE(text, quantity + " «\u2068" + quote + "\u2069» — не число: символ у позиції " +
                       QString::number(position) +
                       " не вдається прочитати. Дробову частину пишуть після крапки або коми, "
                       "наприклад 2.5." +
                       note);
    QCOMPARE(w.Form->focusWidget(), w.Entries[culprit]);
    QCOMPARE(w.Entries[culprit]->cursorPosition(), position - 1);
  }

  // A long rejected entry gives a box of a sensible width whose quote shows the bad
  // character and closes with its ».
  void longRejectedEntryBox() {
    const Calculator w = Window("Form7");
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form));
    const QString digits = QStringLiteral("1234567890");
    Fill(w, {digits.repeated(12) + "x" + digits.repeated(12), "1"}, -1);
    const ShownBox box = CalculateWithBox(w, QStringLiteral("rejection-long"));
    QVERIFY2(box.Text.contains("0x1"), qPrintable(box.Text));
    QVERIFY2(box.Text.contains("\u2069» — не число"), qPrintable(box.Text));
    // At most the width Qt gives a message box on a 1280-pixel screen.
    QVERIFY2(box.Size.width() <= 500, qPrintable(QString::number(box.Size.width())));
    QCOMPARE(w.Form->focusWidget(), w.Entries[0]);
    QCOMPARE(w.Entries[0]->cursorPosition(), 120);
  }

  // The real failure box draws every character of its text with the program's font: no
  // empty box for a sign, a digit of another script or a character the font lacks.
  void boxesDrawEveryCharacter_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");  // pasted into the list's field after a pick, if any
    QTest::addColumn<QString>("shot");
    // clang-format off
    QTest::newRow("blanks inside a number")  << "Form4" << "\u00A01\t0\u00A00\u200B0\n" << "" << "rejection-blanks";
    QTest::newRow("digits of other scripts") << "Form3" << "\uFF11\uFF12\u0663\u096B\u06F3" << "" << "rejection-digits";
    QTest::newRow("no glyph, control")       << "Form7" << "5\U0001F600\u5B57\u0007\uFF0E" << "" << "rejection-glyphs";
    QTest::newRow("a Latin look-alike name") << "Form4" << "2" << "Bo\u0434aa" << "choose-latin";
    QTest::newRow("a name with no glyphs")   << "Form3" << "2" << "\u6C34\uFF11\U0001F4A7" << "choose-glyphs";
    // clang-format on
  }
  void boxesDrawEveryCharacter() {
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QFETCH(QString, shot);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    for (QLineEdit* box : w.Entries) box->setText(entry);
    if (!name.isEmpty()) {
      w.List->setCurrentIndex(0);
      w.List->setFocus(Qt::OtherFocusReason);
      ActOnList(w, "paste:" + name);
    }
    testing::SaveShot(w.Form, shot + "-window");
    const ShownBox box = CalculateWithBox(w, shot);
    QVERIFY(!box.Text.isEmpty());
    QList<QRawFont> faces;
    for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
      QFile file(QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face)));
      QVERIFY(file.open(QIODevice::ReadOnly));
      faces << QRawFont(file.readAll(), 12);
      QVERIFY(faces.back().isValid());
    }
    for (const char32_t c : box.Text.toUcs4()) {
      if (QChar::category(c) == QChar::Other_Format) continue;  // the quotes' isolates
      for (const QRawFont& face : faces)
        QVERIFY2(face.supportsCharacter(c),
                 qPrintable(QStringLiteral("U+%1 in: ").arg(unsigned(c), 4, 16, QLatin1Char('0')) +
                            box.Text));
    }
  }

  // The real failure box quotes the typed text as it is, markup-like characters included.
  void rejectionBoxShowsTheTextAsTyped() {
    const Calculator w = Window("Form4");
    Reset(w);
    w.Form->Show();
    Fill(w, {"<b>5"}, 0);
    QString text;
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      text = box->text();
      format = box->textFormat();
      box->done(QMessageBox::Ok);
    });
    Click(w.Calculate);
    QVERIFY2(text.startsWith("Маса «\u2068<b>5\u2069»"), qPrintable(text));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(w.Form->focusWidget(), w.Entries[0]);
  }

  // After a calculation the result box's tooltip gives the worked substitution and its
  // accessible description the same in words; a failed or rejected calculation leaves them as
  // they were.
  void working_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QStringList>("badEntries");  // then a calculation that fails
    // clang-format off
    QTest::newRow("heat") << "Form4" << QStringList{"1"} << 0
        << "Q = r · m = 2257 кДж/кг · 1 кг = 2257.000000 кДж"
        << "ку дорівнює ер помножити на ем. 2257 кілоджоулів на кілограм помножити на 1 кілограм дорівнює 2257 кілоджоулів"
        << QStringList{"1e306"};
    QTest::newRow("heat, comma and blanks as read") << "Form4" << QStringList{"2,5  "} << 4
        << "Q = r · m = 900 кДж/кг · 2.5 кг = 2250.000000 кДж"
        << "ку дорівнює ер помножити на ем. 900 кілоджоулів на кілограм помножити на 2,5 кілограма дорівнює 2250 кілоджоулів"
        << QStringList{"2,5,"};
    QTest::newRow("mass") << "Form3" << QStringList{"4514"} << 0
        << "m = Q / r = 4514 кДж / 2257 кДж/кг = 2.000000 кг"
        << "ем дорівнює ку поділити на ер. 4514 кілоджоулів поділити на 2257 кілоджоулів на кілограм дорівнює 2 кілограми"
        << QStringList{"x"};
    QTest::newRow("specific heat") << "Form7" << QStringList{"590", "2"} << -1
        << "r = Q / m = 590 кДж / 2 кг = 295.00 кДж/кг"
        << "ер дорівнює ку поділити на ем. 590 кілоджоулів поділити на 2 кілограми дорівнює 295 кілоджоулів на кілограм"
        << QStringList{"1", "0"};
    QTest::newRow("specific heat, negative m") << "Form7" << QStringList{"590", "-2"} << -1
        << "r = Q / m = 590 кДж / (-2 кг) = -295.00 кДж/кг"
        << "ер дорівнює ку поділити на ем. 590 кілоджоулів поділити на мінус 2 кілограми дорівнює мінус 295 кілоджоулів на кілограм"
        << QStringList{"1", "1e"};
    // clang-format on
  }
  void working() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(int, pick);
    QFETCH(QString, working);
    QFETCH(QString, spoken);
    QFETCH(QStringList, badEntries);
    const Calculator w = Window(window);
    Reset(w);
    Fill(w, entries, pick);
    Click(w.Calculate);
    QCOMPARE(w.Answer->toolTip(), working);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Answer)->text(QAccessible::Description),
             spoken);
    testing::FailureCatcher catcher;
    Fill(w, badEntries, -1);
    Click(w.Calculate);
    QCOMPARE(catcher.Reports().size(), 1);
    QCOMPARE(w.Answer->toolTip(), working);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Answer)->text(QAccessible::Description),
             spoken);
  }

  // Whenever the list's field comes to hold one of the five names, however it got there,
  // that substance is picked as a click in the list picks it; any other text empties the r
  // box and leaves SelectedR as the last pick set it. Letter case and blanks around the name
  // are ignored and the field shows the name as the table spells it.
  void listFieldPicksTheNameItHolds_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pick");  // picked before, -1 none
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("r");
    // clang-format off
    QTest::newRow("paste a name")                                       << "Form4" << 0  << QStringList{"paste:Спирт"}                              << "Спирт"    << 4  << 900;
    QTest::newRow("paste in other letter case")                         << "Form3" << 0  << QStringList{"paste:сПИРТ"}                              << "Спирт"    << 4  << 900;
    QTest::newRow("paste the picked name again: no new pick")           << "Form4" << 2  << QStringList{"forget", "paste:Ртуть"}                    << "Ртуть"    << 2  << -1;
    QTest::newRow("paste what is no name: no r shown, SelectedR stays") << "Form4" << 0  << QStringList{"paste:Спиртик"}                            << "Спиртик"  << -1 << 2257;
    QTest::newRow("a trailing blank does not count")                    << "Form3" << 0  << QStringList{"paste:Спирт "}                             << "Спирт"    << 4  << 900;
    QTest::newRow("drop a name into the empty field")                   << "Form4" << 0  << QStringList{"clear", "drop:Ртуть"}                      << "Ртуть"    << 2  << 290;
    QTest::newRow("drop completes a name")                              << "Form3" << 0  << QStringList{"clear", "keys:Ск", "clear", "drop:Ефір"}   << "Ефір"     << 1  << 355;
    QTest::newRow("middle-button paste of a name")                      << "Form4" << 0  << QStringList{"clear", "middle:Ефір"}                     << "Ефір"     << 1  << 355;
    QTest::newRow("wheel after a pasted name")                          << "Form4" << 0  << QStringList{"paste:Спирт", "wheel:120"}                 << "Скипидар" << 3  << 300;
    QTest::newRow("wheel after a text that is no name")                 << "Form3" << 4  << QStringList{"paste:ж", "wheel:-120"}                    << "Вода"     << 0  << 2257;
    QTest::newRow("wheel over the picked name")                         << "Form4" << 1  << QStringList{"wheel:-120", "wheel:-120"}                 << "Скипидар" << 3  << 300;
    QTest::newRow("Backspace that leaves a name picks it")              << "Form4" << 0  << QStringList{"clear", "keys:Ефірx", "forget", "keys:\b"} << "Ефір"     << 1  << 355;
    QTest::newRow("Backspace that leaves no name keeps the pick")       << "Form3" << -1 << QStringList{"keys:Спи", "forget", "keys:\b"}            << "Спи"      << -1 << -1;
    QTest::newRow("typed in full")                                      << "Form4" << 0  << QStringList{"clear", "keys:ртуть"}                      << "Ртуть"    << 2  << 290;
    QTest::newRow("Latin look-alikes pasted")                           << "Form4" << 0  << QStringList{"paste:Boдa"}                          << "Вода"     << 0  << 2257;
    QTest::newRow("Latin i pasted in Ефір")                             << "Form3" << 0  << QStringList{"paste:Еф" "i" "р"}                         << "Ефір"     << 1  << 355;
    QTest::newRow("Latin capitals dropped")                             << "Form4" << 0  << QStringList{"clear", "drop:CKИПИДAP"}                   << "Скипидар" << 3  << 300;
    QTest::newRow("Latin look-alikes from assistive technology")        << "Form3" << 0  << QStringList{"assist:Pтyть"}                             << "Ртуть"    << 2  << 290;
    QTest::newRow("Latin look-alikes from an input method")             << "Form4" << 0  << QStringList{"clear", "ime:Cпиpт"}                       << "Спирт"    << 4  << 900;
    QTest::newRow("typed with a Latin letter in the middle")            << "Form3" << 0  << QStringList{"clear", "keys:Спиpт"}                      << "Спирт"    << 4  << 900;
    // clang-format on
  }
  void listFieldPicksTheNameItHolds() {
    QFETCH(QString, window);
    QFETCH(int, pick);
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, r);
    if (steps.join(',').contains("middle:") && !QGuiApplication::clipboard()->supportsSelection())
      QSKIP("this platform has no selection to paste with the middle button");
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    w.List->setFocus(Qt::OtherFocusReason);
    if (pick >= 0) w.List->setCurrentIndex(pick);
    for (const QString& step : steps) ActOnList(w, step);
    QCOMPARE(w.List->currentText(), text);
    QCOMPARE(w.List->currentIndex(), index);
    QCOMPARE(*w.SelectedR, r);
    if (r > 0) QCOMPARE(w.RBox->text(), index >= 0 ? QString::number(r) : QString());
  }

  // Enter in the list's field calculates, with the substance it names.
  void enterInTheListCalculates_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");
    // clang-format off
    QTest::newRow("heat") << "Form4" << "2"    << "      1800.000000";
    QTest::newRow("mass") << "Form3" << "1800" << "         2.000000";
    // clang-format on
  }
  void enterInTheListCalculates() {
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    Fill(w, {entry}, 0);
    w.List->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("Спирт"));
    w.List->lineEdit()->selectAll();
    QTest::keyClick(w.List, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.List, Qt::Key_Return);
    QCOMPARE(w.Answer->text(), answer);
    QCOMPARE(w.List->count(), 5);  // nothing added to the list
  }

  // Typing into the list's text field completes it; see also handlerRunsOnlyOnAChange.
  void completion_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("rBox");
    // clang-format off
    QTest::newRow("С: the first name with С")               << "С"     << "Скипидар" << 3  << "кипидар" << "300";
    QTest::newRow("then п: Спирт")                          << "Сп"    << "Спирт"    << 4  << "ирт"     << "900";
    QTest::newRow("letter case ignored")                    << "в"     << "Вода"     << 0  << "ода"     << "2257";
    QTest::newRow("three letters")                          << "рту"   << "Ртуть"    << 2  << "ть"      << "290";
    QTest::newRow("Backspace to no name empties the r box") << "Сп\b"  << "Сп"       << -1 << ""        << "";
    QTest::newRow("no name goes on so: typed plainly")      << "Спx"   << "Спx"      << -1 << ""        << "";
    QTest::newRow("no name begins so")                      << "ж"     << "ж"        << -1 << ""        << "";
    QTest::newRow("typing on after Backspace")              << "Сп\bи" << "Спирт"    << 4  << "рт"      << "900";
    QTest::newRow("Latin B: Вода")                          << "B"     << "Вода"     << 0  << "ода"     << "2257";
    QTest::newRow("Latin C, then п: Спирт")                 << "Cп"    << "Спирт"    << 4  << "ирт"     << "900";
    QTest::newRow("Latin i over the completed letters")     << "Ефi"   << "Ефір"     << 1  << "р"       << "355";
    QTest::newRow("small Latin p: Ртуть")                   << "p"     << "Ртуть"    << 2  << "туть"    << "290";
    QTest::newRow("a Latin letter like none: typed plainly") << "Вd"   << "Вd"       << -1 << ""        << "";
    // clang-format on
  }
  void completion() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, selected);
    QFETCH(QString, rBox);
    const Calculator w = Window("Form4");
    Reset(w);
    TypeIntoList(w.List, keys);
    QCOMPARE(w.List->currentText(), text);
    QCOMPARE(w.List->currentIndex(), index);
    QCOMPARE(w.List->lineEdit()->selectedText(), selected);
    QCOMPARE(w.RBox->text(), rBox);
    if (index >= 0) QCOMPARE(*w.SelectedR, rBox.toInt());
  }

  // The handler runs when the selected item changes, by whatever means, and only then.
  void handlerRunsOnlyOnAChange() {
    const Calculator w = Window("Form3");
    Reset(w);
    TypeIntoList(w.List, "С");
    QCOMPARE(*w.SelectedR, 300);
    *w.SelectedR = -1;          // marks whether the handler runs again
    TypeIntoList(w.List, "к");  // still Скипидар
    QCOMPARE(w.List->currentText(), QStringLiteral("Скипидар"));
    QCOMPARE(*w.SelectedR, -1);
    QTest::keyClick(w.List, Qt::Key_Down);  // the arrow keys move the selection
    QCOMPARE(w.List->currentIndex(), 4);
    QCOMPARE(*w.SelectedR, 900);
    QTest::keyClick(w.List, Qt::Key_Up);
    QCOMPARE(w.RBox->text(), QStringLiteral("300"));
    // A click in the dropped list.
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form));
    w.List->showPopup();
    QAbstractItemView* view = w.List->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex water = view->model()->index(0, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(water).center());
    QCOMPARE(w.List->currentText(), QStringLiteral("Вода"));
    QCOMPARE(w.RBox->text(), QStringLiteral("2257"));
    QCOMPARE(*w.SelectedR, 2257);
  }

  // The list's handler run with no substance picked (the list cleared) changes nothing:
  // SelectedR keeps the substance picked before, and the r box stays as the cleared field
  // left it (empty: no r of another name is shown).
  void selectingNothingChangesNothing() {
    const std::pair<QString, std::function<void()>> windows[] = {
        {"Form4", [] { Form4->ComboBox1Select(); }}, {"Form3", [] { Form3->ComboBox1Select(); }}};
    for (const auto& [name, select] : windows) {
      const Calculator w = Window(name);
      Reset(w);
      w.List->setCurrentIndex(2);   // Ртуть
      w.List->setCurrentIndex(-1);  // cleared: the handler does not run
      const QStringList before = State(w);
      QCOMPARE(*w.SelectedR, 290);
      select();
      QCOMPARE(State(w), before);
      QCOMPARE(ShowPickedR(w.List, w.RBox), std::nullopt);
      QCOMPARE(w.RBox->text(), QString());
    }
  }

  // Each list window has its own SelectedR; a new pick shows its r at once and leaves the
  // result until the next calculation.
  void separateSelectedR() {
    const Calculator heat = Window("Form4"), mass = Window("Form3");
    Reset(heat);
    Reset(mass);
    TypeIntoList(heat.List, "в");
    TypeIntoList(mass.List, "Сп");
    QCOMPARE(*heat.SelectedR, 2257);
    QCOMPARE(*mass.SelectedR, 900);
    Fill(heat, {"1"}, -1);
    Fill(mass, {"900"}, -1);
    Click(heat.Calculate);
    Click(mass.Calculate);
    QCOMPARE(heat.Answer->text(), QStringLiteral("      2257.000000"));
    QCOMPARE(mass.Answer->text(), QStringLiteral("         1.000000"));
    heat.List->setCurrentIndex(4);
    QCOMPARE(heat.RBox->text(), QStringLiteral("900"));
    QCOMPARE(heat.Answer->text(), QStringLiteral("      2257.000000"));
    QCOMPARE(*mass.SelectedR, 900);
  }

  // "Спочатку" and the close box hide the window; shown again it holds everything, and
  // computes with the r picked before.
  void keptAcrossHiding_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QStringList>("again");
    QTest::addColumn<QString>("answer");
    // clang-format off
    QTest::newRow("heat, Спочатку")          << "Form4" << QStringList{"2"}         << false << QStringList{"3"}        << "      1065.000000";
    QTest::newRow("mass, close box")         << "Form3" << QStringList{"355"}       << true  << QStringList{"710"}      << "         2.000000";
    QTest::newRow("specific heat, Спочатку") << "Form7" << QStringList{"2257", "1"} << false << QStringList{"590", "2"} << "   295.00";
    // clang-format on
  }
  void keptAcrossHiding() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(bool, closeBox);
    QFETCH(QStringList, again);
    QFETCH(QString, answer);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form));
    Fill(w, entries, 1);  // Ефір, 355
    Click(w.Calculate);
    const QStringList before = State(w);
    if (closeBox) {
      w.Form->close();
    } else {
      Click(w.Again);
    }
    QVERIFY(!w.Form->isVisible());
    w.Form->Show();
    QVERIFY(w.Form->isVisible());
    QCOMPARE(State(w), before);
    Fill(w, again, -1);
    Click(w.Calculate);
    QCOMPARE(w.Answer->text(), answer);
  }

  // The look at known points: window colour, frame strips on all four edges, the fraction
  // bars across their whole labels, and the button faces.
  void look_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("background");
    QTest::addColumn<QStringList>("bars");  // underlined labels
    QTest::addColumn<QStringList>("barInks");
    // clang-format off
    QTest::newRow("heat")          << "Form4" << QPoint(120, 300) << QStringList{"Label34"}            << QStringList{"fuchsia"};
    // The bar of " Q " runs under the top of the letter r and stays whole.
    QTest::newRow("mass")          << "Form3" << QPoint(120, 300) << QStringList{"Label9", "Label34"}  << QStringList{"blue", "fuchsia"};
    QTest::newRow("specific heat") << "Form7" << QPoint(120, 300) << QStringList{"Label10", "Label34"} << QStringList{"blue", "fuchsia"};
    // clang-format on
  }
  void look() {
    QFETCH(QString, window);
    QFETCH(QPoint, background);
    QFETCH(QStringList, bars);
    QFETCH(QStringList, barInks);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form));
    testing::SaveShot(w.Form, window);
    const QImage shot = testing::GrabClient(w.Form);
    QCOMPARE(shot.pixelColor(background), kSkyBlue);
    const int right = shot.width() - 1, bottom = shot.height() - 1;
    for (const QPoint at :
         {QPoint(0, 200), QPoint(7, 200), QPoint(right, 200), QPoint(right - 7, 200),
          QPoint(300, 0), QPoint(300, 8), QPoint(300, bottom), QPoint(300, bottom - 14),
          QPoint(0, 0), QPoint(right, bottom)})
      QVERIFY2(Near(shot.pixelColor(at), kStripBlue),
               qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
    // Just inside the strips the window colour shows.
    QCOMPARE(shot.pixelColor(12, 200), kSkyBlue);
    QCOMPARE(shot.pixelColor(right - 12, 200), kSkyBlue);
    for (qsizetype i = 0; i < bars.size(); ++i) {
      const auto* label = testing::Find<VclLabel>(w.Form->Client(), bars[i]);
      QVERIFY(label);
      const QColor ink = barInks[i] == QLatin1String("blue") ? kBlue : kFuchsia;
      const QList<int> rows = BarRows(shot, label, ink);
      QVERIFY2(!rows.isEmpty() && rows.size() <= 4, qPrintable(bars[i]));
      for (const int row : rows) QCOMPARE(GapsInBar(shot, label, row, ink), QList<int>());
    }
    // Each picture button shows its own face inside its frame.
    for (const auto& [button, face] :
         {std::pair{w.Calculate, QStringLiteral(":/assets/face_calculate.png")},
          std::pair{w.Again, QStringLiteral(":/assets/face_again.png")}}) {
      const QImage picture = Picture(face);
      QVERIFY(!picture.isNull());
      const QRect inner = button->geometry().adjusted(2, 2, -2, -2);
      const QPoint origin = button->pos() + button->FaceOrigin();
      int differing = 0;
      for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
          differing += !Near(shot.pixelColor(x, y), picture.pixelColor(QPoint(x, y) - origin), 2);
      QCOMPARE(differing, 0);
    }
  }

  // The substance used is the substance shown. Whatever way the list's field comes to hold
  // one of the five names (blanks, line breaks and letter case around it do not count), the
  // name is picked and its r shown; after a pick, a field that holds no name leaves the r box
  // empty, and "Обчислити" asks for a substance and changes nothing else. Before any pick
  // the windows calculate with r 0.
  void fieldTextAgainstRAndResult_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pick");  // picked first, -1 none
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("rBox");
    QTest::addColumn<QString>("answer");   // the result box after "Обчислити"
    QTest::addColumn<QString>("message");  // the failure box's text, none when computed
    // Form4 computes Q for m 2 kg, Form3 m for Q 1800 kJ.
    const QString earlier = QStringLiteral("  earlier");
    const QString choose = QStringLiteral(
        " Виберіть у списку «Назва речовини» одну з речовин: Вода, Ефір, Ртуть, Скипидар або "
        "Спирт.");
    const QString none = QStringLiteral("Речовину не вибрано.") + choose;
    const auto notListed = [&choose](const QString& text, const QString& note = {}) {
      return QStringLiteral("Речовини «\u2068") + text + QStringLiteral("\u2069» немає в списку.") +
             note + choose;
    };
    QTest::newRow("Q: pasted with a line break")
        << "Form4" << 0 << QStringList{"paste:Скипидар\n"} << "Скипидар"
        << "300"
        << "       600.000000"
        << "";
    QTest::newRow("m: pasted with a Windows line break")
        << "Form3" << 0 << QStringList{"paste:Спирт\r\n"} << "Спирт"
        << "900"
        << "         2.000000"
        << "";
    QTest::newRow("Q: pasted with a trailing blank")
        << "Form4" << 0 << QStringList{"paste:Ефір "} << "Ефір"
        << "355"
        << "       710.000000"
        << "";
    QTest::newRow("m: pasted with blanks and a tab before")
        << "Form3" << 2 << QStringList{"paste: \t Вода"} << "Вода"
        << "2257"
        << "         0.797519"
        << "";
    QTest::newRow("Q: other letter case") << "Form4" << 0 << QStringList{"paste:РТУТЬ"} << "Ртуть"
                                          << "290"
                                          << "       580.000000"
                                          << "";
    QTest::newRow("m: typed in small letters")
        << "Form3" << 0 << QStringList{"clear", "keys:спирт"} << "Спирт"
        << "900"
        << "         2.000000"
        << "";
    QTest::newRow("Q: typed letter by letter")
        << "Form4" << 0 << QStringList{"clear", "keys:Ртуть"} << "Ртуть"
        << "290"
        << "       580.000000"
        << "";
    QTest::newRow("m: typed letter by letter, then a blank")
        << "Form3" << 0 << QStringList{"clear", "keys:Ефір "} << "Ефір"
        << "355"
        << "         5.070423"
        << "";
    QTest::newRow("m: dropped with a line break")
        << "Form3" << 0 << QStringList{"clear", "drop:Ефір\n"} << "Ефір"
        << "355"
        << "         5.070423"
        << "";
    QTest::newRow("Q: written by assistive technology")
        << "Form4" << 0 << QStringList{"assist:Спирт"} << "Спирт"
        << "900"
        << "      1800.000000"
        << "";
    QTest::newRow("m: committed by an input method")
        << "Form3" << 4 << QStringList{"clear", "ime:скипидар "} << "Скипидар"
        << "300"
        << "         6.000000"
        << "";
    QTest::newRow("Q: a stray letter pasted")
        << "Form4" << 0 << QStringList{"paste:Водаа"} << "Водаа"
        << "" << earlier << notListed("Водаа");
    QTest::newRow("m: a stray letter typed") << "Form3" << 4 << QStringList{"keys:т"} << "Спиртт"
                                             << "" << earlier << notListed("Спиртт");
    QTest::newRow("Q: quoted as seen, without the line break")
        << "Form4" << 3 << QStringList{"paste:Водаа\n"} << "Водаа\n"
        << "" << earlier << notListed("Водаа");
    QTest::newRow("Q: Latin look-alikes pasted")
        << "Form4" << 3 << QStringList{"paste:Boдa"} << "Вода"
        << "2257"
        << "      4514.000000"
        << "";
    QTest::newRow("m: Latin i typed in Ефір")
        << "Form3" << 0 << QStringList{"clear", "keys:Еф", "keys:i"} << "Ефір"
        << "355"
        << "         5.070423"
        << "";
    QTest::newRow("Q: the Latin letters of a name the list has not")
        << "Form4" << 0 << QStringList{"paste:Boдaa"} << "Boдaa"
        << "" << earlier
        << notListed("Boдaa", " Літери «B», «o», «a», «a» у позиціях 1, 2, 4, 5 — латинські.");
    QTest::newRow("m: one Latin letter")
        << "Form3" << 0 << QStringList{"paste:Еф" "i" "рр"} << "Еф" "i" "рр"
        << "" << earlier << notListed("Еф" "i" "рр", " Літера «i» у позиції 3 — латинська.");
    QTest::newRow("Q: many Latin letters")
        << "Form4" << 0 << QStringList{"paste:Вoдa water"} << "Вoдa water"
        << "" << earlier
        << notListed("Вoдa water", " Латинських літер у назві: 7, перша — «o» у позиції 2.");
    QTest::newRow("m: written in Latin only")
        << "Form3" << 0 << QStringList{"paste:Water"} << "Water"
        << "" << earlier << notListed("Water", " Назву написано латинськими літерами.");
    QTest::newRow("Q: a digit of another script and a line break in the name")
        << "Form4" << 0 << QStringList{"paste:Вода\n\u0663"} << "Вода\n\u0663"
        << "" << earlier
        << notListed("Вода ◊", " Знаком ◊ показано цифру іншого письма: числа пишуть цифрами 0–9.");
    QTest::newRow("Q: emptied") << "Form4" << 0 << QStringList{"clear"} << ""
                                << "" << earlier << none;
    QTest::newRow("m: only blanks left") << "Form3" << 1 << QStringList{"paste:  "} << "  "
                                         << "" << earlier << none;
    QTest::newRow("Q: Backspace after completion leaves no name")
        << "Form4" << -1 << QStringList{"keys:Сп\b"} << "Сп"
        << "" << earlier << notListed("Сп");
    QTest::newRow("Q: a name again after a stray letter: picked")
        << "Form4" << 0 << QStringList{"paste:Водаа", "keys:\b"} << "Вода"
        << "2257"
        << "      4514.000000"
        << "";
    QTest::newRow("m: a name again after emptying: picked")
        << "Form3" << 0 << QStringList{"clear", "paste:ртуть\n"} << "Ртуть"
        << "290"
        << "         6.206897"
        << "";
    QTest::newRow("Q: nothing ever picked: r 0") << "Form4" << -1 << QStringList{"keys:ж"} << "ж"
                                                 << ""
                                                 << "         0.000000"
                                                 << "";
    QTest::newRow("m: nothing ever picked: division by zero")
        << "Form3" << -1 << QStringList{"paste:Водаа"} << "Водаа"
        << "" << earlier << "Floating point division by zero.";
  }
  void fieldTextAgainstRAndResult() {
    QFETCH(QString, window);
    QFETCH(int, pick);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, rBox);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    Fill(w, {window == QLatin1String("Form4") ? "2" : "1800"}, pick);
    w.List->setFocus(Qt::OtherFocusReason);
    for (const QString& step : steps) ActOnList(w, step);
    QCOMPARE(w.List->currentText(), field);
    QCOMPARE(w.RBox->text(), rBox);
    // Nothing but a pick sets r: a name the field holds is the picked row.
    if (!rBox.isEmpty()) {
      QCOMPARE(w.List->itemText(w.List->currentIndex()), field);
      QCOMPARE(QString::number(*w.SelectedR), rBox);
    }
    w.Answer->setText(QStringLiteral("  earlier"));
    const QString tip = w.Answer->toolTip();
    const QStringList before = State(w);
    testing::FailureCatcher catcher;
    Click(w.Calculate);
    QCOMPARE(w.Answer->text(), answer);
    if (message.isEmpty()) {
      QCOMPARE(catcher.Reports().size(), 0);
      return;
    }
    QCOMPARE(catcher.Reports().size(), 1);
    QCOMPARE(catcher.Reports().front().Text, message);
    QCOMPARE(State(w), before);
    QCOMPARE(w.Answer->toolTip(), tip);
  }

  // Asked for a substance, the pupil sees the same box as for a rejected entry, then finds
  // the cursor in the list's field, its text selected so that typing replaces it; Enter in
  // the field asks again; a name typed then is picked and used.
  void askedForASubstance_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");  // with Вода typed after the question
    QTest::newRow("heat") << "Form4"
                          << "2"
                          << "      4514.000000";
    QTest::newRow("mass") << "Form3"
                          << "4514"
                          << "         2.000000";
  }
  void askedForASubstance() {
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    const Calculator w = Window(window);
    Reset(w);
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    Fill(w, {entry}, 3);  // Скипидар
    w.List->setFocus(Qt::OtherFocusReason);
    ActOnList(w, QStringLiteral("paste:Водаа"));
    w.Entries[0]->setFocus(Qt::OtherFocusReason);
    w.Answer->setText(QStringLiteral("  earlier"));
    const QStringList before = State(w);
    const ShownBox box = CalculateWithBox(w, QStringLiteral("choose-substance-box-") + window);
    QVERIFY2(box.Text.startsWith(QStringLiteral("Речовини «\u2068Водаа\u2069» немає в списку.")),
             qPrintable(box.Text));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(State(w), before);
    QCOMPARE(w.Form->focusWidget(), w.List);
    QCOMPARE(w.List->lineEdit()->selectedText(), QStringLiteral("Водаа"));
    testing::SaveShot(w.Form, QStringLiteral("choose-substance-") + window);
    {
      testing::FailureCatcher catcher;
      QTest::keyClick(w.List, Qt::Key_Return);
      QCOMPARE(catcher.Reports().size(), 1);
      QCOMPARE(State(w), before);
    }
    TypeIntoList(w.List, QStringLiteral("вода"));
    QCOMPARE(w.List->currentText(), QStringLiteral("Вода"));
    QCOMPARE(w.RBox->text(), QStringLiteral("2257"));
    QTest::keyClick(w.List, Qt::Key_Return);
    QCOMPARE(w.Answer->text(), answer);
  }
};

QTEST_MAIN(CalcTest)
#include "tst_calc.moc"
