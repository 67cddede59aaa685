// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

const char* const kProgramVersion = KALORINA_VERSION;

const char* const kNeedsDesktopMessage =
    "kalorina: програмі потрібен графічний робочий стіл, а дисплея немає або його не вдалося "
    "відкрити / Kalorina needs a graphical desktop: there is no display or it cannot be opened";

namespace {

constexpr std::string_view kHelp =
    "Використання / usage: kalorina [--help | --version]\n"
    "\n"
    "Калорина — навчальна програма зі шкільної фізики: задачі на пароутворення і\n"
    "конденсацію (Q = r·m), картки з означеннями, «магічний трикутник».\n"
    "Kalorina is a teaching program for school physics, in Ukrainian: problems on\n"
    "vaporisation and condensation (Q = r·m), definition cards, the magic triangle.\n"
    "\n"
    "  --help     ця довідка / this help\n"
    "  --version  версія програми / the program's version\n"
    "\n"
    "Інших параметрів програма не має; вона не читає і не записує жодних файлів.\n"
    "The program takes no other options; it reads and writes no files.\n";

// An argument as the refusal quotes it: control characters (a line break among them)
// shown as '?', so that the message stays on one line.
std::string Quoted(std::string_view argument) {
  std::string shown;
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    shown += (byte < 0x20 || byte == 0x7f) ? '?' : c;
  }
  return shown;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Messages held back while the application object is being made.
struct HeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// Whether a Wayland compositor listens on the socket WAYLAND_DISPLAY names.
bool WaylandListens() {
  const std::string name = Variable("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  const std::string path = name.front() == '/' ? name : Variable("XDG_RUNTIME_DIR") + '/' + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool listens =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return listens;
}

// Whether an X server accepts the program on DISPLAY.
bool XListens() {
  if (Variable("DISPLAY").empty()) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool listens = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return listens;
}

// Standard error while the platform starts: the X library writes a server's reason for
// refusing the program there itself, outside Qt's messages (which the watch holds), so it goes
// nowhere until the watch ends.
int savedStandardError = -1;
void SilenceStandardError() {
  std::fflush(stderr);
  savedStandardError = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedStandardError >= 0 && nowhere >= 0) {
    dup2(nowhere, STDERR_FILENO);
  } else if (savedStandardError >= 0) {
    close(savedStandardError);
    savedStandardError = -1;
  }
  if (nowhere >= 0) close(nowhere);
}
void RestoreStandardError() {
  if (savedStandardError < 0) return;
  std::fflush(stderr);
  dup2(savedStandardError, STDERR_FILENO);
  close(savedStandardError);
  savedStandardError = -1;
}

void WatchingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The platform plugin could not start: Qt would abort with its own advice next. Where a
    // display is there all the same (a platform name mistyped, a plugin missing), Qt's own
    // words after the line say why; where there is none, the line says all. The displays are
    // asked while standard error still goes nowhere (the X library writes a refusing
    // server's reason there).
    const bool displayThere = XListens() || WaylandListens();
    RestoreStandardError();
    std::fputs(kNeedsDesktopMessage, stderr);
    std::fputc('\n', stderr);
    if (displayThere) {
      for (const HeldMessage& message : held)
        std::fprintf(stderr, "%s\n", message.Text.toLocal8Bit().constData());
      std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

std::optional<int> HandleArguments(std::span<const char* const> arguments, std::ostream& out,
                                   std::ostream& err) {
  if (arguments.empty()) return std::nullopt;
  const std::string_view first = arguments[0] ? arguments[0] : "";
  if (arguments.size() == 1 && first == "--help") {
    out << kHelp;
    return 0;
  }
  if (arguments.size() == 1 && first == "--version") {
    out << "kalorina " << kProgramVersion << '\n';
    return 0;
  }
  if (first == "--help" || first == "--version") {
    const std::string extra = Quoted(arguments[1] ? arguments[1] : "");
    err << "kalorina: зайвий параметр «" << extra << "» / unexpected argument '" << extra
        << "' (kalorina --help)\n";
    return 2;
  }
  const std::string shown = Quoted(first);
  err << "kalorina: невідомий параметр «" << shown << "» / unknown option '" << shown
      << "' (kalorina --help)\n";
  return 2;
}

DisplayEnvironment ReadDisplayEnvironment() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

bool HasDisplay(const DisplayEnvironment& env) {
  return !env.Display.empty() || !env.WaylandDisplay.empty() || !env.QpaPlatform.empty();
}

std::string ChoosePlatform(const DisplayEnvironment& env) {
  if (env.QpaPlatform.empty() && !env.Display.empty() && !env.WaylandDisplay.empty()) {
    return "xcb";
  }
  return "";
}

void BeginDisplayWatch() {
  held.clear();
  SilenceStandardError();
  previousHandler = qInstallMessageHandler(WatchingHandler);
}

void DropDisplayWatch() {
  RestoreStandardError();
  qInstallMessageHandler(previousHandler);
  held.clear();
}

void EndDisplayWatch() {
  RestoreStandardError();
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
    previousHandler(message.Type, context, message.Text);
  }
  held.clear();
}
