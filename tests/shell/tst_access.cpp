// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user meet: every box, list, choice and button has a
// Ukrainian name and description, every label is heard with its text in reading order,
// and Enter in an entry box calculates.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "cards.h"
#include "controls.h"
#include "registry.h"
#include "support.h"

namespace {

QWidget* Control(VclForm* form, const QString& name) {
  return form->Client()->findChild<QWidget*>(name);
}

// What a screen reader reaches from `face` down, in its order: each shown object's name,
// with the object it belongs to.
struct Heard {
  QStringList Names;
  QList<QObject*> Objects;
};
void Walk(QAccessibleInterface* face, Heard& heard) {
  if (face == nullptr || face->state().invisible) return;
  const QString name = face->text(QAccessible::Name);
  if (!name.trimmed().isEmpty()) {
    heard.Names.append(name);
    heard.Objects.append(face->object());
  }
  for (int i = 0; i < face->childCount(); ++i) Walk(face->child(i), heard);
}
Heard HeardIn(VclForm* form) {
  Heard heard;
  Walk(QAccessible::queryAccessibleInterface(form), heard);
  return heard;
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::StartProgram(); }
  void cleanupTestCase() { testing::EndProgram(); }

  void namesAndRoles_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const int edit = QAccessible::EditableText;
    const int list = QAccessible::ComboBox;
    const int choice = QAccessible::RadioButton;
    const int button = QAccessible::Button;
    // clang-format off
    QTest::newRow("heat: mass entry")      << "Form4" << "Edit1"        << "Маса, кг"                                         << edit;
    QTest::newRow("heat: result")          << "Form4" << "Edit2"        << "Кількість теплоти, кДж (результат)"               << edit;
    QTest::newRow("heat: r")               << "Form4" << "Edit3"        << "Питома теплота пароутворення, кДж/кг"             << edit;
    QTest::newRow("heat: list")            << "Form4" << "ComboBox1"    << "Назва речовини"                                   << list;
    QTest::newRow("mass: result")          << "Form3" << "Edit1"        << "Маса, кг (результат)"                             << edit;
    QTest::newRow("mass: heat entry")      << "Form3" << "Edit2"        << "Кількість теплоти, кДж"                           << edit;
    QTest::newRow("specific heat: result") << "Form7" << "Edit1"        << "Питома теплота пароутворення, кДж/кг (результат)" << edit;
    QTest::newRow("specific heat: mass")   << "Form7" << "Edit3"        << "Маса, кг"                                         << edit;
    QTest::newRow("question: Q")           << "Form2" << "RadioButton2" << "Знайти кількість теплоти Q"                       << choice;
    QTest::newRow("main: continue")        << "Form1" << "SpeedButton2" << "Продовжити"                                       << button;
    QTest::newRow("heat: calculate")       << "Form4" << "SpeedButton1" << "Обчислити"                                        << button;
    // clang-format on
  }
  void namesAndRoles() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    VclForm* form = testing::FormNamed(window);
    QVERIFY2(form, qPrintable(window));
    QWidget* widget = Control(form, control);
    QVERIFY(widget);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    QCOMPARE(int(face->role()), role);
  }

  // No box, list, choice or picture button of any window is left without a name.
  void everyControlIsNamed() {
    for (VclForm* form : Registry::Forms()) {
      for (QWidget* w : form->Client()->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractButton*>(w);
        if (!control || qobject_cast<QLineEdit*>(w->parentWidget())) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // the list's own field
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(),
                 qPrintable(form->windowTitle() + QLatin1Char('/') + w->objectName()));
      }
    }
  }

  // Each window read as a pupil reads it: these texts are heard, in this order (other
  // objects may be heard between them).
  void heardInOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("main") << "Form1"
                          << QStringList{
                                 "Задача",
                                 "Рідина (або пара) масою m, що має питому теплоту пароутворення "
                                 "r, перетворюється в пару (або конденсується). Кількість теплоти, "
                                 "що потрібна для перетворення рідини в пару (або, що виділяється "
                                 "під час конденсації пари) дорівнює Q.",
                                 "Продовжити", "Вихід"};
    QTest::newRow("question") << "Form2"
                              << QStringList{"Що вам необхідно знайти?",
                                             "Знайти кількість теплоти Q",
                                             "Q",
                                             "Кількість теплоти, що потрібна для перетворення "
                                             "рідини в пару (або, що виділяється під час "
                                             "конденсації пари)",
                                             "Знайти масу m",
                                             "m",
                                             "Масу рідини (або пари)",
                                             "Знайти питому теплоту пароутворення r",
                                             "r",
                                             "Питому теплоту пароутворення"};
    QTest::newRow("heat") << "Form4"
                          << QStringList{"Кількість теплоти визначається за формулою",
                                         "Q = m · r",
                                         "Введіть дані",
                                         "m =",
                                         "Маса, кг",
                                         "кг",
                                         "Назва речовини",
                                         "Назва речовини",
                                         "r =",
                                         "Питома теплота пароутворення, кДж/кг",
                                         "кДж/кг",
                                         "Обчислити",
                                         "Q =",
                                         "Кількість теплоти, кДж (результат)",
                                         "кДж",
                                         "Спочатку"};
    QTest::newRow("mass") << "Form3"
                          << QStringList{"Маса рідини (пари) визначається за формулою",
                                         "m = Q / r",
                                         "Введіть дані",
                                         "Q =",
                                         "Кількість теплоти, кДж",
                                         "кДж",
                                         "Назва речовини",
                                         "Назва речовини",
                                         "r =",
                                         "Питома теплота пароутворення, кДж/кг",
                                         "кДж/кг",
                                         "Обчислити",
                                         "m =",
                                         "Маса, кг (результат)",
                                         "кг",
                                         "Спочатку"};
    QTest::newRow("specific heat")
        << "Form7"
        << QStringList{"Питома теплота пароутворення визначається за формулою",
                       "r = Q / m",
                       "Введіть дані",
                       "Q =",
                       "Кількість теплоти, кДж",
                       "кДж",
                       "m =",
                       "Маса, кг",
                       "кг",
                       "Обчислити",
                       "r =",
                       "Питома теплота пароутворення, кДж/кг (результат)",
                       "кДж/кг",
                       "Можливо ця речовина",
                       "Спочатку"};
    QTest::newRow("about") << "Form8"
                           << QStringList{"Емблема: чайник на вогні, над ним формула Q = r · m",
                                          "Калорина",
                                          "Version 2.0",
                                          "Команда",
                                          "Калорини",
                                          "розробники",
                                          "проєкт «Калорина»",
                                          "Навчальна програма з фізики",
                                          "для 8 класу: теплові процеси",
                                          "Версію зроблено 15.12.2026",
                                          "OK"};
    for (int number = 9; number <= 20; ++number) {
      const CardRow& card = CardRowOf(number);
      QTest::addRow("card %d", number)
          << QStringLiteral("Form%1").arg(number) << QStringList{QString::fromUtf8(card.Text)};
    }
    QTest::newRow("magic triangle")
        << "Form21"
        << QStringList{"\"Магічний трикутник\"",
                       "Трикутник: угорі Q, унизу m, с і (t2 - t1)",
                       "Це метод, що допомагає виводити формули.",
                       "В трикутнику горизонтальна риска вважається рискою дробу, а вертикальна "
                       "служить для розділення множників.",
                       "Наприклад з даної формули для Q треба вивести формулу для m.",
                       "Q = m · с(t2 - t1)",
                       "Після знаку \"=\" знаходиться дія множення. Тому в верхній частині "
                       "трикутника ставлять величину, що стоїть зліва в формулі (Q).",
                       "Нижню частину трикутника спочатку розділяють вертикальними рисками на "
                       "стільки частин, скільки множників (в даному випадку на три), а потім "
                       "заповнюють утворені комірки множниками (див. малюнок зверху).",
                       "Закриваючи в трикутнику потрібну величину, отримують вираз, якому вона "
                       "дорівнює в формулі.",
                       "Отже для m буде така формула:",
                       "m = Q / (с(t2 - t1))"};
  }
  void heardInOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, phrases);
    VclForm* form = testing::FormNamed(window);
    QVERIFY2(form, qPrintable(window));
    form->Show();
    const QStringList heard = HeardIn(form).Names;
    form->close();
    // The window is met by its title first.
    QVERIFY(!form->windowTitle().isEmpty());
    QCOMPARE(heard.value(0), form->windowTitle());
    qsizetype at = 0;
    for (const QString& phrase : phrases) {
      while (at < heard.size() && heard[at] != phrase) ++at;
      QVERIFY2(at < heard.size(), qPrintable(QStringLiteral("«%1» not heard in order; heard: %2")
                                                 .arg(phrase, heard.join(QStringLiteral(" | ")))));
      ++at;
    }
  }

  // No label of any window is silent: each is heard itself, or within the text of the label
  // that speaks for it (a sentence with its letters, a formula with its pieces).
  void everyLabelIsHeard() {
    for (VclForm* form : Registry::Forms()) {
      form->Show();
      const Heard heard = HeardIn(form);
      form->close();
      for (QWidget* widget : form->Client()->findChildren<QWidget*>()) {
        auto* label = dynamic_cast<VclLabel*>(widget);
        if (label == nullptr || label->text().trimmed().isEmpty()) continue;
        auto* voice = const_cast<VclLabel*>(label->Voice());
        const qsizetype at = heard.Objects.indexOf(voice);
        QVERIFY2(at >= 0, qPrintable(form->windowTitle() + QLatin1Char('/') + label->objectName()));
        QCOMPARE(heard.Names[at], voice->SpokenText());
        QCOMPARE(int(QAccessible::queryAccessibleInterface(voice)->role()),
                 int(QAccessible::StaticText));
      }
    }
  }

  // The substance list keeps its name when a substance is picked; the substance is its value.
  void listKeepsItsName() {
    auto* list = qobject_cast<QComboBox*>(Control(Form4, "ComboBox1"));
    list->setCurrentIndex(0);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Назва речовини"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Вода"));
    QCOMPARE(int(face->role()), int(QAccessible::ComboBox));
  }

  void enterCalculates_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries");  // control, text, control, text...
    QTest::addColumn<int>("substance");        // row picked in the list, or -1
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("heat")                             << "Form4" << QStringList{"Edit1", "1"}                 << 0  << "Edit2" << "      2257.000000";
    QTest::newRow("mass")                             << "Form3" << QStringList{"Edit2", "2257"}              << 0  << "Edit1" << "         1.000000";
    QTest::newRow("specific heat, Enter in the mass") << "Form7" << QStringList{"Edit2", "590", "Edit3", "2"} << -1 << "Edit1" << "   295.00";
    // clang-format on
  }
  void enterCalculates() {
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QFETCH(int, substance);
    QFETCH(QString, result);
    QFETCH(QString, value);
    VclForm* form = testing::FormNamed(window);
    QVERIFY2(form, qPrintable(window));
    form->Show();
    if (substance >= 0)
      qobject_cast<QComboBox*>(Control(form, "ComboBox1"))->setCurrentIndex(substance);
    QLineEdit* last = nullptr;
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
      last = qobject_cast<QLineEdit*>(Control(form, entries[i]));
      QVERIFY(last);
      last->setText(entries[i + 1]);
    }
    auto* shown = qobject_cast<QLineEdit*>(Control(form, result));
    QVERIFY(shown->text().isEmpty());
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(shown->text(), value);
    form->close();
  }
};

QTEST_MAIN(AccessTest)
#include "tst_access.moc"
