// The product executable itself, as a user starts and ends it.

#include "child_process.h"

#include <gtest/gtest.h>

#include <string>

// After gtest: Xlib's macros (None, Bool, ...) would break its templates.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace veltrix::test {
namespace {

// The top-level client window the window manager lists for a process, or 0.
Window clientWindowOf(GPid pid) {
  Display* display = gdk_x11_get_default_xdisplay();
  Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  Window found = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), clients, 0, 1024, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) != Success || !data)
    return 0;
  auto* windows = reinterpret_cast<Window*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) {
    unsigned char* pidData = nullptr;
    unsigned long pidCount;
    if (XGetWindowProperty(display, windows[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &pidCount,
                           &after, &pidData) == Success && pidData) {
      if (pidCount == 1 && static_cast<GPid>(*reinterpret_cast<unsigned long*>(pidData)) == pid) found = windows[i];
      XFree(pidData);
    }
  }
  XFree(data);
  return found;
}

// Asks the window manager to close the window, as its close button or a task bar does.
void closeThroughWindowManager(Window window) {
  Display* display = gdk_x11_get_default_xdisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager or task bar: a direct user action
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(display);
}

TEST(ProductProcess, StopsWithAFailureCodeAndAFatalLineWhenItCannotOpenAWindow) {
  auto env = freshUserFolders();
  env["DISPLAY"] = "";
  env["WAYLAND_DISPLAY"] = "";
  ChildResult run = runChild({VELTRIX_DESKTOP_EXE}, env, 60);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("[Host] 致命错误: 运行应用失败"), std::string::npos) << run.err;
}

TEST(ProductProcess, LogsEachLoadedPageAndEndsWhenItsWindowIsClosed) {
  ChildProcess app({VELTRIX_DESKTOP_EXE}, freshUserFolders());
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(app.waitForError("[Host] 页面已加载: veltrix://app/app.html", 120)) << app.err();
  EXPECT_NE(app.err().find("[Host] 页面已加载: veltrix://app/index.html"), std::string::npos) << app.err();

  Window window = 0;
  for (int i = 0; i < 100 && !window; ++i, g_usleep(100000)) window = clientWindowOf(app.pid());
  ASSERT_NE(window, 0u) << "the window manager lists no window of the product";
  closeThroughWindowManager(window);
  ASSERT_TRUE(app.waitForExit(30)) << "still running after its window was closed";
  EXPECT_EQ(app.exitStatus(), 0) << app.err();
}

}  // namespace
}  // namespace veltrix::test
