// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three calculator windows: their results, failures and rejected entries, the substance
// list with its completion, what they keep between showings, and their look.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "calculator.h"
#include "controls.h"
#include "failure.h"
#include "pictures.h"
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
            Form4->ComboBox1,
            Form4->Edit3,
            &Form4->SelectedR,
            nullptr,
            Form4->SpeedButton1,
            Form4->SpeedButton2};
  if (name == QLatin1String("Form3"))
    return {Form3,
            {Form3->Edit2},
            Form3->Edit1,
            Form3->ComboBox1,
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
  if (w.Guess) w.Guess->setText(QString());
}

// Everything a pupil can see or the window keeps.
QStringList State(const Calculator& w) {
  QStringList state;
  for (QLineEdit* entry : w.Entries) state << entry->text();
  state << w.Answer->text();
  if (w.List)
    state << w.List->currentText() << QString::number(w.List->currentIndex()) << w.RBox->text()
          << QString::number(*w.SelectedR);
  if (w.Guess) state << w.Guess->text();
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

// The rows of a label where its underline runs: ink at its left edge below the baseline.
QList<int> BarRows(const QImage& shot, const VclLabel* label, const QColor& ink) {
  QList<int> rows;
  const QRect r = label->geometry();
  for (int y = r.top() + label->ascent(); y <= r.bottom(); ++y)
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
    QTest::newRow("heat") << "Form4" << QStringList{"Edit1", "Edit2", "Edit3", "ComboBox1"}
                          << QStringList{"Edit2", "Edit3"};
    QTest::newRow("mass") << "Form3" << QStringList{"Edit1", "Edit2", "Edit3", "ComboBox1"}
                          << QStringList{"Edit1", "Edit3"};
    QTest::newRow("specific heat")
        << "Form7" << QStringList{"Edit1", "Edit2", "Edit3"} << QStringList{"Edit1"};
  }
  void startState() {
    QFETCH(QString, window);
    QFETCH(QStringList, tabOrder);
    QFETCH(QStringList, readOnly);
    const Calculator w = Window(window);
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
    // The tab order runs through the boxes as laid out, and the first gets the focus.
    QWidget* first = w.Form->Client()->findChild<QWidget*>(tabOrder.front());
    QWidget* at = first;
    for (const QString& next : tabOrder.mid(1)) {
      do at = at->nextInFocusChain();
      while (at->focusPolicy() == Qt::NoFocus || at->focusProxy() != nullptr);
      QCOMPARE(at->objectName(), next);
    }
    w.Form->Show();
    QVERIFY(QTest::qWaitForWindowActive(w.Form));
    QCOMPARE(QApplication::focusWidget(), first);
  }

  void heat_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("heat");
    QTest::newRow("water, 1 kg") << "1" << 0 << "      2257.000000";
    QTest::newRow("alcohol, 2.5 kg") << "2.5" << 4 << "      2250.000000";
    QTest::newRow("decimal comma") << "2,5" << 4 << "      2250.000000";
    QTest::newRow("trailing blanks") << "1  " << 0 << "      2257.000000";
    QTest::newRow("empty entry reads 0") << "" << 0 << "         0.000000";
    QTest::newRow("negative mass") << "-1" << 0 << "     -2257.000000";
    QTest::newRow("nothing picked") << "5" << -1 << "         0.000000";
    QTest::newRow("nothing picked, negative mass: -0") << "-5" << -1 << "        -0.000000";
    QTest::newRow("cut to 17 characters") << "1000000000" << 0 << "2257000000000.000";
    QTest::newRow("huge: exponent form") << "1e33" << 0 << " 2.25700000E+0036";
  }
  void heat() {
    QFETCH(QString, mass);
    QFETCH(int, pick);
    QFETCH(QString, heat);
    const Calculator w = Window("Form4");
    Reset(w);
    Fill(w, {mass}, pick);
    Click(w.Calculate);
    QCOMPARE(w.Answer->text(), heat);
    QCOMPARE(w.Entries[0]->text(), mass);
  }

  void mass_data() {
    QTest::addColumn<QString>("heat");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("mass");
    QTest::newRow("water, 2257 kJ") << "2257" << 0 << "         1.000000";
    QTest::newRow("alcohol, 1 kJ") << "1" << 4 << "         0.001111";
    QTest::newRow("ether, 710,0 kJ") << "710,0" << 1 << "         2.000000";
  }
  void mass() {
    QFETCH(QString, heat);
    QFETCH(int, pick);
    QFETCH(QString, mass);
    const Calculator w = Window("Form3");
    Reset(w);
    Fill(w, {heat}, pick);
    Click(w.Calculate);
    QCOMPARE(w.Answer->text(), mass);
  }

  void specificHeat_data() {
    QTest::addColumn<QString>("heat");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("guess");
    QTest::newRow("water") << "2257"
                           << "1"
                           << "  2257.00"
                           << "Вода";
    QTest::newRow("tie goes to the earlier row") << "590"
                                                 << "2"
                                                 << "   295.00"
                                                 << "Ртуть";
    QTest::newRow("327.5 rounds to 328") << "655"
                                         << "2"
                                         << "   327.50"
                                         << "Ефір";
    QTest::newRow("322.5 rounds to the even 322") << "645"
                                                  << "2"
                                                  << "   322.50"
                                                  << "Скипидар";
    QTest::newRow("negative r") << "-1"
                                << "1"
                                << "    -1.00"
                                << "Ртуть";
    QTest::newRow("far from every row, cut to 9") << "1234567.891"
                                                  << "1"
                                                  << "1234567.8"
                                                  << "Немає в таблиці";
  }
  void specificHeat() {
    QFETCH(QString, heat);
    QFETCH(QString, mass);
    QFETCH(QString, r);
    QFETCH(QString, guess);
    const Calculator w = Window("Form7");
    Reset(w);
    w.Guess->setText(QStringLiteral("Спирт"));  // a name from before is replaced
    Fill(w, {heat, mass}, -1);
    Click(w.Calculate);
    QCOMPARE(w.Answer->text(), r);
    QCOMPARE(w.Guess->text(), guess);
    QCOMPARE(w.Guess->pos(), QPoint(40, 360));
    QCOMPARE(w.Guess->width(), QFontMetrics(w.Guess->font()).horizontalAdvance(guess));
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
    QTest::newRow("mass, nothing picked") << "Form3" << QStringList{"10"} << -1 << zero;
    QTest::newRow("mass, nothing picked, empty Q") << "Form3" << QStringList{""} << -1 << invalid;
    QTest::newRow("heat beyond a double") << "Form4" << QStringList{"1e306"} << 0 << overflow;
    QTest::newRow("typed mass beyond a double") << "Form4" << QStringList{"1e400"} << 0 << overflow;
    QTest::newRow("specific heat, m 0") << "Form7" << QStringList{"1", "0"} << -1 << zero;
    QTest::newRow("specific heat, both empty") << "Form7" << QStringList{"", ""} << -1 << invalid;
    QTest::newRow("specific heat, r beyond a double")
        << "Form7" << QStringList{"1e300", "1e-10"} << -1 << overflow;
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
    if (w.Guess) w.Guess->setText(QStringLiteral("Вода"));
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
    QTest::newRow("heat: letter after the digits")
        << "Form4" << QStringList{"2.5x"} << 0 << "Маса" << 4;
    QTest::newRow("heat: two commas") << "Form4" << QStringList{"2,5,1"} << 0 << "Маса" << 4;
    QTest::newRow("mass: a word") << "Form3" << QStringList{"abc"} << 0 << "Кількість теплоти" << 1;
    QTest::newRow("mass: blank between digits")
        << "Form3" << QStringList{"1 000"} << 0 << "Кількість теплоти" << 2;
    QTest::newRow("specific heat: Q is read first")
        << "Form7" << QStringList{"x", "y"} << 0 << "Кількість теплоти" << 1;
    QTest::newRow("specific heat: unit typed after m")
        << "Form7" << QStringList{"590", "2кг"} << 1 << "Маса" << 2;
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
    if (w.Guess) w.Guess->setText(QStringLiteral("Вода"));
    w.Answer->setFocus();
    QCOMPARE(w.Form->focusWidget(), w.Answer);
    const QStringList before = State(w);
    testing::FailureCatcher catcher;
    Click(w.Calculate);
    QCOMPARE(catcher.Reports().size(), 1);
    const QString text = catcher.Reports().front().Text;
    const QString entry = entries[culprit];
    QVERIFY2(text.startsWith(quantity + " «" + entry + "»"), qPrintable(text));
    QVERIFY2(text.contains("позиції " + QString::number(position)), qPrintable(text));
    QVERIFY2(text.endsWith("після крапки або коми, наприклад 2.5."), qPrintable(text));
    QCOMPARE(State(w), before);
    QCOMPARE(w.Form->focusWidget(), w.Entries[culprit]);
    QCOMPARE(w.Entries[culprit]->cursorPosition(), position - 1);
  }

  void rejectionMessageInFull() {
    QCOMPARE(RejectionMessage(Quantity::Mass, "2.5x", 4),
             QStringLiteral("Маса «2.5x» — не число: символ у позиції 4 не вдається прочитати. "
                            "Дробову частину пишуть після крапки або коми, наприклад 2.5."));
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
    QVERIFY2(text.startsWith("Маса «<b>5»"), qPrintable(text));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(w.Form->focusWidget(), w.Entries[0]);
  }

  // Typing into the list's text field completes it; see also handlerRunsOnlyOnAChange.
  void completion_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("rBox");
    QTest::newRow("С: the first name with С") << "С"
                                              << "Скипидар" << 3 << "кипидар"
                                              << "300";
    QTest::newRow("then п: Спирт") << "Сп"
                                   << "Спирт" << 4 << "ирт"
                                   << "900";
    QTest::newRow("letter case ignored") << "в"
                                         << "Вода" << 0 << "ода"
                                         << "2257";
    QTest::newRow("three letters") << "рту"
                                   << "Ртуть" << 2 << "ть"
                                   << "290";
    QTest::newRow("Backspace keeps the last pick") << "Сп\b"
                                                   << "Сп" << -1 << ""
                                                   << "900";
    QTest::newRow("no name goes on so: typed plainly") << "Спx"
                                                       << "Спx" << -1 << ""
                                                       << "900";
    QTest::newRow("no name begins so") << "ж"
                                       << "ж" << -1 << ""
                                       << "";
    QTest::newRow("typing on after Backspace") << "Сп\bи"
                                               << "Спирт" << 4 << "рт"
                                               << "900";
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
    QCOMPARE(*w.SelectedR, rBox.toInt());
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
    QTest::newRow("heat, Спочатку")
        << "Form4" << QStringList{"2"} << false << QStringList{"3"} << "      1065.000000";
    QTest::newRow("mass, close box")
        << "Form3" << QStringList{"355"} << true << QStringList{"710"} << "         2.000000";
    QTest::newRow("specific heat, Спочатку")
        << "Form7" << QStringList{"2257", "1"} << false << QStringList{"590", "2"} << "   295.00";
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
    QTest::newRow("heat") << "Form4" << QPoint(120, 300) << QStringList{"Label34"}
                          << QStringList{"fuchsia"};
    // The bar of " Q " runs under the top of the letter r and stays whole.
    QTest::newRow("mass") << "Form3" << QPoint(120, 300) << QStringList{"Label9", "Label34"}
                          << QStringList{"blue", "fuchsia"};
    QTest::newRow("specific heat")
        << "Form7" << QPoint(120, 300) << QStringList{"Label10", "Label34"}
        << QStringList{"blue", "fuchsia"};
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
      const auto* label = w.Form->Client()->findChild<VclLabel*>(bars[i]);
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
      const QImage& picture = Picture(face);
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
};

QTEST_MAIN(CalcTest)
#include "tst_calc.moc"
