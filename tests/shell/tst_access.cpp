// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user meet: every box, list, choice and button has a
// Ukrainian name and description, and Enter in an entry box calculates.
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
#include "registry.h"
#include "support.h"

namespace {

QWidget* Control(VclForm* form, const QString& name) {
  return form->Client()->findChild<QWidget*>(name);
}

}  // namespace

class AccessTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::StartProgram(); }
  void cleanupTestCase() { testing::EndProgram(); }

  void namesAndRoles_data() {
    QTest::addColumn<int>("form");  // index in the creation order
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const int edit = QAccessible::EditableText;
    QTest::newRow("heat: mass entry") << 2 << "Edit1" << "Маса, кг" << edit;
    QTest::newRow("heat: result") << 2 << "Edit2" << "Кількість теплоти, кДж (результат)" << edit;
    QTest::newRow("heat: r") << 2 << "Edit3" << "Питома теплота пароутворення, кДж/кг" << edit;
    QTest::newRow("heat: list") << 2 << "ComboBox1" << "Назва речовини" << int(QAccessible::ComboBox);
    QTest::newRow("mass: result") << 5 << "Edit1" << "Маса, кг (результат)" << edit;
    QTest::newRow("mass: heat entry") << 5 << "Edit2" << "Кількість теплоти, кДж" << edit;
    QTest::newRow("specific heat: result")
        << 3 << "Edit1" << "Питома теплота пароутворення, кДж/кг (результат)" << edit;
    QTest::newRow("specific heat: mass") << 3 << "Edit3" << "Маса, кг" << edit;
    QTest::newRow("question: Q") << 1 << "RadioButton2" << "Знайти кількість теплоти Q"
                                 << int(QAccessible::RadioButton);
    QTest::newRow("main: continue") << 0 << "SpeedButton2" << "Продовжити"
                                    << int(QAccessible::Button);
    QTest::newRow("heat: calculate") << 2 << "SpeedButton1" << "Обчислити"
                                     << int(QAccessible::Button);
  }
  void namesAndRoles() {
    QFETCH(int, form);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QWidget* widget = Control(Registry::Forms()[form], control);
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

  void enterCalculates_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("entries");  // control, text, control, text...
    QTest::addColumn<int>("substance");        // row picked in the list, or -1
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("value");
    QTest::newRow("heat") << 2 << QStringList{"Edit1", "1"} << 0 << "Edit2" << "      2257.000000";
    QTest::newRow("mass") << 5 << QStringList{"Edit2", "2257"} << 0 << "Edit1"
                          << "         1.000000";
    QTest::newRow("specific heat, Enter in the mass")
        << 3 << QStringList{"Edit2", "590", "Edit3", "2"} << -1 << "Edit1" << "   295.00";
  }
  void enterCalculates() {
    QFETCH(int, form);
    QFETCH(QStringList, entries);
    QFETCH(int, substance);
    QFETCH(QString, result);
    QFETCH(QString, value);
    VclForm* window = Registry::Forms()[form];
    window->Show();
    if (substance >= 0)
      qobject_cast<QComboBox*>(Control(window, "ComboBox1"))->setCurrentIndex(substance);
    QLineEdit* last = nullptr;
    for (qsizetype i = 0; i + 1 < entries.size(); i += 2) {
      last = qobject_cast<QLineEdit*>(Control(window, entries[i]));
      QVERIFY(last);
      last->setText(entries[i + 1]);
    }
    auto* shown = qobject_cast<QLineEdit*>(Control(window, result));
    QVERIFY(shown->text().isEmpty());
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(shown->text(), value);
    window->close();
  }
};

QTEST_MAIN(AccessTest)
#include "tst_access.moc"
