// The window as the user meets it: title, size, limits, position and the start-up redirect.

#include "harness.h"
#include "setup_hook.h"

#include <gtest/gtest.h>

namespace veltrix::test {
namespace {

struct Size {
  int width, height;
};

// This is the widget's allocated size as GTK laid it out, which can lag behind or differ from what
// the page reports.
Size viewSize(WebKitWebView* view) {
  GtkAllocation a;
  gtk_widget_get_allocation(GTK_WIDGET(view), &a);
  return {a.width, a.height};
}

// -1 marks a failed evaluation. A successful one yields a bare JSON number such as 1280, which
// stoi reads.
Size pageSize(WebKitWebView* view) {
  auto w = evaluate(view, "window.innerWidth"), h = evaluate(view, "window.innerHeight");
  return {w.ok ? std::stoi(w.json) : -1, h.ok ? std::stoi(h.json) : -1};
}

// Both the widget and the page must report the size, because the page's window size follows the
// widget's with a delay.
bool settlesAt(WebKitWebView* view, Size want) {
  return spinUntil(
      [&] {
        Size v = viewSize(view), p = pageSize(view);
        return v.width == want.width && v.height == want.height && p.width == want.width &&
               p.height == want.height;
      },
      30000);
}

TEST(MainWindow, OpensOnTheStartPageAndEndsOnTheMainPageWithTheDefinedTitleAndInnerSize) {
  SharedHost& host = SharedHost::get();
  // The window opens on the start page, so waiting for /app.html covers both the first load and
  // the redirect.
  ASSERT_TRUE(waitForPage(host.view(), "/app.html")) << pageUri(host.view());
  EXPECT_EQ(pageUri(host.view()), "veltrix://app/app.html");
  EXPECT_STREQ(gtk_window_get_title(host.window->window()), "曜川 Veltrix — 心象回声");
  // 1280 by 800 must be both the allocation and the page's inner size, so nothing inside the
  // window takes space from the page.
  EXPECT_TRUE(settlesAt(host.view(), {1280, 800}));
  EXPECT_TRUE(gtk_window_get_resizable(host.window->window()));
  EXPECT_TRUE(gtk_window_get_decorated(host.window->window()));
  EXPECT_NE(gtk_window_get_icon_list(host.window->window()), nullptr);
}

// The test display runs in the C locale, which names no language; Intl calls would throw on it.
TEST(MainWindow, AnnouncesALanguageTheIntlFunctionsOfThePagesAccept) {
  SharedHost& host = SharedHost::get();
  ASSERT_TRUE(waitForPage(host.view(), "/app.html"));
  // navigator.language is passed straight to Intl; a tag Intl rejects would make the script throw
  // and leave ok false.
  auto formatted = evaluate(host.view(), "new Intl.NumberFormat(navigator.language).format(1234.5)");
  EXPECT_TRUE(formatted.ok) << formatted.error;
  // A quoted "c" would mean the C locale's name went through unchanged as the language tag.
  EXPECT_NE(evaluate(host.view(), "navigator.language").json, "\"c\"");
}

TEST(MainWindow, IsCentredOnTheScreen) {
  SharedHost& host = SharedHost::get();
  ASSERT_TRUE(waitForPage(host.view(), "/app.html"));
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(host.window->window()));
  GdkRectangle frame, monitor;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  gdk_monitor_get_geometry(gdk_display_get_monitor_at_window(gdk_display_get_default(), gdkWindow), &monitor);
  // This is the offset of the frame's centre from the monitor's centre, using integer halves. For
  // example, a 1280-wide frame at x 320 on a 1920-wide monitor gives (320 + 640) - 960 = 0.
  int dx = (frame.x + frame.width / 2) - (monitor.x + monitor.width / 2);
  int dy = (frame.y + frame.height / 2) - (monitor.y + monitor.height / 2);
  // A window manager's frame may shift the client by its title bar; the page area stays centred within it.
  EXPECT_LE(std::abs(dx), 32) << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
  EXPECT_LE(std::abs(dy), 32) << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
}

TEST(MainWindow, ResizesFreelyButNotBelowTheMinimumSize) {
  SharedHost& host = SharedHost::get();
  ASSERT_TRUE(waitForPage(host.view(), "/app.html"));
  struct Case {
    Size asked, got;
  };
  // Requests are clamped per dimension: 400x300 becomes 900x600, and 1000x500 keeps its width but
  // rises to height 600, so the minimum is 900 by 600. The last case restores the default size for
  // later tests that share this window.
  for (const Case& c : {Case{{400, 300}, {900, 600}}, Case{{1000, 500}, {1000, 600}},
                        Case{{1400, 900}, {1400, 900}}, Case{{1280, 800}, {1280, 800}}}) {
    gtk_window_resize(host.window->window(), c.asked.width, c.asked.height);
    bool settled = settlesAt(host.view(), c.got);
    // The sizes are read again only to describe a failure.
    Size v = viewSize(host.view()), p = pageSize(host.view());
    EXPECT_TRUE(settled) << "asked " << c.asked.width << "x" << c.asked.height << ", view "
                                               << v.width << "x" << v.height << ", page " << p.width << "x"
                                               << p.height;
  }
}

TEST(MainWindow, RunsTheRedirectOnceSoALaterNavigationStaysOnItsPage) {
  SharedHost& host = SharedHost::get();
  ASSERT_TRUE(waitForPage(host.view(), "/app.html"));
  // This navigates to the start page after the redirect has already run; a second redirect would
  // carry the view back to /app.html.
  ASSERT_TRUE(evaluate(host.view(), "location.href = '/index.html'").ok);
  ASSERT_TRUE(waitForPage(host.view(), "/index.html"));
  // The wait runs past the point where a redirect would fire, so staying on the page is a real
  // result and not an early sample.
  spinFor(1500);
  EXPECT_EQ(pageUri(host.view()), "veltrix://app/index.html");
  host.returnToMainPage();
}

// A window that starts on the main page itself: the one-time script must not reload it.
TEST(MainWindow, LeavesTheMainPageAloneWhenItIsAlreadyShown) {
  SharedHost& shared = SharedHost::get();
  // The shared context is copied, so changing the start address leaves the shared window's
  // settings untouched.
  AppContext context = shared.context;
  context.pages.startUri = "veltrix://app/app.html";
  UrlRecorder recorder;
  auto window = MainWindow::create(context, recorder.opener());
  int loads = 0;
  // This counts finished loads; a reload by the one-time script would push the count past one.
  g_signal_connect(window->view(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer n) {
                     if (e == WEBKIT_LOAD_FINISHED) ++*static_cast<int*>(n);
                   }),
                   &loads);
  runSetupHook(window.get());
  ASSERT_TRUE(waitForPage(window->view(), "/app.html"));
  // This marks the current document; a reload would discard the marker, which the final check
  // would catch even if the load count missed it.
  ASSERT_TRUE(evaluate(window->view(), "window.__stillTheFirstDocument = true").ok);
  spinFor(2000);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(evaluate(window->view(), "window.__stillTheFirstDocument === true").json, "true");
}

}  // namespace
}  // namespace veltrix::test
