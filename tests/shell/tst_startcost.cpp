// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up leaves undone until a pupil can see it, and what it never loads: every window
// is made at start, but only the main window's texts are measured; a window's texts are
// measured before it is first shown; a substance list is made when first needed, and its
// drop-down list when it is first dropped;
// the main window's pictures are stored decoded; the pictures are decoded without loading Qt's
// image plugins; and text is drawn from the program's own faces, also where the system has the same
// faces installed; no window runs the text shaper; and off the X platform, no connection to an X
// server is opened, even where one is named.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QResource>
#include <QStyleOptionViewItem>
#include <QSvgRenderer>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <thread>

#include "Unit1.h"
#include "Unit21.h"
#include "Unit3.h"
#include "Unit4.h"
#include "access/access.h"
#include "cards.h"
#include "controls.h"
#include "form.h"
#include "look.h"
#include "pictures.h"
#include "registry.h"
#include "shaper.h"
#include "support.h"

namespace {

// The labels of a window and whether each has measured its text.
QList<bool> Measured(const QWidget* window) {
  QList<bool> measured;
  for (const QWidget* widget : window->findChildren<QWidget*>())
    if (const auto* label = dynamic_cast<const VclLabel*>(widget))
      measured.append(label->Measured());
  return measured;
}

// A stand-in X server: listens on the socket of a free display number and counts the clients
// that connect, closing each at once (so a client gives up instead of waiting for an answer).
class ListeningDisplay {
 public:
  ListeningDisplay() {
    ::mkdir("/tmp/.X11-unix", 01777);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    for (int n = 1900; n < 2000 && Number < 0; ++n) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      Path = QByteArray("/tmp/.X11-unix/X") + QByteArray::number(n);
      qstrncpy(address.sun_path, Path.constData(), sizeof address.sun_path);
      if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) Number = n;
    }
    if (Number < 0 || ::listen(fd_, 8) != 0) return;
    listener_ = std::thread([this] {
      while (!stop_) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0 || (waiting.revents & POLLIN) == 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        ++Connections;
        ::close(client);
      }
    });
  }
  ~ListeningDisplay() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    if (listener_.joinable()) listener_.join();
    ::close(fd_);
    if (Number >= 0) ::unlink(Path.constData());
  }
  int Number = -1;
  QByteArray Path;
  std::atomic<int> Connections = 0;

 private:
  int fd_ = -1;
  std::atomic<bool> stop_ = false;
  std::thread listener_;
};

}  // namespace

class StartCostTest : public QObject {
  Q_OBJECT

 private slots:
  // Made as the program makes them at start: every window, the main one shown.
  void initTestCase() {
    PrepareApplication();
    AttachAccessibility();
    iconSizesAtStart_ = QApplication::windowIcon().availableSizes();
    Registry::CreateForms();
    QCOMPARE(Registry::Forms().size(), 19);
  }
  void cleanupTestCase() { Registry::DestroyForms(); }

  void onlyTheShownWindowMeasuresItsTexts() {
    for (const VclForm* form : Registry::Forms()) {
      const QList<bool> measured = Measured(form);
      QVERIFY2(!measured.isEmpty(), qPrintable(form->windowTitle()));
      QVERIFY2(!measured.contains(true), qPrintable(form->windowTitle()));
    }
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(!Measured(Form1).contains(false));
    for (const VclForm* form : Registry::Forms())
      if (form != Form1) QVERIFY2(!Measured(form).contains(true), qPrintable(form->windowTitle()));
  }

  // The windows made before the event loop runs carry the small icon alone; the large one is
  // added once the loop runs, for every window (the main window shown).
  void theLargeIconIsAddedOnceTheEventLoopRuns() {
    QCOMPARE(iconSizesAtStart_, QList<QSize>{QSize(32, 32)});
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::windowIcon().availableSizes(),
             (QList<QSize>{QSize(32, 32), QSize(128, 128)}));
    QCOMPARE(Form1->windowHandle()->icon().availableSizes(),
             (QList<QSize>{QSize(32, 32), QSize(128, 128)}));
  }

  // The substance lists are made when first needed: as their window is first shown, or as a
  // screen reader switches on (also in a window never shown), in the place they are met.
  void substanceListsAreMadeWhenFirstNeeded() {
    const auto list = [](VclForm* form) {
      return form->Client()->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    };
    QCOMPARE(list(Form3), nullptr);
    QCOMPARE(list(Form4), nullptr);
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    QVERIFY(list(Form3) != nullptr);
    QVERIFY(list(Form3)->isVisible());
    QCOMPARE(list(Form3), Form3->ComboBox1());
    QCOMPARE(list(Form3)->count(), 5);
    QCOMPARE(Form3->Edit3->nextInFocusChain(), list(Form3));
    Form3->close();
    QCOMPARE(list(Form4), nullptr);
    QAccessible::setActive(true);
    QComboBox* made = list(Form4);
    QAccessible::setActive(false);
    QVERIFY(made != nullptr);
    QCOMPARE(made, Form4->ComboBox1());
    QCOMPARE(Form4->Edit3->nextInFocusChain(), made);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(made);
    QVERIFY(face != nullptr);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    // Shown with its window (which stays unopened here: a later check needs one).
    QVERIFY(made->isVisibleTo(Form4));
  }

  // The substance lists are made without their drop-down lists (an item view, its frame and
  // scroll bars): each is made when the list is first dropped, with rows 13 pixels high.
  void listsAreMadeWithoutTheirDropDownLists() {
    for (DropList* list : {Form3->ComboBox1(), Form4->ComboBox1()}) {
      QVERIFY(list->isEditable());
      QVERIFY(list->lineEdit() != nullptr);
      QCOMPARE(list->findChildren<QAbstractItemView*>(), QList<QAbstractItemView*>());
    }
    Form3->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
    QCOMPARE(Form3->ComboBox1()->findChildren<QAbstractItemView*>(), QList<QAbstractItemView*>());
    Form3->ComboBox1()->showPopup();
    QAbstractItemView* view = Form3->ComboBox1()->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    for (int row = 0; row < Form3->ComboBox1()->count(); ++row)
      QCOMPARE(view->visualRect(view->model()->index(row, 0)).height(), 13);
    // 13 pixels whatever the font (a stock row would grow with it).
    QStyleOptionViewItem large;
    large.font = MakeFont(FontStyle{30});
    large.fontMetrics = QFontMetrics(large.font);
    QCOMPARE(view->itemDelegate()->sizeHint(large, view->model()->index(0, 0)).height(), 13);
    Form3->ComboBox1()->hidePopup();
    Form3->close();
  }

  // The pictures the main window shows are stored decoded, exactly as their JPEGs decode.
  void theMainWindowsPicturesAreStoredDecoded_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("frame strip") << "strip.jpg";
    QTest::newRow("marble") << "marble.jpg";
  }
  void theMainWindowsPicturesAreStoredDecoded() {
    QFETCH(QString, name);
    QVERIFY(QResource(QStringLiteral(":/pixels/") + name).isValid());
    QFile jpeg(QStringLiteral(":/assets/") + name);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    const QImage decoded = DecodeJpeg(jpeg.readAll());
    QVERIFY(!decoded.isNull());
    const QImage stored = Picture(QStringLiteral(":/assets/") + name);
    QCOMPARE(stored.format(), decoded.format());
    QCOMPARE(stored, decoded);
  }

  // The main window's waves are stored drawn on the marble beneath them: painted from there,
  // the window shows what the SVG picture drawn on the marble shows, pixel for pixel.
  void theWavesAreStoredAsDrawnOnTheMarble() {
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QList<QWidget*> hidden;
    for (QWidget* widget : Form1->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (widget != Form1->Image1 && widget != Form1->Image5 && widget->isVisible()) {
        widget->hide();
        hidden.append(widget);
      }
    const QRect waves = Form1->Image5->geometry();
    QCOMPARE(Form1->Image5->grab().devicePixelRatio(), 1.0);
    const QImage stored = Form1->Client()->grab(waves).toImage();
    Form1->Image5->hide();
    QImage drawn = Form1->Client()->grab(waves).toImage();
    Form1->Image5->show();
    for (QWidget* widget : hidden) widget->show();
    QPainter painter(&drawn);
    QSvgRenderer svg(QStringLiteral(":/assets/waves.svg"));
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(waves.size())));
    painter.end();
    QCOMPARE(stored.convertToFormat(QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));
    QVERIFY(!DrawnPicture(QStringLiteral(":/assets/waves.svg"), waves.size()).isNull());
  }

  // A window first shown later has its texts measured and what stands by them placed before
  // it is drawn: the letters in their gaps, the labels sized to their texts.
  void aWindowShownLaterIsMeasuredBeforeItIsDrawn() {
    Form21->Show();
    QVERIFY(!Measured(Form21).contains(false));
    // The marker "Q" stands in the run of blanks after "з даної формули для".
    const QRect run = Form21->Label3->BlankRunAfter(QStringLiteral("з даної формули для"))
                          .translated(Form21->Label3->pos());
    QVERIFY(!run.isNull());
    QVERIFY(Form21->Label18->geometry().intersects(run));
    // A card's block takes the height of its lines.
    Form9->Show();
    const VclLabel* block = Form9->Label10;
    QCOMPARE(block->height(), block->LineHeight() * int(block->Lines().size()));
    Form21->close();
    Form9->close();
  }

  // Asking a label of a window no one has opened for its lines measures it at once.
  void askingForLinesMeasures() {
    VclLabel* heading = Form4->Label2;
    QVERIFY(!heading->Measured());
    QCOMPARE(heading->Lines().size(), 2);
    QVERIFY(heading->Measured());
  }

  // Decoding every picture of the program and drawing the main window load no image plugin
  // (Qt loads all of them to guess a format it is not told).
  void noImagePluginIsLoaded() {
    for (const char* path : {":/assets/strip.jpg", ":/assets/marble.jpg", ":/assets/triangle.jpg",
                             ":/assets/emblem.jpg", ":/assets/face_exit.png",
                             ":/assets/face_ok@2x.png", ":/assets/icon-128.png"})
      QVERIFY2(!Picture(QString::fromLatin1(path)).isNull(), path);
    (void)Form1->grab();
    QCOMPARE(testing::Mapped(QStringLiteral("/imageformats/")), QStringList());
  }

  // No window runs the text shaper: the main window drawn first, then every other as first
  // shown, with a pupil's typing in its first entry box (Qt's own texts, the menus and the
  // entry boxes included).
  void noWindowRunsTheShaper() {
    testing::ClearShaperCalls();
    (void)Form1->grab();
    QCOMPARE(testing::ShaperCalls(), 0);
    for (VclForm* form : Registry::Forms()) {
      form->Show();
      QVERIFY(QTest::qWaitForWindowExposed(form));
      auto* entry = form->findChild<QLineEdit*>();
      if (entry) testing::Type(entry, QStringLiteral("Ґедзь п'є 2,5·10"));
      (void)form->grab();
      if (entry) entry->clear();
      if (form != Form1) form->close();
      QVERIFY2(testing::ShaperCalls() == 0, qPrintable(form->windowTitle()));
    }
  }

  // Off the X platform (here the offscreen one) the program opens no X connection, also where
  // DISPLAY names a server that accepts: every kind of window shown, the frame asked for and
  // watched, activated, minimised and brought back.
  void noXConnectionOffTheXPlatform() {
    ListeningDisplay display;
    QVERIFY2(display.Number >= 0, "no free display socket");
    const QByteArray before = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":" + QByteArray::number(display.Number));
    for (VclForm* form : Registry::Forms()) {
      form->Show();
      QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    Form21->setWindowState(Qt::WindowMinimized);
    Form21->Show();
    Form4->setWindowState(Qt::WindowMinimized);
    Form4->Show();
    for (VclForm* form : Registry::Forms())
      if (form != Form1) form->close();
    QCoreApplication::processEvents();
    qputenv("DISPLAY", before);
    QCOMPARE(display.Connections.load(), 0);
  }

  // Each of the four faces is the program's own: where Liberation Sans is installed on the
  // system too, none of its files is opened.
  void textIsDrawnFromTheProgramsOwnFaces_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // clang-format off
    QTest::newRow("regular")     << false << false;
    QTest::newRow("bold")        << true  << false;
    QTest::newRow("italic")      << false << true;
    QTest::newRow("bold italic") << true  << true;
    // clang-format on
  }
  void textIsDrawnFromTheProgramsOwnFaces() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QImage image(200, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(MakeFont(FontStyle{24, bold, italic}));
    painter.drawText(10, 40, QStringLiteral("Кількість Qrm"));
    painter.end();
    QCOMPARE(testing::Mapped(QStringLiteral("LiberationSans")), QStringList());
  }

  // At start the main window is shown as soon as it is made, and the others are made while
  // the manager frames it: in the program's order, the main window first, none of them shown.
  void theMainWindowIsShownBeforeTheOthersAreMade() {
    Registry::DestroyForms();
    class FirstShown : public QObject {
     public:
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && Made < 0 && dynamic_cast<VclForm*>(watched)) {
          Shown = static_cast<QWidget*>(watched);
          Made = int(Registry::Forms().size());
        }
        return false;
      }
      QWidget* Shown = nullptr;
      int Made = -1;  // windows made when the first one was shown
    } first;
    qApp->installEventFilter(&first);
    Registry::Start();
    qApp->removeEventFilter(&first);
    QCOMPARE(first.Shown, Form1);
    QCOMPARE(first.Made, 1);
    QCOMPARE(Registry::Forms().size(), 19);
    QCOMPARE(Registry::Forms().first(), Form1);
    QCOMPARE(Registry::Forms().last(), Form21);
    for (const VclForm* form : Registry::Forms())
      QVERIFY2(form->isVisible() == (form == Form1), qPrintable(form->windowTitle()));
  }

 private:
  QList<QSize> iconSizesAtStart_;
};

// Started as the program starts: with its own font configuration, then the application.
int main(int argc, char** argv) {
  UseOwnFontConfiguration();
  QApplication app(argc, argv);
  StartCostTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_startcost.moc"
