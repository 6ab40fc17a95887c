// The main page in the real window: the boot reaches the sign-in gate and the brain is drawn.

#include "harness.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <set>

namespace veltrix::test {
namespace {

struct Snapshot {
  cairo_surface_t* surface = nullptr;
  bool done = false;
  ~Snapshot() {
    if (surface) cairo_surface_destroy(surface);
  }
};

cairo_surface_t* snapshotOf(WebKitWebView* view, Snapshot& shot) {
  webkit_web_view_get_snapshot(
      view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* s = static_cast<Snapshot*>(data);
        s->surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        s->done = true;
      },
      &shot);
  spinUntil([&] { return shot.done; }, 30000);
  return shot.surface;
}

// Distinct colours in a rectangle of the snapshot, sampled on a grid; a blank or one-colour canvas gives 1.
size_t coloursIn(cairo_surface_t* surface, int x0, int y0, int width, int height) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  std::set<uint32_t> colours;
  for (int y = std::max(0, y0); y < std::min(h, y0 + height); y += 4)
    for (int x = std::max(0, x0); x < std::min(w, x0 + width); x += 4)
      colours.insert(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff);
  return colours.size();
}

TEST(MainPageBoot, StopsAtTheSignInGateWithTheBrainDrawnInTheCanvas) {
  SharedHost& host = SharedHost::get();
  ASSERT_TRUE(waitForPage(host.view(), "/app.html"));
  // Software rendering on a busy machine makes the boot slow; the gate is its last step.
  bool atGate = spinUntil(
      [&] {
        auto r = evaluate(host.view(),
                          "!!window.__brain && !window.__brainInstance && "
                          "!!document.getElementById('auth-modal-overlay')");
        return r.ok && r.json == "true";
      },
      180000);
  ASSERT_TRUE(atGate) << evaluate(host.view(), "String(window.__brain) + ' ' + String(window.__brainInstance)").json;
  EXPECT_EQ(evaluate(host.view(), "window.__IS_DESKTOP__ === true").json, "true");

  auto rect = evaluate(host.view(),
                       "(() => { const c = document.querySelector('#brain-container canvas');"
                       " if (!c) return null; const r = c.getBoundingClientRect();"
                       " return [r.left, r.top, r.width, r.height].map(Math.round); })()");
  ASSERT_TRUE(rect.ok && rect.json != "null") << rect.error << rect.json;
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(rect.json.c_str(), "[%d,%d,%d,%d]", &x, &y, &w, &h), 4) << rect.json;
  ASSERT_GT(w, 300);
  ASSERT_GT(h, 300);

  // Closing the dialog leaves the gate in place; the person then sees the brain it covered.
  ASSERT_TRUE(evaluate(host.view(), "window.__closeAuth()").ok);
  spinFor(3000);
  Snapshot shot;
  cairo_surface_t* surface = snapshotOf(host.view(), shot);
  ASSERT_NE(surface, nullptr);
  if (const char* path = g_getenv("VELTRIX_TEST_SNAPSHOT")) cairo_surface_write_to_png(surface, path);
  // The brain sits in the middle of the view: its lobes and glow give many colours there, where an
  // empty canvas shows the flat background with at most a few stars.
  EXPECT_GT(coloursIn(surface, x + w / 3, y + h / 3, w / 3, h / 3), 100u);
}

}  // namespace
}  // namespace veltrix::test
