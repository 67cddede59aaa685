// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shell: window order and start state, show and close, placement, the main window's
// letters, picture buttons, the failure box, pictures, and the question window.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "cards.h"
#include "controls.h"
#include "failure.h"
#include "form.h"
#include "layout.h"
#include "pictures.h"
#include "registry.h"
#include "support.h"

namespace {

const QColor kStripBlue(0, 114, 184);
const QColor kSkyBlue(166, 202, 240);

using testing::Near;

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// A window of two controls, and ways of binding its members to them.
struct Two {
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  VclLabel* Label1 = nullptr;
};
constexpr ControlRow kTwoControls[] = {Edit("Edit1", {0, 0, 60, 20}),
                                       Label("Label1", {0, 30, 60, 20}, "m")};
struct BindingCase {
  const char* Tag;
  std::vector<Binding<Two>> Bindings;
  const char* Problem;  // empty: bound
};
// clang-format off
const BindingCase kBindingCases[] = {
    {"each by its name", {{&Two::Edit1, "Edit1"}, {&Two::Label1, "Label1"}}, ""},
    {"misspelt name", {{&Two::Edit1, "Edit9"}, {&Two::Label1, "Label1"}}, "no control Edit9"},
    {"member of another type", {{&Two::ComboBox1, "Edit1"}, {&Two::Label1, "Label1"}},
     "Edit1 is a QLineEdit, not a QComboBox"},
    {"a label for an edit box", {{&Two::Edit1, "Label1"}}, "Label1 is a VclLabel, not a QLineEdit"},
    {"a control left unbound", {{&Two::Edit1, "Edit1"}}, "Label1 is bound to no member"},
    {"a control bound twice",
     {{&Two::Edit1, "Edit1"}, {&Two::Edit2, "Edit1"}, {&Two::Label1, "Label1"}},
     "Edit1 is bound to 2 members"},
};
// clang-format on

// The main menu: each item under its heading (the heading's place in the menu bar) with its
// caption and the window it opens (none: it ends the program).
struct MenuItem {
  const char* Item;
  QMenu* TForm1::*Menu;
  const char* Heading;
  int Place;
  QAction* TForm1::*Action;
  const char* Caption;
  const char* Opens;
};
// clang-format off
const MenuItem kMenu[] = {
    {"N21", &TForm1::N1, "Файл",             0, &TForm1::N21, "Запустити",              "Form2"},
    {"N6",  &TForm1::N1, "Файл",             0, &TForm1::N6,  "Вихід",                  ""},
    {"N5",  &TForm1::N4, "Види теплообміну", 1, &TForm1::N5,  "Теплообмін",             "Form17"},
    {"N14", &TForm1::N4, "Види теплообміну", 1, &TForm1::N14, "Теплопровідність",       "Form18"},
    {"N15", &TForm1::N4, "Види теплообміну", 1, &TForm1::N15, "Конвекція",              "Form19"},
    {"N16", &TForm1::N4, "Види теплообміну", 1, &TForm1::N16, "Променевий теплообмін",  "Form20"},
    {"N17", &TForm1::N2, "Теплові процеси",  2, &TForm1::N17, "Кількість теплоти",      "Form9"},
    {"N7",  &TForm1::N2, "Теплові процеси",  2, &TForm1::N7,  "Нагрівання",             "Form10"},
    {"N8",  &TForm1::N2, "Теплові процеси",  2, &TForm1::N8,  "Охолодження",            "Form11"},
    {"N10", &TForm1::N2, "Теплові процеси",  2, &TForm1::N10, "Плавлення",              "Form12"},
    {"N9",  &TForm1::N2, "Теплові процеси",  2, &TForm1::N9,  "Тверднення",             "Form13"},
    {"N11", &TForm1::N2, "Теплові процеси",  2, &TForm1::N11, "Пароутворення",          "Form14"},
    {"N12", &TForm1::N2, "Теплові процеси",  2, &TForm1::N12, "Конденсація",            "Form15"},
    {"N13", &TForm1::N2, "Теплові процеси",  2, &TForm1::N13, "Горіння",                "Form16"},
    {"N18", &TForm1::N3, "Довідка",          3, &TForm1::N18, "\"Магічний трикутник\"", "Form21"},
    {"N20", &TForm1::N3, "Довідка",          3, &TForm1::N20, "Про програму",           "Form8"},
};
// clang-format on

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::StartProgram(); }
  void cleanupTestCase() { testing::EndProgram(); }
  void cleanup() {
    for (VclForm* form : Registry::Forms())
      if (form != Form1) form->hide();
  }

  void windowsAreCreatedOnceInOrderAndHidden() {
    const QStringList captions{"Калорина.",
                               "Питання",
                               "Визначення кількості теплоти",
                               "Визначення питомої теплоти пароутворення",
                               "Про програму",
                               "Визначення маси",
                               "Кількість теплоти",
                               "Нагрівання",
                               "Охолодження",
                               "Плавлення",
                               "Тверднення",
                               "Пароутворення",
                               "Конденсація",
                               "Горіння",
                               "Теплообмін",
                               "Теплопровідність",
                               "Конвекція",
                               "Променевий теплообмін",
                               "Магічний трикутник"};
    QStringList made;
    for (const VclForm* form : Registry::Forms()) {
      made << form->windowTitle();
      QVERIFY2(!form->isVisible(), qPrintable(form->windowTitle()));
    }
    QCOMPARE(made, captions);
    QCOMPARE(Registry::Forms().front(), Form1);
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    for (const VclForm* form : Registry::Forms()) QCOMPARE(form->isVisible(), form == Form1);
  }

  void framesAreFixedButTheTriangle() {
    for (VclForm* form : Registry::Forms()) {
      form->layout()->activate();
      const bool sizeable = form->windowTitle() == QStringLiteral("Магічний трикутник");
      const Qt::WindowFlags flags = form->windowFlags();
      QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint) || !(flags & Qt::CustomizeWindowHint),
               sizeable);
      if (!sizeable) QCOMPARE(form->minimumSize(), form->maximumSize());
      QCOMPARE(form->windowType(), Qt::Window);
    }
    QCOMPARE(Form1->Client()->size(), QSize(633, 384));
    QCOMPARE(Form2->Client()->size(), QSize(545, 450));
  }

  void centring_data() {
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    // clang-format off
    QTest::newRow("usual")                         << QRect(0, 0, 1280, 1024)     << QSize(635, 423) << QPoint(322, 300);
    QTest::newRow("odd halves round down")         << QRect(0, 0, 1025, 769)      << QSize(100, 100) << QPoint(462, 334);
    QTest::newRow("desktop smaller than window")   << QRect(0, 0, 500, 300)       << QSize(635, 423) << QPoint(0, 0);
    QTest::newRow("narrower only")                 << QRect(0, 0, 600, 1024)      << QSize(635, 423) << QPoint(0, 300);
    QTest::newRow("two monitors, virtual desktop") << QRect(-1280, 0, 2560, 1024) << QSize(560, 480) << QPoint(-280, 272);
    // clang-format on
  }
  void centring() {
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    QCOMPARE(CentredPosition(desktop, outer), expected);
  }

  void showKeepsStateAndCloseHides() {
    Form1->Show();
    Form2->Show();
    QVERIFY(Form2->isVisible());
    Form2->RadioButton1->setChecked(true);
    const QPoint moved(37, 41);
    Form2->move(moved);
    Form2->close();
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form1->isVisible());
    Form2->Show();
    QVERIFY(Form2->isVisible());
    QVERIFY(Form2->RadioButton1->isChecked());
    QCOMPARE(Form2->pos(), moved);  // found where it was left, not centred again
    Form2->Show();                  // showing a visible window only raises it
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->pos(), moved);
  }

  // A window shown again where none of its title bar would be on a screen comes back to its
  // first place (centred, or its stored corner); one partly on a screen stays where it was.
  void windowLeftOffTheScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("leftAt");    // where the pupil left it: see `places` below
    QTest::addColumn<bool>("placedAgain");  // too little of its title bar left on a screen
    // clang-format off
    QTest::newRow("centred window, far off")          << "Form2"  << "far off"     << true;
    QTest::newRow("centred window, above the screen") << "Form2"  << "above"       << true;
    QTest::newRow("stored corner, far off")           << "Form14" << "far off"     << true;
    QTest::newRow("centred window, a corner on")      << "Form2"  << "a corner on" << true;
    QTest::newRow("stored corner, a corner on")       << "Form14" << "a corner on" << true;
    QTest::newRow("centred window, a third on")       << "Form2"  << "a third on"  << false;
    QTest::newRow("stored corner, a third on the left") << "Form14" << "a third left" << false;
    QTest::newRow("centred window, half its bar up")  << "Form2"  << "half up"     << false;
    // clang-format on
  }
  void windowLeftOffTheScreen() {
    QFETCH(QString, window);
    QFETCH(QString, leftAt);
    QFETCH(bool, placedAgain);
    VclForm* form = testing::FormNamed(window);
    QVERIFY(form);
    form->Show();
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint first =
        form == Form14 ? QPoint(192, 114) : CentredPosition(screen, form->frameGeometry().size());
    const QPoint before = form->frameGeometry().topLeft();
    const int width = form->frameGeometry().width(), height = form->frameGeometry().height();
    // The offscreen platform draws no frame: the title bar stands in as the top 20 pixels.
    const QMap<QString, QPoint> places{
        {"far off", screen.bottomRight() + QPoint(2000, 2000)},
        {"above", QPoint(screen.left() + 10, screen.top() - height - 30)},
        {"a corner on", QPoint(screen.right() - 40, screen.top() + 100)},  // 41 pixels on it
        {"a third on", QPoint(screen.right() + 1 - std::max(width / 3 + 1, 100), 100)},
        {"a third left", QPoint(screen.left() - width + std::max(width / 3 + 1, 100), 100)},
        {"half up", QPoint(100, screen.top() - 10)},
    };
    QVERIFY(places.contains(leftAt));
    const QPoint left = places[leftAt];
    form->move(left);
    QCOMPARE(form->frameGeometry().topLeft(), left);
    form->close();
    form->Show();
    QCOMPARE(form->frameGeometry().topLeft(), placedAgain ? first : left);
    form->close();
    form->move(before);
  }

  // A frame is moved onto the screen no further than it must; one larger than the screen
  // keeps its close box (right end) and its title bar (top) on it.
  void framesLandOnTheScreen_data() {
    QTest::addColumn<QRectF>("outer");
    QTest::addColumn<QPointF>("expected");
    // clang-format off
    QTest::newRow("on the screen")   << QRectF(100, 114, 479, 158) << QPointF(100, 114);
    QTest::newRow("past the right")  << QRectF(300, 114, 479, 158) << QPointF(161, 114);
    QTest::newRow("past the bottom") << QRectF(10, 400, 300, 158)  << QPointF(10, 354);
    QTest::newRow("left and above")  << QRectF(-50, -9, 300, 158)  << QPointF(0, 0);
    QTest::newRow("wider")           << QRectF(100, 50, 779, 200)  << QPointF(640 - 779, 50);
    QTest::newRow("taller")          << QRectF(100, 50, 300, 600)  << QPointF(100, 0);
    QTest::newRow("exactly the size") << QRectF(5, 5, 640, 512)    << QPointF(0, 0);
    // clang-format on
  }
  void framesLandOnTheScreen() {
    QFETCH(QRectF, outer);
    QFETCH(QPointF, expected);
    QCOMPARE(OntoScreen(outer, QRectF(0, 0, 640, 512)), expected);  // 1280 × 1024 at scale 2
  }

  // A minimised window is never the one the activation goes back to: the magic-triangle
  // window, chosen again while minimised, stays minimised and is not the window turned to.
  void minimisedWindowIsNotTurnedTo() {
    VclForm* triangle = testing::FormNamed("Form21");
    VclForm* heat = testing::FormNamed("Form4");
    QVERIFY(triangle && heat);
    Form1->Show();
    triangle->Show();
    triangle->setWindowState(Qt::WindowMinimized);
    heat->Show();
    triangle->Show();
    QVERIFY(triangle->isMinimized());
    QCOMPARE(Registry::Next(heat), static_cast<VclForm*>(Form1));
    heat->close();
    triangle->setWindowState(Qt::WindowNoState);
    triangle->close();
  }

  void closingTheMainWindowEndsTheProgram() {
    Form1->Show();
    Form2->Show();
    QTimer::singleShot(0, Form1, [] { Form1->close(); });
    QCOMPARE(QApplication::exec(), 0);
    Form1->Show();  // the windows live on for the other tests
  }

  // Each large letter's glyph lies over its run of blanks in the statement and over no
  // other word, whatever the lines of the statement happen to be.
  void lettersStandInTheStatementsGaps_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("after");
    // clang-format off
    QTest::newRow("m") << "Label1" << "масою";
    QTest::newRow("r") << "Label7" << "пароутворення";
    QTest::newRow("Q") << "Label6" << "дорівнює";
    // clang-format on
  }
  void lettersStandInTheStatementsGaps() {
    QFETCH(QString, letter);
    QFETCH(QString, after);
    const VclLabel* sentence = Form1->Label2;
    const auto* glyph = testing::Find<VclLabel>(Form1->Client(), letter);
    QVERIFY(glyph);
    const QRect run = sentence->BlankRunAfter(after).translated(sentence->pos());
    QVERIFY(!run.isNull());
    QVERIFY2(run.width() >= 20, "the gap is a run of several blanks");
    const QRect ink = QFontMetrics(glyph->font())
                          .tightBoundingRect(glyph->Text())
                          .translated(glyph->pos() + QPoint(0, glyph->Ascent()));
    QVERIFY2(ink.left() >= run.left() && ink.right() <= run.right(),
             qPrintable(QStringLiteral("ink %1..%2, gap %3..%4")
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(run.left())
                            .arg(run.right())));
    QVERIFY(ink.intersects(run));  // on the gap's line
    // The word before the gap, found on its line of the statement, ends left of the glyph.
    const QFontMetrics fm(sentence->font());
    QRect word;
    for (const VclLabel::Line& line : sentence->Lines()) {
      const qsizetype at = line.Text.indexOf(after);
      if (at < 0) continue;
      const QPoint start(line.X + fm.horizontalAdvance(line.Text.left(at)), line.Top + fm.ascent());
      word = fm.tightBoundingRect(after).translated(sentence->pos() + start);
    }
    QVERIFY2(!word.isNull(), "the word is on a line of the statement");
    QVERIFY2(
        word.right() < ink.left(),
        qPrintable(
            QStringLiteral("word ends at %1, glyph from %2").arg(word.right()).arg(ink.left())));
    QVERIFY(word.intersects(QRect(0, run.top(), 10000, run.height())));  // on the gap's line
  }

  void mainWindowPixels() {
    Form1->Show();
    testing::SaveShot(Form1, "main");
    const QImage shot = testing::GrabClient(Form1);
    QVERIFY(Near(shot.pixelColor(3, 200), kStripBlue));    // left strip
    QVERIFY(Near(shot.pixelColor(625, 200), kStripBlue));  // right strip
    QVERIFY(Near(shot.pixelColor(300, 376), kStripBlue));  // bottom strip
    // The large letters are aqua over the statement.
    int aqua = 0;
    const QRect letterBox = Form1->Label1->geometry();
    for (int y = letterBox.top(); y <= letterBox.bottom(); ++y)
      for (int x = letterBox.left(); x <= letterBox.right(); ++x)
        if (Near(shot.pixelColor(x, y), QColor(0, 255, 255), 10)) ++aqua;
    QVERIFY(aqua > 60);
  }

  // Each item of the main menu, under its heading, opens its window and no other; "Вихід"
  // ends the program.
  void menuOpensItsWindows_data() {
    QTest::addColumn<int>("at");
    for (int at = 0; at < int(std::size(kMenu)); ++at) QTest::newRow(kMenu[at].Item) << at;
  }
  void menuOpensItsWindows() {
    QFETCH(int, at);
    const MenuItem& item = kMenu[at];
    QMenu* menu = Form1->*item.Menu;
    QAction* action = Form1->*item.Action;
    QCOMPARE(menu->title(), QString::fromUtf8(item.Heading));
    QCOMPARE(Form1->MainMenu1->actions().size(), 4);
    QCOMPARE(Form1->MainMenu1->actions().indexOf(menu->menuAction()), item.Place);
    QCOMPARE(action->text(), QString::fromUtf8(item.Caption));
    QVERIFY(menu->actions().contains(action));
    Form1->Show();
    if (item.Opens[0] == '\0') {  // ends the program
      QTimer::singleShot(0, Form1, [action] { action->trigger(); });
      QCOMPARE(QApplication::exec(), 0);
      QVERIFY(!Form1->isVisible());
      Form1->Show();  // the windows live on for the other tests
      return;
    }
    VclForm* opened = testing::FormNamed(QString::fromLatin1(item.Opens));
    QVERIFY(opened);
    action->trigger();
    for (VclForm* form : Registry::Forms())
      QVERIFY2(form->isVisible() == (form == Form1 || form == opened),
               qPrintable(form->windowTitle()));
  }

  void pictureButtonFace_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("81 x 33") << QSize(81, 33) << QPoint(2 - 3, 2 - 1);
    QTest::newRow("89 x 33") << QSize(89, 33) << QPoint(2 + 0, 2 - 1);
    QTest::newRow("larger than the face") << QSize(95, 41) << QPoint(2 + 3, 2 + 2);
  }
  void pictureButtonFace() {
    QFETCH(QSize, size);
    QFETCH(QPoint, origin);
    QWidget host;
    auto* button = new PictureButton(&host, QStringLiteral(":/assets/face_ok.png"));
    button->resize(size);
    QCOMPARE(button->FaceOrigin(), origin);
    const QImage face = Picture(QStringLiteral(":/assets/face_ok.png"));
    QCOMPARE(face.size(), QSize(85, 33));
    const QImage up = button->grab().toImage();
    // Inside the frame the button shows the face at its origin; the frame is not covered.
    const QPoint inner(size.width() / 2, size.height() / 2);
    QCOMPARE(up.pixelColor(inner), face.pixelColor(inner - origin));
    // Every pixel: the face where it lies inside the frame, elsewhere what a button without
    // a face shows there (its frame, and its plain inside around a smaller face).
    PictureButton bare(&host, QStringLiteral(":/assets/missing.png"));
    bare.resize(size);
    const QImage plain = bare.grab().toImage();
    const QRect within = QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2);
    const QRect faceAt(origin, face.size());
    int wrong = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const QPoint at(x, y);
        const bool onFace = within.contains(at) && faceAt.contains(at);
        wrong +=
            up.pixelColor(at) != (onFace ? face.pixelColor(at - origin) : plain.pixelColor(at));
      }
    }
    QCOMPARE(wrong, 0);
    // Held down, the face moves one pixel right and down.
    SendMouse(button, QEvent::MouseButtonPress, inner, Qt::LeftButton);
    QVERIFY(button->isDown());
    const QImage down = button->grab().toImage();
    QCOMPARE(down.pixelColor(inner), face.pixelColor(inner - origin - QPoint(1, 1)));
    SendMouse(button, QEvent::MouseButtonRelease, inner, Qt::NoButton);
  }

  void pictureButtonClicks() {
    QWidget host;
    auto* button = new PictureButton(&host, QStringLiteral(":/assets/face_ok.png"));
    button->setGeometry(0, 0, 89, 33);
    host.resize(200, 100);
    int clicks = 0;
    connect(button, &PictureButton::clicked, &host, [&clicks] { ++clicks; });
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Acts on release over the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 15));
    QCOMPARE(clicks, 1);
    // Moving off while held shows it raised and cancels the click.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(40, 15), Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, QPoint(150, 60), Qt::LeftButton);
    QVERIFY(!button->isDown());
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(150, 60), Qt::NoButton);
    QCOMPARE(clicks, 1);
    // A double click counts as two clicks, whether the second press comes as a press and a
    // double click or as a double click alone.
    const QPoint at(40, 15);
    for (bool pressToo : {false, true}) {
      const int before = clicks;
      SendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton);
      SendMouse(button, QEvent::MouseButtonRelease, at, Qt::NoButton);
      if (pressToo) SendMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton);
      SendMouse(button, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
      SendMouse(button, QEvent::MouseButtonRelease, at, Qt::NoButton);
      QCOMPARE(clicks, before + 2);
    }
    // Not worked from the keyboard.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks, 5);
  }

  void applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("our program")                << "/usr/bin/kalorina"     << "kalorina";
    QTest::newRow("upper case with extension")  << "C:/PROGS/DEMO.EXE"     << "Demo";
    QTest::newRow("cut at the first full stop") << "/opt/Kalorina.x86.bin" << "Kalorina";
    QTest::newRow("first letter kept as it is") << "kALORINA"              << "kalorina";
    // clang-format on
  }
  void applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
  }

  void fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("letter")                      << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("already a full stop")         << "Done."                   << "Done.";
    QTest::newRow("digit sorts above")           << "Position 5"              << "Position 5.";
    QTest::newRow("closing bracket sorts below") << "(2.5)"                   << "(2.5)";
    QTest::newRow("question mark sorts above")   << "Чому?"                   << "Чому?.";
    // clang-format on
  }
  void fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithFullStop(message), shown);
  }

  void failureBoxIsModalWithStopIconAndTitle() {
    Form1->Show();
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      modal = box->windowModality() == Qt::ApplicationModal;
      buttons = int(box->buttons().size());
      box->done(QMessageBox::Ok);
    });
    ShowFailure(QStringLiteral("Floating point division by zero"));
    QCOMPARE(text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(title, ApplicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(modal);
    QCOMPARE(buttons, 1);
    QVERIFY(Form1->isVisible());
  }

  // The failure box offers no minimise or maximise; minimised all the same (a manager may
  // offer it anyway), it comes back at once.
  void failureBoxCannotBeLost() {
    Form1->Show();
    Qt::WindowFlags flags;
    bool minimisedThenBack = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      flags = box->windowFlags();
      box->showMinimized();
      minimisedThenBack = QTest::qWaitFor([box] { return !box->isMinimized(); });
      box->done(QMessageBox::Ok);
    });
    ShowFailure(QStringLiteral("Floating point overflow"));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(minimisedThenBack);
  }

  // A refused entry's failure box leaves nothing behind once it is closed: no widget, no
  // window, no object under the application, no accessible face; after one box (which may
  // set up what every later box shares) twenty more change none of the counts.
  void failureBoxesLeaveNothingBehind() {
    Form3->Show();
    QAccessible::installUpdateHandler([](QAccessibleEvent*) {});  // as with a screen reader
    QList<QAccessible::Id> faces;
    auto refuse = [&faces](int turn) {
      Form3->Edit2->setText(QStringLiteral("%1 кДж").arg(turn));
      QTimer::singleShot(0, [&faces] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        faces << QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box));
        box->done(QMessageBox::Ok);
      });
      Form3->SpeedButton1Click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto counts = [] {
      return QList<qsizetype>{
          QApplication::allWidgets().size(), QApplication::topLevelWidgets().size(),
          QGuiApplication::allWindows().size(), qApp->findChildren<QObject*>().size()};
    };
    refuse(0);
    const QList<qsizetype> before = counts();
    for (int turn = 1; turn <= 20; ++turn) refuse(turn);
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(faces.size(), 21);
    QCOMPARE(counts(), before);
    for (const QAccessible::Id face : faces) QVERIFY(!QAccessible::accessibleInterface(face));
  }

  void brokenPicturesNeverCrash() {
    QFile file(QStringLiteral(":/assets/strip.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    const QImage whole = DecodeJpeg(jpeg);
    QCOMPARE(whole.size(), QSize(142, 55));
    QVERIFY(Near(whole.pixelColor(70, 27), kStripBlue, 2));
    QVERIFY(DecodeJpeg(jpeg.left(jpeg.size() / 2)).isNull());
    QVERIFY(DecodeJpeg(jpeg.left(10)).isNull());
    QVERIFY(DecodeJpeg(QByteArray("not a picture at all")).isNull());
    QVERIFY(DecodeJpeg(QByteArray()).isNull());
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919) & 0xff);
    QVERIFY(DecodeJpeg(garbage).isNull());
    // Stored pixels read back exactly; cut, mislabelled or of a wrong size, not read at all.
    const QByteArray stored = StorePixels(whole);
    QCOMPARE(StoredPixels(stored), whole);
    QVERIFY(StoredPixels(stored.left(stored.size() - 1)).isNull());
    QVERIFY(StoredPixels(stored.left(11)).isNull());
    QVERIFY(StoredPixels(QByteArray("PIX2") + stored.mid(4)).isNull());
    QVERIFY(StoredPixels(stored.left(4) + QByteArray(8, '\0') + stored.mid(12)).isNull());
    // Rows not aligned as a QImage needs them are copied.
    const QByteArray shifted = ' ' + stored;
    QCOMPARE(StoredPixels(QByteArrayView(shifted).sliced(1)), whole);
    // A box whose picture is missing shows what lies under it.
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    host.setPalette(pal);
    host.resize(40, 40);
    auto* box = new PictureBox(&host, QStringLiteral(":/assets/missing.jpg"), false);
    box->setGeometry(0, 0, 40, 40);
    QCOMPARE(host.grab().toImage().pixelColor(20, 20), kSkyBlue);
  }

  void labelsWrapAndSizeToTheirText() {
    QWidget host;
    host.resize(600, 400);
    VclLabel::Look look;
    look.Font = FontStyle{24};
    look.WordWrap = true;
    VclLabel label(&host, QStringLiteral("Питому теплоту пароутворення"), QRect(92, 311, 192, 58),
                   look);
    QCOMPARE(label.pos(), QPoint(92, 311));
    QCOMPARE(label.Lines().size(), 2);
    QVERIFY(label.width() <= 192);
    QCOMPARE(label.height(), 2 * label.LineHeight());
    // A word longer than the width stays whole and widens the label.
    VclLabel narrow(&host, QStringLiteral("Пароутворення"), QRect(0, 0, 30, 10), look);
    QCOMPARE(narrow.Lines().size(), 1);
    QVERIFY(narrow.width() > 30);
    // Kept size: the stored rectangle stays whatever the text.
    look.FixedSize = true;
    VclLabel fixed(&host, QStringLiteral("m"), QRect(5, 6, 48, 57), look);
    QCOMPARE(fixed.geometry(), QRect(5, 6, 48, 57));
  }

  // Each control is bound to the member of its name and type; what does not fit is named
  // (and stops the program when a window is made).
  void bindingNamesWhatDoesNotFit_data() {
    QTest::addColumn<int>("at");
    for (int at = 0; at < int(std::size(kBindingCases)); ++at)
      QTest::newRow(kBindingCases[at].Tag) << at;
  }
  void bindingNamesWhatDoesNotFit() {
    QFETCH(int, at);
    const BindingCase& bind = kBindingCases[at];
    QWidget host;
    const Controls made = BuildControls(&host, kTwoControls);
    Two window;
    const std::optional<QString> problem = TryBindControls(window, made, bind.Bindings);
    QCOMPARE(problem.value_or(QString()), QString::fromLatin1(bind.Problem));
    if (!problem) {
      QCOMPARE(window.Edit1, host.findChild<QLineEdit*>("Edit1"));
      QCOMPARE(window.Label1, testing::Find<VclLabel>(&host, QStringLiteral("Label1")));
    }
  }

  void questionWindowChoicesOpenTheirCalculators_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("calculator");
    // clang-format off
    QTest::newRow("Q") << "RadioButton2" << "Form4";
    QTest::newRow("m") << "RadioButton1" << "Form3";
    QTest::newRow("r") << "RadioButton5" << "Form7";
    // clang-format on
  }
  void questionWindowChoicesOpenTheirCalculators() {
    QFETCH(QString, choice);
    QFETCH(QString, calculator);
    VclForm* const opened = testing::FormNamed(calculator);
    QVERIFY(opened);
    Form1->SpeedButton2->click();  // "Продовжити"
    QVERIFY(Form2->isVisible());
    auto* radio = Form2->Client()->findChild<QRadioButton*>(choice);
    QVERIFY(radio);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(radio->isChecked());
    QVERIFY(opened->isVisible());
    QVERIFY(!Form2->isVisible());
    // Opened again, the choice is still checked; a click on it opens its calculator again.
    opened->close();
    Form1->N21->trigger();  // "Запустити"
    QVERIFY(radio->isChecked());
    int checked = 0;
    for (auto* r : Form2->Client()->findChildren<QRadioButton*>()) checked += r->isChecked();
    QCOMPARE(checked, 1);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(opened->isVisible());
    QVERIFY(!Form2->isVisible());
  }

  // The keyboard's focus mark on a round choice stands out on the sky-blue ground: the mark
  // focused by the keyboard has near-black pixels, the same mark unfocused has none.
  void roundChoiceShowsTheKeyboardFocus() {
    Form1->SpeedButton2->click();  // "Продовжити"
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QRadioButton* radio = Form2->RadioButton2;
    const auto darkPixels = [radio] {
      const QImage image = radio->grab().toImage();
      int dark = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 80;
      return dark;
    };
    radio->clearFocus();
    const int unfocused = darkPixels();
    Form2->setAttribute(Qt::WA_KeyboardFocusChange);
    radio->setFocus(Qt::TabFocusReason);
    const int focused = darkPixels();
    Form2->close();
    QCOMPARE(unfocused, 0);
    QVERIFY2(focused >= 20, qPrintable(QStringLiteral("%1 dark pixels").arg(focused)));
  }

  // A click on a choice's large letter or on its description acts as a click on its radio
  // button; a click elsewhere in the window does nothing.
  void questionWindowLabelsClickTheirChoice_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("choice");      // empty: nothing happens
    QTest::addColumn<QString>("calculator");  // the window the choice opens
    // clang-format off
    QTest::newRow("letter Q")         << "Label9"  << "RadioButton2" << "Form4";
    QTest::newRow("description of Q") << "Label12" << "RadioButton2" << "Form4";
    QTest::newRow("letter m")         << "Label3"  << "RadioButton1" << "Form3";
    QTest::newRow("description of m") << "Label10" << "RadioButton1" << "Form3";
    QTest::newRow("letter r")         << "Label2"  << "RadioButton5" << "Form7";
    QTest::newRow("description of r") << "Label13" << "RadioButton5" << "Form7";
    QTest::newRow("the question")     << "Label1"  << ""             << "";
    QTest::newRow("the cloud")        << "Image1"  << ""             << "";
    // clang-format on
  }
  void questionWindowLabelsClickTheirChoice() {
    QFETCH(QString, label);
    QFETCH(QString, choice);
    QFETCH(QString, calculator);
    VclForm* const calculators[] = {Form4, Form3, Form7};
    Form2->Show();
    auto* group = Form2->RadioButton2->group();
    if (group) group->setExclusive(false);
    for (auto* r : Form2->Client()->findChildren<QRadioButton*>()) r->setChecked(false);
    if (group) group->setExclusive(true);
    auto* target = Form2->Client()->findChild<QWidget*>(label);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    if (choice.isEmpty()) {
      QVERIFY(Form2->isVisible());
      for (VclForm* form : calculators) QVERIFY(!form->isVisible());
      for (auto* r : Form2->Client()->findChildren<QRadioButton*>()) QVERIFY(!r->isChecked());
      return;
    }
    auto* radio = Form2->Client()->findChild<QRadioButton*>(choice);
    QVERIFY(radio);
    VclForm* const opened = testing::FormNamed(calculator);
    QVERIFY(opened);
    QVERIFY(radio->isChecked());
    QVERIFY(opened->isVisible());
    QVERIFY(!Form2->isVisible());
    // The right button, or a press that ends outside the label, chooses nothing.
    opened->close();
    Form2->Show();
    QTest::mouseClick(target, Qt::RightButton, {}, target->rect().center());
    QVERIFY(Form2->isVisible());
    SendMouse(target, QEvent::MouseButtonPress, target->rect().center(), Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, QPoint(-5, -5), Qt::NoButton);
    QVERIFY(Form2->isVisible());
    QVERIFY(!opened->isVisible());
  }

  void questionWindowFromTheKeyboard_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("calculator");
    // clang-format off
    QTest::newRow("Q")                           << QList<int>{Qt::Key_Q}                                  << "Form4";
    QTest::newRow("Й on the Q key")              << QList<int>{0x0419}                                     << "Form4";
    QTest::newRow("M")                           << QList<int>{Qt::Key_M}                                  << "Form3";
    QTest::newRow("Ь on the M key")              << QList<int>{0x042C}                                     << "Form3";
    QTest::newRow("R")                           << QList<int>{Qt::Key_R}                                  << "Form7";
    QTest::newRow("К on the R key")              << QList<int>{0x041A}                                     << "Form7";
    QTest::newRow("down, Enter")                 << QList<int>{Qt::Key_Down, Qt::Key_Return}               << "Form3";
    QTest::newRow("down, down, Space")           << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}  << "Form7";
    QTest::newRow("up wraps to the last, Enter") << QList<int>{Qt::Key_Up, Qt::Key_Enter}                  << "Form7";
    QTest::newRow("right, left, Space")          << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Space} << "Form4";
    // clang-format on
  }
  void questionWindowFromTheKeyboard() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, calculator);
    VclForm* const calculators[] = {Form4, Form3, Form7};
    VclForm* const opened = testing::FormNamed(calculator);
    QVERIFY(opened);
    Form2->Show();
    Form2->RadioButton2->setFocus();
    for (qsizetype i = 0; i < keys.size(); ++i) {
      QWidget* focused = Form2->focusWidget();
      QVERIFY(focused);
      const int key = keys[i];
      if (key >= 0x400)  // keyClick cannot send a Cyrillic letter
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key(key), QString(QChar(key)), {});
      else
        QTest::keyClick(focused, Qt::Key(key), Qt::NoModifier);
      // Moving between the choices opens nothing.
      if (i + 1 < keys.size())
        for (VclForm* form : calculators) QVERIFY(!form->isVisible());
    }
    QVERIFY(opened->isVisible());
    QVERIFY(!Form2->isVisible());
    for (VclForm* form : calculators) form->close();
  }

  // An entry box's and a list field's own right-click menu speaks Ukrainian: every item is
  // Cyrillic (its mnemonic and shortcut aside); a read-only box offers only copying.
  void contextMenusAreUkrainian_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("items");
    // clang-format off
    QTest::newRow("heat entry")            << "Form3" << "Edit2"     << 7;
    QTest::newRow("result box, read-only") << "Form3" << "Edit1"     << 2;
    QTest::newRow("mass list field")       << "Form3" << "ComboBox1" << 7;
    QTest::newRow("heat list field")       << "Form4" << "ComboBox1" << 7;
    // clang-format on
  }
  void contextMenusAreUkrainian() {
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(int, items);
    VclForm* const window = testing::FormNamed(form);
    QVERIFY(window);
    window->Show();
    QWidget* target = window->Client()->findChild<QWidget*>(control);
    QVERIFY2(target, qPrintable(control));
    if (auto* list = qobject_cast<QComboBox*>(target)) target = list->lineEdit();
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    testing::SaveShot(menu, QStringLiteral("menu-%1-%2").arg(form, control));
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    menu->close();
    QCOMPARE(texts.size(), items);
    for (const QString& text : texts) {
      bool cyrillic = !text.isEmpty();
      for (const QChar ch : text)
        cyrillic = cyrillic && (ch.script() == QChar::Script_Cyrillic || ch == QLatin1Char(' ') ||
                                ch == QLatin1Char('&'));
      QVERIFY2(cyrillic, qPrintable(texts.join(QStringLiteral(" | "))));
    }
  }

  void questionWindowPixels() {
    Form2->Show();
    testing::SaveShot(Form2, "question");
    const QImage shot = testing::GrabClient(Form2);
    QVERIFY(Near(shot.pixelColor(3, 200), kStripBlue));    // left strip
    QVERIFY(Near(shot.pixelColor(540, 200), kStripBlue));  // right strip
    QVERIFY(Near(shot.pixelColor(300, 8), kStripBlue));    // top strip
    QVERIFY(Near(shot.pixelColor(300, 440), kStripBlue));  // bottom strip
    QCOMPARE(shot.pixelColor(30, 300), kSkyBlue);          // window colour
  }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
